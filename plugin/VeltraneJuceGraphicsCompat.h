#pragma once

// Stand-ins for JUCE graphics names that arrived after 7.0.5 (fonts, text widths), for
// the editor and the look-and-feel.

#include "VeltraneJuceCompat.h"

#include <juce_graphics/juce_graphics.h>

#if JUCE_MAJOR_VERSION < 8
namespace juce
{
// Font description in the newer style; turns into a juce::Font on demand.
class FontOptions
{
public:
    FontOptions() = default;
    explicit FontOptions (float fontHeight) : height (fontHeight) {}
    FontOptions (const String& typefaceName, float fontHeight, int styleFlags)
        : name (typefaceName), height (fontHeight), style (styleFlags) {}

    FontOptions withName (const String& n) const       { auto c = *this; c.name = n; return c; }
    FontOptions withHeight (float h) const             { auto c = *this; c.height = h; return c; }
    FontOptions withStyle (const String& s) const      { auto c = *this; c.styleName = s; return c; }
    FontOptions withKerningFactor (float k) const      { auto c = *this; c.kerning = k; return c; }
    FontOptions withHorizontalScale (float s) const    { auto c = *this; c.horizontalScale = s; return c; }

    Font toFont() const
    {
        Font f = name.isNotEmpty() ? Font (name, height, style) : Font (height, style);
        if (styleName.isNotEmpty())
            f.setTypefaceStyle (styleName);
        f.setExtraKerningFactor (kerning);
        f.setHorizontalScale (horizontalScale);
        return f;
    }

    operator Font() const { return toFont(); }

private:
    String name;
    String styleName;
    float height = 14.0f;
    int style = Font::plain;
    float kerning = 0.0f;
    float horizontalScale = 1.0f;
};
} // namespace juce
#endif

namespace veltrane
{
// Width of a single line of text in the given font, as the newer
// GlyphArrangement::getStringWidth reports it.
inline float stringWidth (const juce::Font& font, const juce::String& text)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    return glyphs.getBoundingBox (0, -1, true).getWidth();
}
} // namespace veltrane
