// Paint cost of the editor in the software renderer at each UI size (scale index 0, 1, 2):
//  - FullFrame: the whole editor with its children, background cache warm;
//  - Tick: what one display tick asks to repaint, painted the way the Linux window peer
//    does it (regions cleared, one paint clipped to the list of regions);
//  - TickAnalytics: the same with the analytics view switched on by a click on a meter;
//  - TickRegion: each repaint request of a tick on its own, to show where the time goes.
// A test signal runs through the processor between frames (outside the timing) and the
// editor's timer callback runs once per frame, so meters and read-outs move as they do live.
// The repaint requests are recorded, not assumed: a recorder stands in as the editor's
// cached image, which the framework tells about every area marked dirty.

#include "../tools/editorshot/VeltraneMeterClick.h"
#include "../tools/editorshot/VeltraneRepaintRecorder.h"
#include "editor/shell/VeltraneAudioProcessorEditor.h"
#include "editor/shell/VeltraneEditorLayout.h"
#include "processor/VeltraneAudioProcessor.h"
#include "support/VeltraneBenchMain.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{
namespace layout = VeltraneEditorLayout;

constexpr double sampleRate = 48000.0;
constexpr int maxBlock = 512;
constexpr int samplesPerTick = 800;   // 48 kHz at 60 Hz

// A processor fed with a moving signal and an editor open on it at one UI size.
struct Scene
{
    explicit Scene (int scaleIndex, bool analytics)
    {
        processor.prepareToPlay (sampleRate, maxBlock);
        for (int i = 0; i < 120; ++i)   // two seconds of signal: loudness and meters have readings
            feed();

        editor = std::make_unique<VeltraneAudioProcessorEditor> (processor);
        editor->stopTimer();
        editor->applyUiScaleIndex (scaleIndex);
        editor->setVisible (true);
        if (analytics)
            clickOnVeltraneMeter (*editor);

        canvas = juce::Image (juce::Image::ARGB, editor->getWidth(), editor->getHeight(), true);
        tick();   // the first tick settles the control states and may drop the background
        {
            juce::Graphics g (canvas);
            editor->paintEntireComponent (g, false);   // builds the background and the picture caches
        }
    }

    // One display tick's worth of audio.
    void feed()
    {
        juce::MidiBuffer midi;
        for (int done = 0; done < samplesPerTick;)
        {
            const int n = juce::jmin (maxBlock / 2, samplesPerTick - done);
            block.setSize (2, n, false, false, true);
            for (int i = 0; i < n; ++i, ++sample)
            {
                const auto t = (double) sample / sampleRate;
                const auto level = 0.35 + 0.3 * std::sin (juce::MathConstants<double>::twoPi * 0.7 * t);
                const auto tone = std::sin (juce::MathConstants<double>::twoPi * 220.0 * t)
                                  + 0.3 * std::sin (juce::MathConstants<double>::twoPi * 3100.0 * t);
                const auto noise = 0.05 * (random.nextDouble() * 2.0 - 1.0);
                block.setSample (0, i, (float) (level * tone + noise));
                block.setSample (1, i, (float) (0.8 * level * tone - noise));
            }
            processor.processBlock (block, midi);
            done += n;
        }
    }

    // The editor's timer callback; returns the areas it asked to repaint.
    std::vector<juce::Rectangle<int>> tick()
    {
        return VeltraneRepaintRecorder::record (*editor, [this] { editor->timerCallback(); });
    }

    // What the window peer does with a batch of repaint requests.
    void paintRegions (const juce::RectangleList<int>& regions)
    {
        for (const auto& r : regions)
            canvas.clear (r);
        juce::Graphics g (canvas);
        g.reduceClipRegion (regions);
        editor->paintEntireComponent (g, false);
    }

    bool analyticsShowing() const { return processor.requests().analyticsActive.load(); }

    VeltraneAudioProcessor processor;
    std::unique_ptr<VeltraneAudioProcessorEditor> editor;
    juce::Image canvas;
    juce::AudioBuffer<float> block { 2, maxBlock };
    juce::Random random { 1234 };
    juce::int64 sample = 0;
};

std::map<std::pair<int, bool>, std::unique_ptr<Scene>>& scenes()
{
    static std::map<std::pair<int, bool>, std::unique_ptr<Scene>> all;
    return all;
}

Scene& scene (int scaleIndex, bool analytics)
{
    auto& s = scenes()[{ scaleIndex, analytics }];
    if (s == nullptr)
        s = std::make_unique<Scene> (scaleIndex, analytics);
    return *s;
}

juce::RectangleList<int> merged (const std::vector<juce::Rectangle<int>>& areas)
{
    juce::RectangleList<int> list;
    for (const auto& a : areas)
        list.add (a);
    return list;
}

double pixelCount (const juce::RectangleList<int>& list)
{
    double n = 0.0;
    for (const auto& r : list)
        n += (double) r.getWidth() * (double) r.getHeight();
    return n;
}

void fullFrame (benchmark::State& state)
{
    auto& s = scene ((int) state.range (0), false);
    const juce::RectangleList<int> everything (s.editor->getLocalBounds());
    for (auto _ : state)
    {
        state.PauseTiming();
        s.feed();
        s.tick();
        state.ResumeTiming();
        s.paintRegions (everything);
        benchmark::ClobberMemory();
    }
}

void tickRegions (benchmark::State& state, bool analytics)
{
    auto& s = scene ((int) state.range (0), analytics);
    if (analytics && ! s.analyticsShowing())
    {
        state.SkipWithError ("a click on a meter did not open the analytics view");
        return;
    }

    double pixels = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        s.feed();
        const auto regions = merged (s.tick());
        pixels += pixelCount (regions);
        state.ResumeTiming();
        s.paintRegions (regions);
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = benchmark::Counter (pixels, benchmark::Counter::kAvgIterations);
}

// One area a tick asks to repaint, on its own, at the size given.
void tickRegion (benchmark::State& state, int scaleIndex, juce::Rectangle<int> area)
{
    auto& s = scene (scaleIndex, false);
    const juce::RectangleList<int> region (area);
    for (auto _ : state)
    {
        state.PauseTiming();
        s.feed();
        s.tick();
        state.ResumeTiming();
        s.paintRegions (region);
        benchmark::ClobberMemory();
    }
}

void registerAll()
{
    benchmark::RegisterBenchmark ("EditorPaint/FullFrame", fullFrame)->DenseRange (0, 2)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("EditorPaint/Tick", [] (benchmark::State& st) { tickRegions (st, false); })
        ->DenseRange (0, 2)->Unit (benchmark::kMillisecond);
    benchmark::RegisterBenchmark ("EditorPaint/TickAnalytics", [] (benchmark::State& st) { tickRegions (st, true); })
        ->DenseRange (0, 2)->Unit (benchmark::kMillisecond);

    // Each distinct area a 100 % tick asks to repaint, named by its place and size.
    constexpr int fullSize = layout::numUiScales - 1;
    std::vector<juce::Rectangle<int>> areas;
    for (const auto& a : scene (fullSize, false).tick())
        if (std::find (areas.begin(), areas.end(), a) == areas.end())
            areas.push_back (a);
    for (const auto& a : areas)
    {
        const auto name = juce::String::formatted ("EditorPaint/TickRegion/%dx%d+%d+%d", a.getWidth(), a.getHeight(),
                                                   a.getX(), a.getY());
        benchmark::RegisterBenchmark (name.toRawUTF8(), [a] (benchmark::State& st) { tickRegion (st, fullSize, a); })
            ->Unit (benchmark::kMillisecond);
    }
}
} // namespace

int main (int argc, char** argv)
{
    return runVeltraneBenchmarks (argc, argv, registerAll, [] { scenes().clear(); });   // editors go first
}
