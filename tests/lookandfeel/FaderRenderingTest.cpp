#include "LookAndFeelCanvas.h"
#include "lookandfeel/VeltraneFaderDrawing.h"
#include "lookandfeel/VeltraneKnobFactory.h"

#include <gtest/gtest.h>

namespace
{
// A 76 x 500 fader: scale 1, travel from 5 to 495, cap 100 high and 53.5 wide.
class FaderRendering : public ::testing::Test
{
protected:
    juce::Image paintFader (double value, int theme)
    {
        lookAndFeel.seriesThemeIndex = theme;
        juce::Slider fader;
        VeltraneKnobFactory::setUpFader (fader);
        fader.setRange (-96.0, 12.0);
        fader.setValue (value, juce::dontSendNotification);
        juce::Image image (juce::Image::ARGB, 76, 500, true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);
        // The given slider position is ignored: the cap follows the slider's value.
        lookAndFeel.drawLinearSlider (g, 0, 0, 76, 500, 123.0f, 0.0f, 500.0f, juce::Slider::LinearVertical, fader);
        return image;
    }

    VeltraneLookAndFeel lookAndFeel;
};
} // namespace

TEST_F (FaderRendering, CapSitsAtTheBottomAtMinimumAndAtTheTopAtMaximum)
{
    const auto geometry = veltrane::FaderGeometry::of (0.0f, 0.0f, 76.0f, 500.0f);
    EXPECT_FLOAT_EQ (geometry.capOrigin (0.0).y, 395.0f);
    EXPECT_FLOAT_EQ (geometry.capOrigin (1.0).y, 5.0f);
    EXPECT_FLOAT_EQ (geometry.capOrigin (-0.5).y, 395.0f) << "clamped below";
    EXPECT_FLOAT_EQ (geometry.capOrigin (1.7).y, 5.0f) << "clamped above";
    EXPECT_FLOAT_EQ (geometry.capOrigin (std::nan ("")).y, 395.0f);

    // The cap's bright top highlight line lies 2 pixels under its top edge.
    const auto atMinimum = paintFader (-96.0, 0), atMaximum = paintFader (12.0, 0);
    EXPECT_GT (atMinimum.getPixelAt (38, 397).getBrightness(), 0.85f);
    EXPECT_LT (atMinimum.getPixelAt (38, 7).getBrightness(), 0.45f);
    EXPECT_GT (atMaximum.getPixelAt (38, 7).getBrightness(), 0.85f);
    EXPECT_LT (atMaximum.getPixelAt (38, 397).getBrightness(), 0.45f);
}

TEST_F (FaderRendering, CapBodyTakesTheThemesPalette)
{
    // At 35 % of the cap height, between the ridge groups: plain cap body.
    const auto body = [&] (int theme) { return paintFader (12.0, theme).getPixelAt (48, 5 + 35); };
    for (int theme : { 0, 2, 3 })
    {
        const auto c = body (theme);
        EXPECT_NEAR (c.getRed(), c.getBlue(), 12) << theme << " " << c.toString();
        EXPECT_GT (c.getBrightness(), 0.45f) << theme;
    }
    for (int theme : { 1, 4 })
    {
        const auto c = body (theme);
        EXPECT_LT (c.getBrightness(), 0.35f) << theme << " " << c.toString();
        EXPECT_GT (c.getBrightness(), 0.1f) << theme;
    }
    const auto brass = body (5);
    EXPECT_GT (brass.getRed(), brass.getBlue() + 60) << brass.toString();
}
