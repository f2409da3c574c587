// The display update repaints exactly what changed: nothing over silence, one moved value
// only its own regions, and a picture repainted region by region equals a full paint.

#include "EditorFixture.h"

#include "../../tools/editorshot/VeltraneMeterClick.h"
#include "../../tools/editorshot/VeltraneRepaintRecorder.h"
#include "editor/instruments/VeltraneCompressorPanel.h"
#include "editor/instruments/VeltraneMeterLayerCache.h"
#include "editor/model/VeltraneDisplayChanges.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "editor/shell/VeltraneHeaderBand.h"
#include "editor/shell/VeltraneTickPace.h"
#include "processor/parameters/VeltraneParameterIds.h"

#include <cmath>
#include <functional>
#include <set>

namespace
{
namespace ids = VeltraneParameterIds;
namespace layout = VeltraneEditorLayout;

using Areas = std::vector<juce::Rectangle<int>>;

constexpr double sampleRate = 48000.0;
constexpr int samplesPerTick = 800;   // 60 ticks a second

// Drives the editor one display tick at a time, with audio fed through the processor. It also
// converts design rectangles into the window pixel rectangles that the tests expect repaints to
// cover.
class EditorRepaint : public EditorFixture
{
protected:
    void openAt (int uiScaleIndex)
    {
        // Prepared with one tick's block size, so each feed is exactly one processBlock call.
        processor.prepareToPlay (sampleRate, samplesPerTick);
        open();
        // Applied after open, so the editor's size and scale follow the index that each test
        // chooses.
        editor->applyUiScaleIndex (uiScaleIndex);
        // Only a visible window's repaints reach the screen, so without this a tick would record
        // no repaints at all.
        editor->setVisible (true);   // only a visible window's repaints reach the screen
    }

    // One display tick's worth of audio: a moving two-tone signal, or silence.
    void feed (bool silent)
    {
        juce::AudioBuffer<float> block (2, samplesPerTick);
        juce::MidiBuffer midi;
        for (int i = 0; i < samplesPerTick; ++i, ++sample)
        {
            // The sample counter runs on across calls, so the waveform continues without a jump
            // from one tick to the next.
            const auto t = (double) sample / sampleRate;
            // The envelope swings between 0.05 and 0.65 at 0.7 Hz. The tone's two sines add to at
            // most 1.3, so the peak is at most about 0.85 and the meters keep moving.
            const auto level = 0.35 + 0.3 * std::sin (juce::MathConstants<double>::twoPi * 0.7 * t);
            const auto tone = std::sin (juce::MathConstants<double>::twoPi * 220.0 * t)
                              + 0.3 * std::sin (juce::MathConstants<double>::twoPi * 3100.0 * t);
            const auto x = silent ? 0.0f : (float) (level * tone);
            block.setSample (0, i, x);
            // The right channel is 0.8 times the left, so the two channels' meters read
            // differently.
            block.setSample (1, i, 0.8f * x);
        }
        processor.processBlock (block, midi);
    }

    // The areas one display tick asks to repaint; the clock moves on by a tick.
    Areas tick()
    {
        // The fixture's clock advances 16 ms per tick, close to the 1/60 s of audio that each feed
        // supplies.
        now += 16;
        return VeltraneRepaintRecorder::record (*editor, [this] { editor->timerCallback(); });
    }

public:
    // Derived from the current width, so it follows whatever applyUiScaleIndex last set.
    float uiScale() const { return layout::uiScaleForWidth (editor->getWidth()); }

    juce::Rectangle<int> scaled (layout::DesignRect r) const { return layout::scaled (r, uiScale()); }

    juce::Rectangle<int> meter (layout::DesignRect r) const
    {
        // Meters repaint a margin beyond their design rectangle. The result is clipped to the
        // window, so that meters near an edge still match.
        return scaled (r).expanded (layout::meterRepaintMargin).getIntersection (editor->getLocalBounds());
    }

    juce::Rectangle<int> panelReach (size_t i) const
    {
        const auto s = uiScale();
        // A compressor panel's repaint area is its reach bounds at this scale, clipped to the
        // window.
        return VeltraneCompressorPanel::reachBounds (layout::scaledFloat (layout::compressorPanels[i], s), s)
            .getIntersection (editor->getLocalBounds());
    }

protected:
    juce::int64 sample = 0;
};

// Turns a list of repaint requests into a set of coordinate tuples, so order and duplicates do not
// matter when comparing.
std::set<std::tuple<int, int, int, int>> distinct (const Areas& areas)
{
    std::set<std::tuple<int, int, int, int>> set;
    for (const auto& a : areas)
        set.insert ({ a.getX(), a.getY(), a.getWidth(), a.getHeight() });
    return set;
}

juce::Image fullPaint (juce::Component& editor)
{
    juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
    juce::Graphics g (image);
    // Here false keeps the component's alpha level. paintRegions paints the same way, so the two
    // results are comparable.
    editor.paintEntireComponent (g, false);
    return image;
}

// What the window peer does with a tick's requests: each area cleared, then one paint
// clipped to all of them.
void paintRegions (juce::Component& editor, juce::Image& canvas, const Areas& areas)
{
    // RectangleList merges overlapping areas. Each area is cleared to transparent before painting,
    // so any area that a tick should have requested but did not keeps stale pixels and shows up as
    // a difference.
    juce::RectangleList<int> regions;
    for (const auto& a : areas)
        regions.add (a);
    for (const auto& r : regions)
        canvas.clear (r);
    juce::Graphics g (canvas);
    g.reduceClipRegion (regions);
    editor.paintEntireComponent (g, false);
}

int differingPixels (const juce::Image& a, const juce::Image& b)
{
    // Reads b using a's dimensions, so both images must be the same size.
    const juce::Image::BitmapData x (a, juce::Image::BitmapData::readOnly), y (b, juce::Image::BitmapData::readOnly);
    int differing = 0;
    for (int row = 0; row < a.getHeight(); ++row)
        for (int col = 0; col < a.getWidth(); ++col)
            differing += x.getPixelColour (col, row) != y.getPixelColour (col, row) ? 1 : 0;
    return differing;
}
} // namespace

TEST_F (EditorRepaint, TicksOverSilenceWithNothingChangedRequestNoRepaint)
{
    // Runs at two UI scales. A whole editor is opened and closed for each, so the second run
    // starts fresh.
    for (const int index : { 0, 2 })
    {
        openAt (index);
        for (int i = 0; i < 120; ++i)   // two seconds for the meters to fall and settle
        {
            feed (true);
            tick();
        }

        int requested = 0;
        for (int i = 0; i < 300; ++i)
        {
            feed (true);
            requested += (int) tick().size();
        }
        // After 120 settling ticks, 300 more silent ticks must request nothing. The 60 ticks below
        // also feed no audio at all.
        EXPECT_EQ (requested, 0) << "UI scale index " << index;

        // With no audio at all (a host with its transport stopped) the same holds.
        for (int i = 0; i < 60; ++i)
            requested += (int) tick().size();
        EXPECT_EQ (requested, 0) << "UI scale index " << index;
        close();
    }
}

TEST_F (EditorRepaint, OneMovedValueRepaintsOnlyItsOwnRegions)
{
    using Expect = std::function<Areas (EditorRepaint&)>;
    struct Case
    {
        const char* name;
        std::function<void (VeltraneAudioProcessor&)> move;
        Expect regions;
    };
    // Each case moves one published meter value or one parameter. The next tick must request
    // exactly that case's regions. For example, a peak hold moves both the VU needle and the LED
    // meter.
    const Case cases[] = {
        { "input left VU level", [] (auto& p) { p.published().vuLevelDb[0][0].store (-8.0f); },
          [] (auto& t) { return Areas { t.meter (layout::stage (false).vuLeft) }; } },
        { "output right VU level", [] (auto& p) { p.published().vuLevelDb[1][1].store (-3.0f); },
          [] (auto& t) { return Areas { t.meter (layout::stage (true).vuRight) }; } },
        { "input right peak hold: VU peak needle and LED hold",
          [] (auto& p) { p.published().peakHoldDb[0][1].store (-6.0f); },
          [] (auto& t) { return Areas { t.meter (layout::stage (false).vuRight), t.scaled (layout::stage (false).digitalMeter) }; } },
        { "output block peak", [] (auto& p) { p.published().blockPeakDb[1][0].store (-12.0f); },
          [] (auto& t) { return Areas { t.scaled (layout::stage (true).digitalMeter) }; } },
        { "sample peak read-out", [] (auto& p) { p.published().maxSamplePeakDb.store (-2.5f); },
          [] (auto& t) { return Areas { t.scaled (layout::loudnessStrip) }; } },
        { "compressor B threshold: its panel and its lit meter",
          [] (auto& p) { p.parameters.getParameter (ids::compressorBThreshold)->setValueNotifyingHost (0.4f); },
          [] (auto& t) { return Areas { t.panelReach (1), t.meter (layout::gainReductionMeters[1]) }; } },
        { "compressor A ratio", [] (auto& p) { p.parameters.getParameter (ids::compressorARatio)->setValueNotifyingHost (0.6f); },
          [] (auto& t) { return Areas { t.panelReach (0) }; } },
    };

    openAt (2);
    // A compressor working, so that its gain-reduction meter is lit.
    set (ids::compressorAThreshold, 0.5f);
    for (int i = 0; i < 3; ++i)
        tick();

    for (const auto& c : cases)
    {
        // Each case must start from a tick that requests nothing, so the following tick's requests
        // come only from that case's move.
        ASSERT_TRUE (tick().empty()) << c.name << ": settled before the move";
        c.move (processor);
        const auto requested = tick();
        EXPECT_EQ (distinct (requested), distinct (c.regions (*this))) << c.name;
    }
}

TEST_F (EditorRepaint, PowerOffRepaintsTheLitPartsAndNotTheWholeWindow)
{
    openAt (1);
    tick();
    set (ids::enabled, 0.0f);
    const auto requested = tick();

    const auto all = distinct (requested);
    // Power off must not repaint the whole window. The input left VU, the output right VU, the
    // input LED meter and the power well's reach must each be requested once.
    EXPECT_EQ (all.count ({ 0, 0, editor->getWidth(), editor->getHeight() }), 0u) << "no whole-window repaint";
    const auto s = uiScale();
    for (const auto& expected : { meter (layout::stage (false).vuLeft), meter (layout::stage (true).vuRight),
                                  scaled (layout::stage (false).digitalMeter), VeltraneHeaderBand::powerWellReach (s) })
        EXPECT_EQ (all.count ({ expected.getX(), expected.getY(), expected.getWidth(), expected.getHeight() }), 1u)
            << expected.toString();
}

TEST_F (EditorRepaint, RepaintingWhatATickAsksForEqualsAFullPaint)
{
    struct Case { int uiScaleIndex; bool analytics; };
    // Covers scale indices 0 and 2, and scale 2 again with the analytics view opened by a click on
    // the meter.
    for (const auto& c : { Case { 0, false }, Case { 2, false }, Case { 2, true } })
    {
        openAt (c.uiScaleIndex);
        set (ids::compressorAThreshold, 0.45f);
        set (ids::compressorBThreshold, 0.3f);
        if (c.analytics)
            clickOnVeltraneMeter (*editor);
        for (int i = 0; i < 40; ++i)
        {
            feed (false);
            tick();
        }

        // After 40 ticks of signal, a full paint gives the starting canvas. Six ticks are then
        // repainted region by region over it, and the result must match a fresh full paint pixel
        // for pixel.
        auto canvas = fullPaint (*editor);
        int repainted = 0;
        for (int i = 0; i < 6; ++i)
        {
            feed (false);
            const auto areas = tick();
            repainted += (int) areas.size();
            paintRegions (*editor, canvas, areas);
        }
        // Guards against a result that passes only because nothing was ever repainted.
        EXPECT_GT (repainted, 0) << "the signal moves the meters";
        EXPECT_EQ (differingPixels (canvas, fullPaint (*editor)), 0)
            << "UI scale index " << c.uiScaleIndex << (c.analytics ? ", analytics" : "");
        close();
    }
}

TEST_F (EditorRepaint, PicturesAreSharedByOpenEditorsAndFreedWithTheLast)
{
    openAt (1);
    fullPaint (*editor);
    // The cache is shared between editors. It must keep its layers while any editor is open and be
    // empty once the last one is destroyed.
    const auto layers = VeltraneMeterLayerCache::size();
    EXPECT_GT (layers, 0u) << "the meters keep their still layers while a window is open";

    VeltraneAudioProcessor other;
    // A second processor and editor at the same scale must reuse the same layers instead of adding
    // to the cache.
    auto second = std::make_unique<VeltraneAudioProcessorEditor> (other);
    second->applyUiScaleIndex (1);
    fullPaint (*second);
    EXPECT_EQ (VeltraneMeterLayerCache::size(), layers) << "a second window of the same size reuses them";

    close();
    EXPECT_EQ (VeltraneMeterLayerCache::size(), layers) << "still held by the second window";
    second.reset();
    EXPECT_EQ (VeltraneMeterLayerCache::size(), 0u) << "freed with the last window";
}

TEST (EditorTickPace, SlowsAfterHalfASecondOfStillnessAndSpeedsUpOnTheFirstChange)
{
    VeltraneTickPace pace;
    EXPECT_EQ (pace.hzAfter (true), VeltraneTickPace::activeHz);
    // A change sets the active rate. The next stillTicksBeforeIdle minus one still ticks keep that
    // rate, and the tick after them drops to idle.
    for (int i = 1; i < VeltraneTickPace::stillTicksBeforeIdle; ++i)
        ASSERT_EQ (pace.hzAfter (false), VeltraneTickPace::activeHz) << i;
    EXPECT_EQ (pace.hzAfter (false), VeltraneTickPace::idleHz);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ (pace.hzAfter (false), VeltraneTickPace::idleHz);
    // The first change returns to the active rate. The following still tick stays active, so the
    // still count starts over.
    EXPECT_EQ (pace.hzAfter (true), VeltraneTickPace::activeHz) << "the first change brings the full pace back";
    EXPECT_EQ (pace.hzAfter (false), VeltraneTickPace::activeHz);
}

TEST_F (EditorRepaint, ControlTextsCountAsChangesForThePace)
{
    openAt (0);
    tick();
    const auto before = editor->displayState();
    set (ids::inputGain, -7.5f);
    editor->timerCallback();
    // A control's text changing must count as a change, so that the pace returns to the active
    // rate. Comparing a state with itself must find nothing.
    const auto changes = VeltraneDisplayChanges::between (before, editor->displayState());
    EXPECT_TRUE (changes.controls);
    EXPECT_TRUE (changes.any());
    EXPECT_FALSE (VeltraneDisplayChanges::between (editor->displayState(), editor->displayState()).any());
}
