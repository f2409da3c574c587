#include "lookandfeel/VeltraneArtwork.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"

#include <gtest/gtest.h>

#include <memory>

TEST (ThemeTable, IndicesOutsideTheRangeClampToTheFirstAndLastTheme)
{
    EXPECT_EQ (&veltrane::seriesFaceplate (-3), &veltrane::seriesFaceplate (0));
    EXPECT_EQ (&veltrane::seriesFaceplate (9), &veltrane::seriesFaceplate (5));
    EXPECT_EQ (&veltrane::seriesFaceplate (std::numeric_limits<int>::min()), &veltrane::seriesFaceplate (0));
    EXPECT_EQ (&veltrane::seriesFaceplate (std::numeric_limits<int>::max()), &veltrane::seriesFaceplate (5));
}

TEST (ThemeTable, RecordsCarryEachThemesColoursAndFaceStyle)
{
    struct Expected { juce::uint32 panel, barTop, barBottom, knobBodyTop, knobMarker; int faceStyle; };
    const Expected expected[] = {
        { 0xFF320207, 0xFF260306, 0xFF160203, 0xFF777A7C, 0xFFF1EEE8, 0 },
        { 0xFF49677D, 0xFF1A2932, 0xFF354B59, 0xFF8F9DA5, 0xFFE2E7E9, 1 },
        { 0xFF7C8286, 0xFF292E32, 0xFF171B1E, 0xFF383D41, 0xFFFAFAFA, 2 },
        { 0xFF181A1C, 0xFF0C0E10, 0xFF070809, 0xFF6B6F72, 0xFFD8DADD, 0 },
        { 0xFF5B6240, 0xFF22291E, 0xFF151A13, 0xFF797C60, 0xFFEEF0DF, 4 },
        { 0xFF332B25, 0xFF291A13, 0xFF140D09, 0xFF8D7358, 0xFFEEE3D3, 5 },
    };
    for (int theme = 0; theme < 6; ++theme)
    {
        SCOPED_TRACE (theme);
        const auto& record = veltrane::seriesFaceplate (theme);
        const auto& e = expected[theme];
        EXPECT_EQ (record.panel.getARGB(), e.panel);
        EXPECT_EQ (record.barTop.getARGB(), e.barTop);
        EXPECT_EQ (record.barBottom.getARGB(), e.barBottom);
        EXPECT_EQ (record.knobBodyTop.getARGB(), e.knobBodyTop);
        EXPECT_EQ (record.knobMarker.getARGB(), e.knobMarker);
        EXPECT_EQ (record.faceStyle, e.faceStyle);
    }
}

TEST (ThemeTable, OnlyThemesOneTwoAndFourUseKnobPictures)
{
    const std::pair<int, bool> cases[] = { { -1, false }, { 0, false }, { 1, true }, { 2, true }, { 3, false },
                                           { 4, true }, { 5, false }, { 6, false }, { 33, false }, { -31, false } };
    for (auto [theme, picture] : cases)
        EXPECT_EQ (veltrane::usesKnobArtwork (theme), picture) << theme;
}

TEST (ThemeTable, KnobPictureTableMapsEveryOtherIndexToThePointerKnob)
{
    const veltrane::ArtworkPictures::Shared held;   // as an open editor holds them
    const auto& dovi = veltrane::knobArtwork (1);
    const auto& silver = veltrane::knobArtwork (2);
    const auto& pointer = veltrane::knobArtwork (4);
    ASSERT_TRUE (dovi.isValid() && silver.isValid() && pointer.isValid());
    EXPECT_NE (dovi.getPixelData(), silver.getPixelData());
    EXPECT_EQ (pointer.getWidth(), 1261);
    EXPECT_EQ (pointer.getHeight(), 1247);
    for (int theme : { -4, 0, 3, 5, 12 })
        EXPECT_EQ (veltrane::knobArtwork (theme).getPixelData(), pointer.getPixelData()) << theme;
}

TEST (ThemeTable, FaceplatesAreDecodedOncePerThemeWhileHeldAndClamped)
{
    auto held = std::make_unique<veltrane::ArtworkPictures::Shared>();   // as an open editor holds them
    const auto vintage = veltrane::faceplateArtwork (5);
    ASSERT_TRUE (vintage.isValid());
    EXPECT_EQ (veltrane::faceplateArtwork (7).getPixelData(), vintage.getPixelData());
    EXPECT_EQ (veltrane::faceplateArtwork (5).getPixelData(), vintage.getPixelData()) << "decoded again";
    EXPECT_EQ (veltrane::faceplateArtwork (-2).getPixelData(), veltrane::faceplateArtwork (0).getPixelData());
    EXPECT_NE (veltrane::faceplateArtwork (0).getPixelData(), vintage.getPixelData());

    held.reset();   // the last holder gone, the decoded pictures go with it
    EXPECT_NE (veltrane::faceplateArtwork (5).getPixelData(), vintage.getPixelData()) << "decoded afresh";
}
