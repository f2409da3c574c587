#include "EditorFixture.h"
#include "GestureRecorder.h"

#include "processor/parameters/VeltraneParameterIds.h"

namespace ids = VeltraneParameterIds;

namespace
{
juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position, juce::Point<float> downAt,
                          juce::ModifierKeys mods = {})
{
    const juce::Time time (1000);
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods.withFlags (juce::ModifierKeys::leftButtonModifier),
             juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
             juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
             juce::MouseInputSource::defaultTiltY, &c, &c, time, downAt, time, 1, position != downAt };
}

// Presses at the control's centre, drags straight up by `pixels` in small moves and lets go.
void dragUp (juce::Slider& s, float pixels, juce::ModifierKeys mods = {}, juce::Point<float> start = {})
{
    if (start == juce::Point<float>())
        start = s.getLocalBounds().getCentre().toFloat();

    s.mouseDown (mouseAt (s, start, start, mods));
    const int moves = 40;
    for (int i = 1; i <= moves; ++i)
        s.mouseDrag (mouseAt (s, start.translated (0.0f, -pixels * (float) i / (float) moves), start, mods));
    const auto end = start.translated (0.0f, -pixels);
    s.mouseUp (mouseAt (s, end, start, mods));
}

class FineControl : public EditorFixture
{
protected:
    float raw (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); }
};
} // namespace

// A knob covers its whole range in 250 px at 100 % (scaled with the window), and ten times
// that with Shift or Ctrl held.
TEST_F (FineControl, DragDistanceToFullRangeAndFineModeAtEveryScale)
{
    open();
    for (const int scaleIndex : { 0, 1, 2 })
    {
        editor->applyUiScaleIndex (scaleIndex);
        const auto fullRange = 250.0f * editor->getWidth() / 2128.0f;
        auto& drive = knob (VeltraneParameterIds::inputDrive);
        SCOPED_TRACE ("window " + juce::String (editor->getWidth()));

        set (ids::inputDrive, 0.0f);
        dragUp (drive, fullRange * 0.5f);
        EXPECT_NEAR (raw (ids::inputDrive), 50.0f, 0.15f) << "half the distance, half the range";
        dragUp (drive, fullRange * 0.5f);
        EXPECT_NEAR (raw (ids::inputDrive), 100.0f, 0.15f);
        dragUp (drive, fullRange);
        EXPECT_FLOAT_EQ (raw (ids::inputDrive), 100.0f) << "held at the end";

        for (const auto mods : { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier })
        {
            set (ids::inputDrive, 0.0f);
            dragUp (drive, fullRange, juce::ModifierKeys (mods));
            EXPECT_NEAR (raw (ids::inputDrive), 10.0f, 0.15f) << "fine: a tenth of the range";
        }

        // The invisible compressor knobs follow the same law: a 0..1 threshold position.
        set (ids::compressorAThreshold, 0.0f);
        dragUp (knob (veltraneCompressorParameterIds[0].threshold), fullRange * 0.25f);
        EXPECT_NEAR (raw (ids::compressorAThreshold), 0.25f, 0.0015f);
    }
}

// A press on the fader's track away from the cap, without moving, leaves the level alone; a
// drag moves the cap by as many pixels as the mouse.
TEST_F (FineControl, FaderTrackClickDoesNotJumpAndTheCapFollowsTheMouse)
{
    open();
    editor->applyUiScaleIndex (2);
    auto& fader = knob (VeltraneParameterIds::inputGain);
    set (ids::inputGain, 0.0f);

    const juce::Point<float> nearTop ((float) fader.getWidth() * 0.5f, 20.0f);
    fader.mouseDown (mouseAt (fader, nearTop, nearTop));
    fader.mouseUp (mouseAt (fader, nearTop, nearTop));
    EXPECT_FLOAT_EQ (raw (ids::inputGain), 0.0f) << "no jump to +7.3 dB";

    const auto capBefore = fader.getPositionOfValue (fader.getValue());
    dragUp (fader, 40.0f, {}, nearTop.translated (0.0f, 200.0f));
    const auto capAfter = fader.getPositionOfValue (fader.getValue());
    EXPECT_NEAR (capBefore - capAfter, 40.0f, 1.0f);
    EXPECT_GT (raw (ids::inputGain), 0.0f);
}

// A drag, a wheel step or a key step is one host gesture each, so the host (and the undo
// history) see one edit.
TEST_F (FineControl, WheelAndKeysStepInGesturesOfTheirOwn)
{
    open();
    GestureRecorder recorder (processor);
    auto& drive = knob (VeltraneParameterIds::inputDrive);
    set (ids::inputDrive, 20.0f);
    recorder.clear();

    EXPECT_TRUE (drive.keyPressed (juce::KeyPress (juce::KeyPress::upKey)));
    EXPECT_NEAR (raw (ids::inputDrive), 21.0f, 0.01f);
    EXPECT_TRUE (drive.keyPressed (juce::KeyPress (juce::KeyPress::pageDownKey)));
    EXPECT_NEAR (raw (ids::inputDrive), 11.0f, 0.01f);
    EXPECT_TRUE (drive.keyPressed (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_NEAR (raw (ids::inputDrive), 11.1f, 0.01f) << "Shift: a tenth of a step";
    EXPECT_FALSE (drive.keyPressed (juce::KeyPress ('z', juce::ModifierKeys::commandModifier, 0))) << "shortcuts reach the window";

    juce::MouseWheelDetails wheel {};
    wheel.deltaY = 50.0f / 256.0f;   // one notch
    const auto centre = drive.getLocalBounds().getCentre().toFloat();
    const juce::MouseEvent hover { juce::Desktop::getInstance().getMainMouseSource(), centre, {},
                                   juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                   juce::MouseInputSource::defaultRotation, juce::MouseInputSource::defaultTiltX,
                                   juce::MouseInputSource::defaultTiltY, &drive, &drive, juce::Time (2000), centre,
                                   juce::Time (2000), 0, false };
    drive.mouseWheelMove (hover, wheel);
    EXPECT_GT (raw (ids::inputDrive), 11.5f);
    EXPECT_LT (raw (ids::inputDrive), 15.0f);

    EXPECT_EQ (recorder.gestureCount(), 4);
    EXPECT_TRUE (recorder.everyWriteIsOneGesture());

    // A six-step list moves one entry per key, never less.
    set (ids::compressorARatio, 1.0f);
    EXPECT_TRUE (knob (veltraneCompressorParameterIds[0].ratio).keyPressed (juce::KeyPress (juce::KeyPress::upKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FLOAT_EQ (raw (ids::compressorARatio), 2.0f);
}
