#include "lookandfeel/VeltraneArtwork.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
struct KnobPicture
{
    const char* fileName;
    int width, height;
    float fill;  // share of the picture's height the knob covers
};

const KnobPicture knobPictures[] = {
    { "blue-dovi.png", 1254, 1254, 0.97f },
    { "silver-rubber-ring.png", 1254, 1254, 0.97f },
    { "royal-green-pointer.png", 1261, 1247, 0.89f },
};

// Point at `distance` (share of the knob radius) in direction `degrees` clockwise from twelve.
juce::Colour knobPixel (const juce::Image& image, const KnobPicture& knob, float distance, float degrees)
{
    const auto radius = 0.5f * knob.fill * (float) knob.height;
    const auto a = juce::degreesToRadians (degrees);
    return image.getPixelAt (juce::roundToInt (0.5f * (float) image.getWidth() + distance * radius * std::sin (a)),
                             juce::roundToInt (0.5f * (float) image.getHeight() - distance * radius * std::cos (a)));
}
} // namespace

TEST (ResourcePictures, KnobPicturesDecodeWithAlphaTransparentCornersAndTheirFill)
{
    for (const auto& knob : knobPictures)
    {
        SCOPED_TRACE (knob.fileName);
        const auto image = veltrane::embeddedPng (knob.fileName);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), knob.width);
        EXPECT_EQ (image.getHeight(), knob.height);
        EXPECT_TRUE (image.hasAlphaChannel());
        const int w = image.getWidth() - 1, h = image.getHeight() - 1;
        for (auto corner : { juce::Point<int> (0, 0), { w, 0 }, { 0, h }, { w, h }, { w / 8, h / 8 } })
            EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 0) << corner.toString();
        EXPECT_EQ (image.getPixelAt (w / 2, h / 2).getAlpha(), 255);

        // The knob's left edge along the middle row sits where its fill says.
        int firstOpaque = 0;
        while (firstOpaque < w && image.getPixelAt (firstOpaque, h / 2).getAlpha() < 128)
            ++firstOpaque;
        const auto expectedEdge = 0.5f * ((float) image.getWidth() - knob.fill * (float) knob.height);
        EXPECT_NEAR ((float) firstOpaque, expectedEdge, 0.01f * (float) knob.width);
    }
}

TEST (ResourcePictures, KnobPicturesCarryTheirPointerMarksWhereTheRotationExpectsThem)
{
    const auto dovi = veltrane::embeddedPng ("blue-dovi.png");
    // White dot at 0.55 of the radius, 45 degrees clockwise; black cap at the mirrored place.
    EXPECT_GT (knobPixel (dovi, knobPictures[0], 0.55f, 45.0f).getBrightness(), 0.8f);
    EXPECT_LT (knobPixel (dovi, knobPictures[0], 0.55f, -45.0f).getBrightness(), 0.3f);

    const auto silver = veltrane::embeddedPng ("silver-rubber-ring.png");
    // Dark engraved line 45 degrees counter-clockwise on the bright cap.
    EXPECT_LT (knobPixel (silver, knobPictures[1], 0.4f, -45.0f).getBrightness(), 0.2f);
    EXPECT_GT (knobPixel (silver, knobPictures[1], 0.4f, 45.0f).getBrightness(), 0.25f);

    const auto green = veltrane::embeddedPng ("royal-green-pointer.png");
    // Cream line straight up; dark green straight down.
    const auto up = knobPixel (green, knobPictures[2], 0.45f, 0.0f);
    EXPECT_GT (up.getBrightness(), 0.8f);
    EXPECT_LT (knobPixel (green, knobPictures[2], 0.45f, 180.0f).getBrightness(), 0.35f);
}

TEST (ResourcePictures, FaceplatesDecodeOpaqueAtFullSize)
{
    for (auto name : { "mar-dell.png", "blue-inspired.png", "fancy-polish.png", "smooth-black.png", "royal-green.png", "true-vintage.png" })
    {
        SCOPED_TRACE (name);
        const auto image = veltrane::embeddedPng (name);
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), 1660);
        EXPECT_EQ (image.getHeight(), 948);
        EXPECT_FALSE (image.hasAlphaChannel());
    }
}

TEST (ResourcePictures, PlaqueDecodesAsAnOpaquePhotographWithADarkPlate)
{
    const auto plaque = veltrane::embeddedPng ("Plaque.jpg");
    ASSERT_TRUE (plaque.isValid());
    EXPECT_EQ (plaque.getWidth(), 1002);
    EXPECT_EQ (plaque.getHeight(), 310);
    EXPECT_FALSE (plaque.hasAlphaChannel());
    // Light surround outside the plate region (15, 27, 972, 255), dark metal inside it.
    EXPECT_GT (plaque.getPixelAt (5, 5).getBrightness(), 0.7f);
    EXPECT_LT (plaque.getPixelAt (120, 150).getBrightness(), 0.45f);
}

TEST (ResourcePictures, EmbeddedPngMatchesFileNamesExactly)
{
    EXPECT_TRUE (veltrane::embeddedPng ("blue-dovi.png").isValid());
    EXPECT_TRUE (veltrane::embeddedPng ("Blue-Dovi.png").isNull());
    EXPECT_TRUE (veltrane::embeddedPng ("bluedaka_png").isNull());
    EXPECT_TRUE (veltrane::embeddedPng ("").isNull());
    EXPECT_TRUE (veltrane::embeddedPng ("VelTrane_Logo.svg").isNull()) << "an SVG is not decoded as a picture";
}
