#include "VeltraneValueReadout.h"

#include "VeltraneJuceCompat.h"
#include "editor/shell/VeltraneEditorFonts.h"
#include "lookandfeel/VeltranePalette.h"
#include "lookandfeel/VeltraneSeriesFaceplate.h"

namespace
{
constexpr float nameHeight = 17.0f;    // design units
constexpr float valueHeight = 26.0f;
constexpr float padding = 10.0f;
constexpr float corner = 6.0f;

namespace colours = veltrane::palette::readout;
} // namespace

VeltraneValueReadout::VeltraneValueReadout()
{
    setComponentID ("valueReadout");
    setInterceptsMouseClicks (false, false);
    setVisible (false);
}

void VeltraneValueReadout::setThemeIndex (int index)
{
    if (themeIndex != index)
    {
        themeIndex = index;
        repaint();
    }
}

float VeltraneValueReadout::textHeight() const noexcept
{
    return (nameHeight + valueHeight) * scale;
}

juce::Rectangle<int> VeltraneValueReadout::placement (juce::Rectangle<int> c, juce::Point<int> size, juce::Rectangle<int> parent)
{
    const auto w = std::min (size.x, parent.getWidth());
    const auto h = std::min (size.y, parent.getHeight());
    const auto spacing = std::max (2, h / 10);

    auto y = c.getY() - spacing - h;
    if (y < parent.getY())
        y = c.getBottom() + spacing;
    y = juce::jlimit (parent.getY(), parent.getBottom() - h, y);

    const auto x = juce::jlimit (parent.getX(), parent.getRight() - w, c.getCentreX() - w / 2);
    return { x, y, w, h };
}

void VeltraneValueReadout::show (const juce::Component& c, const juce::String& name, const juce::String& value,
                                 float uiScale, juce::uint32 now)
{
    control = &c;
    lastShown = now;

    const bool textChanged = name != nameText || value != valueText || ! juce::exactlyEqual (scale, uiScale);
    nameText = name;
    valueText = value;
    scale = uiScale;

    if (auto* parent = getParentComponent())
    {
        const auto width = std::max (VeltraneEditorFonts::boldFont (nameHeight * scale).getStringWidthFloat (nameText),
                                     VeltraneEditorFonts::boldFont (valueHeight * scale).getStringWidthFloat (valueText));
        const juce::Point<int> size { juce::roundToInt (width + 2.0f * padding * scale),
                                      juce::roundToInt (textHeight() + 1.2f * padding * scale) };
        setBounds (placement (parent->getLocalArea (&c, c.getLocalBounds()), size, parent->getLocalBounds()));
    }

    if (! isVisible())
        setVisible (true);
    toFront (false);
    if (textChanged)
        repaint();
}

void VeltraneValueReadout::tick (juce::uint32 now, bool controlHeld)
{
    if (! isVisible())
        return;

    if (controlHeld)
        lastShown = now;
    else if (now - lastShown >= lingerMs)
    {
        setVisible (false);
        control = nullptr;
    }
}

void VeltraneValueReadout::paint (juce::Graphics& g)
{
    const auto& face = veltrane::seriesFaceplate (themeIndex);
    const auto box = getLocalBounds().toFloat().reduced (0.5f);
    const auto r = corner * scale;

    g.setGradientFill (juce::ColourGradient::vertical (face.plateTop.withAlpha (0.96f), box.getY(),
                                                       face.plateShade.withAlpha (0.96f), box.getBottom()));
    g.fillRoundedRectangle (box, r);
    g.setColour (face.trim.withAlpha (0.9f));
    g.drawRoundedRectangle (box, r, std::max (1.0f, 1.2f * scale));

    auto text = getLocalBounds().toFloat().reduced (padding * scale, 0.6f * padding * scale);
    g.setColour (colours::name);
    g.setFont (VeltraneEditorFonts::boldFont (nameHeight * scale));
    g.drawText (nameText, text.removeFromTop (nameHeight * scale), juce::Justification::centred, false);
    g.setColour (colours::value);
    g.setFont (VeltraneEditorFonts::boldFont (valueHeight * scale));
    g.drawText (valueText, text, juce::Justification::centred, false);
}
