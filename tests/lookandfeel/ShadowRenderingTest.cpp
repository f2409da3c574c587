#include "lookandfeel/VeltraneShadows.h"

#include <gtest/gtest.h>

namespace
{
juce::Image canvasWith (const std::function<void (juce::Graphics&)>& draw, juce::Rectangle<int> clip = { 0, 0, 200, 140 })
{
    juce::Image image (juce::Image::ARGB, 200, 140, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colour (0xFF808890));
    g.reduceClipRegion (clip);
    draw (g);
    return image;
}

int largestDifference (const juce::Image& a, const juce::Image& b)
{
    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            largest = juce::jmax (largest, std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                  std::abs (p.getBlue() - q.getBlue()));
        }
    return largest;
}
} // namespace

TEST (LookAndFeelShadows, SoftShadowsMatchTheFrameworksDropShadowOnEveryPaint)
{
    const juce::Rectangle<float> area (40.5f, 30.25f, 110.0f, 60.0f);
    const juce::Colour colour (0xB8000000);
    const juce::Rectangle<int> clips[] = { { 0, 0, 200, 140 }, { 0, 0, 90, 70 } };  // whole, and cutting the shadow
    for (auto clip : clips)
    {
        SCOPED_TRACE (clip.toString());
        const auto reference = canvasWith ([&] (juce::Graphics& g)
        {
            juce::Path p;
            p.addRoundedRectangle (area, 9.0f);
            juce::DropShadow (colour, 15, { 2, 6 }).drawForPath (g, p);
        }, clip);
        const auto draw = [&] (juce::Graphics& g) { veltrane::drawSoftShadow (g, area, 9.0f, 15, { 2, 6 }, colour); };
        EXPECT_LE (largestDifference (canvasWith (draw, clip), reference), 2);
        EXPECT_LE (largestDifference (canvasWith (draw, clip), reference), 2) << "second paint, from the kept shadow";

        const auto ellipseReference = canvasWith ([&] (juce::Graphics& g)
        {
            juce::Path p;
            p.addEllipse (area);
            juce::DropShadow (juce::Colour (0xDB000000), 10, { 1, 4 }).drawForPath (g, p);
        }, clip);
        const auto ellipse = canvasWith ([&] (juce::Graphics& g)
        {
            veltrane::drawSoftEllipseShadow (g, area, 10, { 1, 4 }, juce::Colour (0xDB000000));
        }, clip);
        EXPECT_LE (largestDifference (ellipse, ellipseReference), 2);
    }

    // A different colour for the same shape is not served from the black shadow.
    const auto red = canvasWith ([&] (juce::Graphics& g) { veltrane::drawSoftShadow (g, area, 9.0f, 15, { 2, 6 }, juce::Colour (0xFFFF0000)); });
    const auto under = red.getPixelAt (95, 95);
    EXPECT_GT (under.getRed(), under.getGreen() + 60) << under.toString();
}
