#include "EditorFixture.h"

#include "editor/shell/VeltraneValueReadout.h"
#include "processor/parameters/VeltraneParameterIds.h"

namespace ids = VeltraneParameterIds;

namespace
{
juce::Image paintAll (juce::Component& c)
{
    juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
    juce::Graphics g (image);
    c.paintEntireComponent (g, true);
    return image;
}

juce::MouseEvent pressed (juce::Component& c, juce::Point<float> at, juce::Point<float> downAt)
{
    const juce::Time time (1000);
    return { juce::Desktop::getInstance().getMainMouseSource(), at, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier),
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &c, &c, time, downAt, time, 1, at != downAt };
}

// Pixels of the button's face that are clearly red.
int redPixels (const juce::Image& image)
{
    int n = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            n += c.getRed() > c.getGreen() + 50 && c.getRed() > 80 ? 1 : 0;
        }
    return n;
}

class EditorFeedbackPaint : public EditorFixture {};
} // namespace

// Turning a threshold changes no pixel outside the area it asks to repaint: the knob's
// glow halo and scale lie inside it at every size.
TEST_F (EditorFeedbackPaint, ThresholdGlowLiesInsideItsRepaintArea)
{
    set (ids::compressorAThreshold, 0.3f);
    open();
    for (const int scaleIndex : { 0, 1, 2 })
    {
        editor->applyUiScaleIndex (scaleIndex);
        set (ids::compressorAThreshold, 0.3f);
        editor->timerCallback();
        const auto before = paintAll (*editor);
        set (ids::compressorAThreshold, 0.95f);
        editor->timerCallback();
        const auto after = paintAll (*editor);

        const auto area = editor->thresholdRepaintArea (0);
        // The preset label repaints itself when its modified mark appears.
        const auto presetLabel = label ("presetName").getBounds();
        int changedInside = 0, changedOutside = 0;
        for (int y = 0; y < before.getHeight(); ++y)
            for (int x = 0; x < before.getWidth(); ++x)
                if (before.getPixelAt (x, y) != after.getPixelAt (x, y) && ! presetLabel.contains (x, y))
                    (area.contains (x, y) ? changedInside : changedOutside)++;

        EXPECT_GT (changedInside, 100) << "width " << editor->getWidth();
        EXPECT_EQ (changedOutside, 0) << "width " << editor->getWidth();
    }
}

// BYPASS lights red exactly while the strip is off, though the strip's other controls are
// dimmed then; a click on it switches the strip as its label says.
TEST_F (EditorFeedbackPaint, BypassShowsItsStateInBothStates)
{
    open();
    auto& bypass = button ("globalBypass");

    editor->timerCallback();
    const auto on = bypass.createComponentSnapshot (bypass.getLocalBounds(), false);
    EXPECT_LT (redPixels (on), on.getWidth() * on.getHeight() / 50) << "dark while the strip runs";

    bypass.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_LT (processor.parameters.getRawParameterValue (ids::enabled)->load(), 0.5f) << "pressing BYPASS bypasses";
    editor->timerCallback();
    const auto off = bypass.createComponentSnapshot (bypass.getLocalBounds(), false);
    EXPECT_GT (redPixels (off), off.getWidth() * off.getHeight() / 3) << "lit red while the strip is off";

    bypass.triggerClick();
    juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    EXPECT_GE (processor.parameters.getRawParameterValue (ids::enabled)->load(), 0.5f) << "pressing it again runs the strip";
    EXPECT_FALSE (bypass.getToggleState());
}

// Dragging a knob shows its name and value beside it, inside the window, in the units of
// the control.
TEST_F (EditorFeedbackPaint, DraggedKnobShowsItsReadout)
{
    open();
    for (const int scaleIndex : { 0, 2 })
    {
        editor->applyUiScaleIndex (scaleIndex);
        set (ids::inputDrive, 0.0f);
        auto& drive = knob (VeltraneParameterIds::inputDrive);
        const auto centre = drive.getLocalBounds().getCentre().toFloat();
        const auto halfRange = 125.0f * editor->getWidth() / 2128.0f;

        drive.mouseDown (pressed (drive, centre, centre));
        drive.mouseDrag (pressed (drive, centre.translated (0.0f, -halfRange), centre));

        auto* readout = dynamic_cast<VeltraneValueReadout*> (editor->findChildWithID ("valueReadout"));
        ASSERT_NE (readout, nullptr);
        EXPECT_TRUE (readout->isVisible());
        EXPECT_EQ (readout->getNameText(), "SHAPER");
        EXPECT_EQ (readout->getValueText(), "50 %");
        EXPECT_TRUE (editor->getLocalBounds().contains (readout->getBounds()));
        EXPECT_FALSE (readout->getBounds().intersects (drive.getBounds())) << "beside the knob, not over it";

        const auto image = paintAll (*editor);
        const auto middle = readout->getBounds().getCentre();
        EXPECT_NE (image.getPixelAt (middle.x, middle.y), paintAll (drive).getPixelAt (0, 0));
        drive.mouseUp (pressed (drive, centre.translated (0.0f, -halfRange), centre));

        // The threshold's readout speaks in dB through the compressor's own law.
        auto& threshold = knob (veltraneCompressorParameterIds[1].threshold);
        set (ids::compressorBThreshold, 0.5f);
        const auto c = threshold.getLocalBounds().getCentre().toFloat();
        threshold.mouseDown (pressed (threshold, c, c));
        EXPECT_EQ (readout->getNameText(), "THRESHOLD B");
        EXPECT_EQ (readout->getValueText(), "-5.0 dB");
        threshold.mouseUp (pressed (threshold, c, c));
    }
}

// The readout stays while its control is held, lingers a moment after, then goes; it is
// placed above the control, or below it at the top edge, always inside its parent.
TEST (ValueReadout, LingersThenHidesAndStaysInsideItsParent)
{
    juce::Component parent, control;
    VeltraneValueReadout readout;
    parent.setBounds (0, 0, 400, 300);
    parent.addAndMakeVisible (control);
    parent.addChildComponent (readout);

    control.setBounds (180, 150, 40, 40);
    readout.show (control, "MIX", "45 %", 1.0f, 10000);
    ASSERT_TRUE (readout.isVisible());
    EXPECT_LE (readout.getBottom(), control.getY()) << "above the control";

    readout.tick (10000 + 5000, true);
    EXPECT_TRUE (readout.isVisible()) << "held";
    readout.tick (15000 + VeltraneValueReadout::lingerMs - 1, false);
    EXPECT_TRUE (readout.isVisible()) << "lingering";
    readout.tick (15000 + VeltraneValueReadout::lingerMs, false);
    EXPECT_FALSE (readout.isVisible());

    struct Case { juce::Rectangle<int> control; };
    for (const auto& c : { Case { { 0, 0, 30, 30 } }, Case { { 380, 5, 20, 20 } }, Case { { 390, 280, 10, 20 } } })
    {
        const auto placed = VeltraneValueReadout::placement (c.control, { 120, 50 }, parent.getLocalBounds());
        EXPECT_TRUE (parent.getLocalBounds().contains (placed)) << c.control.toString();
    }
    EXPECT_GE (VeltraneValueReadout::placement ({ 0, 0, 30, 30 }, { 120, 50 }, parent.getLocalBounds()).getY(), 30)
        << "below a control at the top edge";
}
