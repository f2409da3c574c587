// Contact sheet of the look-and-feel: one column per series theme, one row per control
// state, drawn on each theme's own faceplate, with the plaque and knob pictures below.

#include "lookandfeel/VeltraneArtwork.h"
#include "lookandfeel/VeltraneButton.h"
#include "lookandfeel/VeltraneKnob.h"
#include "lookandfeel/VeltraneKnobFactory.h"
#include "lookandfeel/VeltraneLookAndFeel.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"

#include <functional>
#include <iostream>

namespace
{
constexpr int labelWidth = 170;
constexpr int columnWidth = 250;
constexpr int themeCount = veltrane::seriesThemeCount;
const char* const themeNames[] = { "The Mardell", "Blue Inspired", "Fancy Polish", "Smooth Black", "Royal Green", "True Vintage" };

struct Row
{
    juce::String label;
    int height;
    std::function<std::unique_ptr<juce::Component> ()> make;
};

std::unique_ptr<juce::Component> knob (double position, VeltraneKnobLook look)
{
    auto slider = std::make_unique<VeltraneKnob>();
    VeltraneKnobFactory::setUpKnob (*slider, look.role);
    slider->setRange (0.0, 1.0);
    slider->setValue (position, juce::dontSendNotification);
    slider->setLook (look);
    slider->setSize (110, 110);
    return slider;
}

std::unique_ptr<juce::Component> fader (double db)
{
    auto slider = std::make_unique<juce::Slider>();
    VeltraneKnobFactory::setUpFader (*slider);
    slider->setRange (-96.0, 12.0);
    slider->setValue (db, juce::dontSendNotification);
    slider->setSize (64, 300);
    return slider;
}

std::unique_ptr<juce::Component> button (const juce::String& text, VeltraneButtonLook look, bool on, int w = 150, int h = 48)
{
    auto b = std::make_unique<VeltraneButton> (text, look.role);
    b->setLook (look);
    b->setToggleState (on, juce::dontSendNotification);
    b->setSize (w, h);
    return b;
}

VeltraneKnobLook knobLook (VeltraneKnobRole role, bool dimmed = false, bool mud = false)
{
    VeltraneKnobLook look;
    look.role = role;
    look.dimmed = dimmed;
    look.mudGlow = mud;
    return look;
}

VeltraneButtonLook buttonLook (VeltraneButtonRole role, bool dimmed = false, bool ready = false)
{
    VeltraneButtonLook look;
    look.role = role;
    look.dimmed = dimmed;
    look.ready = ready;
    return look;
}

std::vector<Row> rows()
{
    using K = VeltraneKnobRole;
    using B = VeltraneButtonRole;
    return {
        { "knob 0 %", 120, [] { return knob (0.0, {}); } },
        { "knob 50 %", 120, [] { return knob (0.5, {}); } },
        { "knob 100 %", 120, [] { return knob (1.0, {}); } },
        { "off at max, 25 %", 120, [=] { return knob (0.25, knobLook (K::lowPass)); } },
        { "bypassed 70 %", 120, [=] { return knob (0.7, knobLook (K::plain, true)); } },
        { "drive 50 %", 120, [=] { return knob (0.5, knobLook (K::drive)); } },
        { "drive 100 %", 120, [=] { return knob (1.0, knobLook (K::drive)); } },
        { "mud 30 %", 120, [=] { return knob (0.3, knobLook (K::drive, false, true)); } },
        { "mud 80 %", 120, [=] { return knob (0.8, knobLook (K::drive, false, true)); } },
        { "mix 60 %", 120, [] { return knob (0.6, knobLook (K::mix)); } },
        { "fader -96/0/+12", 310, [] { return std::unique_ptr<juce::Component>(); } },
        { "LED on", 56, [=] { return button ("", buttonLook (B::sidechain), true, 40, 40); } },
        { "LED off", 56, [=] { return button ("", buttonLook (B::sidechain), false, 40, 40); } },
        { "LED on, bypassed", 56, [=] { return button ("", buttonLook (B::autoMakeup, true), true, 40, 40); } },
        { "measure on", 60, [=] { return button ("M E A S U R E", buttonLook (B::autoGainMeasure), true); } },
        { "engage ready", 60, [=] { return button ("E N G A G E", buttonLook (B::autoGainEngage, false, true), false); } },
        { "engage on", 60, [=] { return button ("E N G A G E", buttonLook (B::autoGainEngage), true); } },
        { "measure idle", 60, [=] { return button ("M E A S U R E", buttonLook (B::autoGainMeasure), false); } },
        { "slot on / off", 60, [=] { return button ("B", buttonLook (B::settingSlot), true, 60, 44); } },
        { "slot off", 60, [=] { return button ("C", buttonLook (B::settingSlot), false, 60, 44); } },
        { "comp bypass on", 60, [=] { return button ("BYPASS A", buttonLook (B::compressorBypass), true); } },
        { "comp bypass off", 60, [=] { return button ("BYPASS B", buttonLook (B::compressorBypass), false); } },
        { "power ON", 90, [=] { return button ("ON", buttonLook (B::power), true, 82, 78); } },
        { "power OFF", 90, [=] { return button ("OFF", buttonLook (B::power), false, 82, 78); } },
        { "global bypass off", 60, [=] { return button ("BYPASS", buttonLook (B::globalBypass), false); } },
        { "plain", 60, [=] { return button ("COPY", buttonLook (B::plain), false); } },
    };
}

void drawFaders (juce::Graphics& g, VeltraneLookAndFeel& lookAndFeel, juce::Rectangle<int> cell)
{
    const double values[] = { -96.0, 0.0, 12.0 };
    for (int i = 0; i < 3; ++i)
    {
        auto f = fader (values[i]);
        f->setLookAndFeel (&lookAndFeel);
        juce::Graphics::ScopedSaveState state (g);
        g.setOrigin (cell.getX() + 12 + i * 76, cell.getY() + 5);
        f->paintEntireComponent (g, false);
        f->setLookAndFeel (nullptr);
    }
}
} // namespace

int main (int argc, char** argv)
{
    juce::ScopedJuceInitialiser_GUI gui;
    const juce::File output (argc > 1 ? juce::File::getCurrentWorkingDirectory().getChildFile (argv[1])
                                      : juce::File (VELTRANE_BINARY_DIR).getChildFile ("contactsheet.png"));

    const auto table = rows();
    int tableHeight = 40;
    for (const auto& row : table)
        tableHeight += row.height;
    const int pictureRow = 330;
    const int width = labelWidth + themeCount * columnWidth;
    juce::Image sheet (juce::Image::RGB, width, tableHeight + pictureRow, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xFF202224));

    VeltraneLookAndFeel lookAndFeel;
    for (int theme = 0; theme < themeCount; ++theme)
    {
        lookAndFeel.seriesThemeIndex = theme;
        const auto column = juce::Rectangle<int> (labelWidth + theme * columnWidth, 0, columnWidth, tableHeight);
        const auto& plate = veltrane::faceplateArtwork (theme);
        // An unscaled strip of the plate, so that its grain shows as it will in the editor.
        for (int top = 0; top < tableHeight; top += plate.getHeight())
            g.drawImage (plate, column.getX(), top, columnWidth, plate.getHeight(), 200 + theme * 150, 0, columnWidth, plate.getHeight());
        g.setColour (juce::Colours::white);
        g.setFont (juce::Font (17.0f, juce::Font::bold));
        g.drawText (themeNames[theme], column.withHeight (40), juce::Justification::centred);

        int y = 40;
        for (const auto& row : table)
        {
            const juce::Rectangle<int> cell (column.getX(), y, columnWidth, row.height);
            if (auto component = row.make())
            {
                component->setLookAndFeel (&lookAndFeel);
                juce::Graphics::ScopedSaveState state (g);
                g.setOrigin (cell.getCentreX() - component->getWidth() / 2, cell.getCentreY() - component->getHeight() / 2);
                component->paintEntireComponent (g, false);
                component->setLookAndFeel (nullptr);
            }
            else
            {
                drawFaders (g, lookAndFeel, cell);
            }
            y += row.height;
        }
    }

    g.setFont (juce::Font (14.0f));
    int y = 40;
    for (const auto& row : table)
    {
        g.setColour (juce::Colour (0xFF2A2C2E));
        g.fillRect (0, y, labelWidth, row.height);
        g.setColour (juce::Colour (0xFFE0E0E0));
        g.drawText (row.label, 8, y, labelWidth - 12, row.height, juce::Justification::centredLeft);
        y += row.height;
    }

    // The plaque and the three knob pictures at a glance.
    const auto plaque = veltrane::embeddedPng ("Plaque.jpg");
    g.setColour (juce::Colour (0xFF202224));
    g.fillRect (0, tableHeight, width, pictureRow);
    g.drawImage (plaque, juce::Rectangle<float> (20.0f, (float) tableHeight + 10.0f, 1002.0f * 0.75f, 310.0f * 0.75f),
                 juce::RectanglePlacement::stretchToFit);
    int x = 800;
    for (auto name : { "blue-dovi.png", "silver-rubber-ring.png", "royal-green-pointer.png" })
    {
        g.drawImage (veltrane::embeddedPng (name), juce::Rectangle<float> ((float) x, (float) tableHeight + 10.0f, 280.0f, 280.0f),
                     juce::RectanglePlacement::centred);
        x += 290;
    }

    output.deleteFile();
    juce::FileOutputStream stream (output);
    if (! stream.openedOk() || ! juce::PNGImageFormat().writeImageToStream (sheet, stream))
    {
        std::cerr << "cannot write " << output.getFullPathName() << "\n";
        return 1;
    }
    std::cout << output.getFullPathName() << "\n";
    return 0;
}
