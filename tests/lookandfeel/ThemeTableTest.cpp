#include "lookandfeel/VeltraneArtwork.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>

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

namespace
{
// Whether `text` spells an eight-digit hexadecimal number (an ARGB colour) anywhere.
bool holdsArgbLiteral (const std::string& text)
{
    for (size_t i = 0; i + 10 <= text.size(); ++i)
    {
        if (text[i] != '0' || (text[i + 1] != 'x' && text[i + 1] != 'X'))
            continue;
        if (i > 0 && (std::isalnum ((unsigned char) text[i - 1]) || text[i - 1] == '_'))
            continue;
        size_t digits = 0;
        while (i + 2 + digits < text.size() && std::isxdigit ((unsigned char) text[i + 2 + digits]))
            ++digits;
        if (digits == 8)
            return true;
    }
    return false;
}
} // namespace

TEST (Palette, OnlyThePaletteAndTheThemeRecordsSpellColoursAsNumbers)
{
    // The theme records hold the colours that differ per theme.
    const std::set<juce::String> holders { "lookandfeel/VeltranePalette.h", "lookandfeel/VeltraneSeriesFaceplate.cpp" };
    const auto plugin = juce::File (VELTRANE_SOURCE_DIR).getChildFile ("plugin");
    int scanned = 0;
    for (const auto* folder : { "editor", "lookandfeel" })
        for (const auto& file : plugin.getChildFile (folder).findChildFiles (juce::File::findFiles, true, "*.h;*.cpp"))
        {
            const auto path = file.getRelativePathFrom (plugin).replaceCharacter ('\\', '/');
            ++scanned;
            EXPECT_EQ (holdsArgbLiteral (file.loadFileAsString().toStdString()), holders.count (path) != 0)
                << path << ": colours are named in lookandfeel/VeltranePalette.h, nowhere else";
        }
    EXPECT_GT (scanned, 50);
}
