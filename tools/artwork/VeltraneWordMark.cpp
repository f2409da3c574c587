/*
 * Builds the word-mark lettering as JUCE paths and exports it as SVG. line() turns text into glyph
 * outlines, lettering() stacks the sub line under the main line and scales both into a box, and
 * svg() serialises the joined path. Layout relies on path bounds, so where the glyphs start out
 * does not matter.
 */
#include "VeltraneWordMark.h"

namespace
{
// Formats with one decimal, then strips trailing zeros and the dot: 12.0 becomes "12", 12.5 stays
// "12.5".
juce::String number (float v) { return juce::String (v, 1).trimCharactersAtEnd ("0").trimCharactersAtEnd ("."); }

juce::String svgPathData (const juce::Path& path)
{
    juce::String d;
    juce::Path::Iterator it (path);
    while (it.next())
    {
        using T = juce::Path::Iterator::PathElementType;
        switch (it.elementType)
        {
            // Each element becomes one SVG command letter followed by space-separated coordinates.
            // The letters separate the commands, so no extra delimiter is needed.
            case T::startNewSubPath: d << "M" << number (it.x1) << " " << number (it.y1); break;
            case T::lineTo:          d << "L" << number (it.x1) << " " << number (it.y1); break;
            case T::quadraticTo:     d << "Q" << number (it.x1) << " " << number (it.y1) << " " << number (it.x2) << " " << number (it.y2); break;
            case T::cubicTo:         d << "C" << number (it.x1) << " " << number (it.y1) << " " << number (it.x2) << " " << number (it.y2)
                                       << " " << number (it.x3) << " " << number (it.y3); break;
            case T::closePath:       d << "Z"; break;
            default: break;
        }
    }
    return d;
}
} // namespace

juce::Path VeltraneWordMark::line (const juce::String& text, float height, float tracking)
{
    juce::Font font ("DejaVu Sans", height, juce::Font::bold);
    font.setExtraKerningFactor (tracking);
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    juce::Path path;
    glyphs.createPath (path);
    return path;
}

VeltraneWordMark::Lines VeltraneWordMark::lettering (juce::Rectangle<float> area, float subScale)
{
    Lines lines { line (mainLine, 100.0f, 0.12f), line (subLine, 100.0f * subScale, 0.05f) };
    const auto mainBounds = lines.main.getBounds();
    const auto subBounds = lines.sub.getBounds();
    // The gap is 0.9 of the sub line's font height, 21.6 units for subScale 0.24, before any
    // scaling.
    const auto gap = 100.0f * subScale * 0.9f;
    // Centre the sub line under the main line.
    lines.sub.applyTransform (juce::AffineTransform::translation (mainBounds.getCentreX() - subBounds.getCentreX(),
                                                                  mainBounds.getBottom() + gap - subBounds.getY()));
    // A single centred, proportion-keeping transform fits the union of both lines into area, so
    // their relative size and spacing survive.
    const auto fit = juce::RectanglePlacement (juce::RectanglePlacement::centred)
                         .getTransformToFit (mainBounds.getUnion (lines.sub.getBounds()), area);
    lines.main.applyTransform (fit);
    lines.sub.applyTransform (fit);
    return lines;
}

juce::String VeltraneWordMark::svg()
{
    // A box at (120, 110) of 4980 x 1200 inside the 5220 x 1420 view box leaves equal 120 and 110
    // margins on opposite sides.
    const auto lines = lettering ({ 120.0f, 110.0f, 4980.0f, 1200.0f }, 0.26f);
    juce::Path path (lines.main);
    path.addPath (lines.sub);
    juce::String text;
    text << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" viewBox=\"0 0 5220 1420\">\n"
         << "<path d=\"" << svgPathData (path) << "\"/>\n"
         << "</svg>\n";
    return text;
}
