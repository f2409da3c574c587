// Paint cost of one knob of each style, one fader and each button kind at 100 % scale
// (the editor's own control sizes: filter knobs 148 x 130, drive and mix knobs 178 x 160,
// faders 82 x 613), drawn through VeltraneLookAndFeel into an ARGB image with the
// software renderer.

#include "editor/shell/VeltranePictureHolds.h"
#include "lookandfeel/VeltraneButton.h"
#include "lookandfeel/VeltraneKnob.h"
#include "lookandfeel/VeltraneKnobFactory.h"
#include "lookandfeel/VeltraneLookAndFeel.h"
#include "support/VeltraneBenchMain.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace
{
using KnobRole = VeltraneKnobRole;
using Role = VeltraneButtonRole;

std::unique_ptr<VeltraneKnob> knob (double value, KnobRole role = KnobRole::plain, bool big = false, bool dimmed = false,
                                    bool mud = false)
{
    auto slider = std::make_unique<VeltraneKnob>();
    VeltraneKnobFactory::setUpKnob (*slider, role, 1.0f);   // the editor's uiScale at 100 %
    slider->setRange (0.0, 1.0);
    slider->setValue (value, juce::dontSendNotification);
    auto look = slider->look();
    look.dimmed = dimmed;
    look.mudGlow = mud;
    slider->setLook (look);
    slider->setSize (big ? 178 : 148, big ? 160 : 130);
    return slider;
}

std::unique_ptr<VeltraneButton> button (const char* text, Role role, bool on, int w, int h)
{
    auto b = std::make_unique<VeltraneButton> (text, role);
    b->setToggleState (on, juce::dontSendNotification);
    b->setSize (w, h);
    return b;
}

// moving: the knob turns a step between frames, as while being dragged, so nothing drawn
// for one frame can be reused for the next.
void paintLoop (benchmark::State& state, juce::Component& component, int theme, bool moving)
{
    const VeltranePictureHolds pictures;   // kept as an open editor keeps them
    VeltraneLookAndFeel lookAndFeel;
    lookAndFeel.seriesThemeIndex = theme;
    component.setLookAndFeel (&lookAndFeel);
    juce::Image canvas (juce::Image::ARGB, component.getWidth(), component.getHeight(), true);
    {
        juce::Graphics warmUp (canvas);  // decodes and reduces the knob pictures once
        component.paintEntireComponent (warmUp, false);
    }
    auto* slider = dynamic_cast<juce::Slider*> (&component);
    int frame = 0;
    for (auto _ : state)
    {
        if (moving && slider != nullptr)
            slider->setValue (0.3 + 0.7 * (double) (++frame % 997) / 997.0, juce::dontSendNotification);
        juce::Graphics g (canvas);
        component.paintEntireComponent (g, false);
        benchmark::ClobberMemory();
    }
    component.setLookAndFeel (nullptr);
}

void registerAll()
{
    using Maker = std::function<std::unique_ptr<juce::Component>()>;
    struct Entry { const char* name; int theme; Maker make; bool moving = false; };
    static const Entry entries[] = {
        { "Knob/procedural/theme0", 0, [] { return knob (0.6); } },
        { "Knob/procedural/theme0-noGlow", 0, [] { return knob (0.6, KnobRole::plain, false, true); } },
        { "Knob/vintage/theme5", 5, [] { return knob (0.6); } },
        { "Knob/picture/theme1-dovi", 1, [] { return knob (0.6); } },
        { "Knob/picture/theme2-silver", 2, [] { return knob (0.6); } },
        { "Knob/picture/theme4-pointer", 4, [] { return knob (0.6); } },
        { "Knob/driveGlow-full/theme0", 0, [] { return knob (1.0, KnobRole::drive, true); } },
        { "Knob/mudGlow/theme0", 0, [] { return knob (0.8, KnobRole::drive, true, false, true); } },
        { "Knob/procedural/theme0-turning", 0, [] { return knob (0.6); }, true },
        { "Knob/picture/theme2-turning", 2, [] { return knob (0.6); }, true },
        { "Knob/driveGlow/theme0-turning", 0, [] { return knob (0.6, KnobRole::drive, true); }, true },
        { "Knob/mudGlow/theme0-turning", 0, [] { return knob (0.6, KnobRole::drive, true, false, true); }, true },
        { "Fader/theme0", 0, []
          {
              auto f = std::make_unique<juce::Slider>();
              VeltraneKnobFactory::setUpFader (*f);
              f->setRange (-96.0, 12.0);
              f->setValue (0.0, juce::dontSendNotification);
              f->setSize (82, 613);
              return std::unique_ptr<juce::Component> (std::move (f));
          } },
        { "Button/led-lit", 0, [] { return button ("", Role::sidechain, true, 30, 30); } },
        { "Button/led-off", 0, [] { return button ("", Role::sidechain, false, 30, 30); } },
        { "Button/autoGainPill", 0, [] { return button ("ENGAGE", Role::autoGainEngage, true, 189, 56); } },
        { "Button/slot", 3, [] { return button ("B", Role::settingSlot, true, 61, 58); } },
        { "Button/compressorBypass", 0, [] { return button ("BYPASS A", Role::compressorBypass, false, 150, 48); } },
        { "Button/switch", 0, [] { return button ("ON", Role::power, true, 82, 78); } },
        { "Button/plain", 0, [] { return button ("COPY", Role::plain, false, 104, 58); } },
    };
    for (const auto& entry : entries)
    {
        benchmark::RegisterBenchmark (entry.name, [&entry] (benchmark::State& state)
        {
            auto component = entry.make();
            paintLoop (state, *component, entry.theme, entry.moving);
        })->Unit (benchmark::kMicrosecond);
    }
}
} // namespace

int main (int argc, char** argv)
{
    return runVeltraneBenchmarks (argc, argv, registerAll);
}
