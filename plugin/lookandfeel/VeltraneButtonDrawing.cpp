#include "VeltraneButtonDrawing.h"

#include "VeltraneButton.h"
#include "VeltranePalette.h"

#include "VeltraneShadowCache.h"
#include "VeltraneShadows.h"

#include <cmath>

namespace veltrane
{
namespace
{
using C = juce::Colour;

void fillVertical (juce::Graphics& g, juce::Rectangle<float> area, float corner, C top, C bottom)
{
    g.setGradientFill (juce::ColourGradient (top, 0.0f, area.getY(), bottom, 0.0f, area.getBottom(), false));
    g.fillRoundedRectangle (area, corner);
}

void line (juce::Graphics& g, float x, float y, float w, C colour)
{
    g.setColour (colour);
    g.fillRect (juce::Rectangle<float> (x, y, w, 1.0f));
}

struct Box
{
    float W, H, e, f;
    explicit Box (const juce::Button& b)
        : W ((float) b.getWidth()), H ((float) b.getHeight()),
          e (juce::jmax (W - 2.0f, 0.0f)), f (juce::jmax (H - 2.0f, 0.0f)) {}
    juce::Rectangle<float> face() const { return { 1.0f, 1.0f, e, f }; }
};

void drawLed (juce::Graphics& g, const juce::Button& b, const VeltraneButtonLook& look)
{
    const Box box (b);
    const auto l = juce::jmin (box.e, box.f);
    const auto d = 0.74f * l;
    const juce::Rectangle<float> lamp (0.5f * box.e + 1.0f - 0.37f * l, 0.5f * box.f + 1.0f - 0.37f * l, d, d);

    g.setColour (palette::led::socket);
    g.fillEllipse (lamp.expanded (2.0f));
    if (b.getToggleState() && ! look.dimmed)
    {
        juce::Path halo;
        halo.addEllipse (lamp.expanded (3.0f));
        VeltraneShadowCache::drawForPath (g, halo, palette::led::halo, 19, {});
        const auto lit = lamp.expanded (0.5f);
        g.setGradientFill (juce::ColourGradient (palette::led::litTop, 0.0f, lit.getY(),
                                                 palette::led::litBottom, 0.0f, lit.getBottom(), false));
        g.fillEllipse (lit);
        g.setColour (palette::led::litRim);
        g.drawEllipse (lit, 1.2f);
        g.setColour (palette::led::litCore);
        g.fillEllipse (lamp.reduced (2.0f));
        g.setColour (palette::led::litCoreRim);
        g.drawEllipse (lamp.reduced (2.0f), 0.7f);
        return;
    }
    g.setColour (palette::led::off);
    g.fillEllipse (lamp);
    g.setColour (palette::led::offRim);
    g.drawEllipse (lamp, 0.9f);
}

void drawAutoGainPill (juce::Graphics& g, const juce::Button& b, const VeltraneButtonLook& look)
{
    const Box box (b);
    const bool green = look.role == VeltraneButtonRole::autoGainEngage && b.getToggleState();
    const bool measuring = look.role == VeltraneButtonRole::autoGainMeasure && b.getToggleState();

    juce::Path whole;
    whole.addRectangle (0.0f, 0.0f, box.W, box.H);
    namespace pill = palette::autoGainPill;
    VeltraneShadowCache::drawForPath (g, whole, green ? pill::engagedHalo : pill::pendingHalo, 14, {});

    const auto top = (green ? pill::engagedTop : pill::pendingTop).colour().withAlpha ((juce::uint8) (measuring ? 0x8F : 0xD6));
    fillVertical (g, box.face(), 8.0f, top, green ? pill::engagedBottom : pill::pendingBottom);
    g.setColour (top.brighter (0.2f).withAlpha ((juce::uint8) 0xBD));
    g.drawRoundedRectangle (box.face(), 8.0f, 1.0f);
}

void drawSlot (juce::Graphics& g, const juce::Button& b, const VeltraneButtonLook& look, int themeIndex)
{
    const Box box (b);
    const bool active = b.getToggleState() && ! look.dimmed;
    const bool red = themeIndex == 0;
    const auto& key = red ? palette::slot::red : palette::slot::white;
    fillVertical (g, box.face(), 2.0f, active ? key.litTop : key.offTop, active ? key.litBottom : key.offBottom);
    g.setColour (active ? key.litOutline : key.offOutline);
    g.drawRoundedRectangle (box.face(), 2.0f, red ? 1.0f : active ? 1.2f : 0.8f);
    if (active && box.W > 10.0f)
        line (g, 5.0f, 3.0f, box.W - 10.0f, red ? palette::slot::redGlint : palette::slot::whiteGlint);
}

void drawCompressorBypass (juce::Graphics& g, const juce::Button& b)
{
    const Box box (b);
    g.setColour (palette::compressorBypass::well);
    g.fillRoundedRectangle (1.0f, 2.0f, box.e, box.f, 8.0f);
    g.setColour (palette::compressorBypass::outline);
    g.drawRoundedRectangle (box.face(), 8.0f, 1.0f);
    if (box.W > 14.0f)
        line (g, 7.0f, 1.0f, box.W - 14.0f, palette::compressorBypass::topShade);
}

void drawSwitch (juce::Graphics& g, const juce::Button& b, const VeltraneButtonLook& look, int themeIndex, bool down)
{
    const Box box (b);
    const bool lit = b.getToggleState() && ! look.dimmed;
    const auto e8 = juce::jmax (box.e - 8.0f, 0.0f), f8 = juce::jmax (box.f - 8.0f, 0.0f);

    namespace power = palette::powerKey;
    g.setGradientFill (juce::ColourGradient (power::bezelLight, 1.0f, 1.0f,
                                             power::bezelShade, box.W - 1.0f, box.H - 1.0f, false));
    g.fillRoundedRectangle (box.face(), 3.0f);
    g.setColour (power::socket);
    g.fillRoundedRectangle (4.0f, 4.0f, e8 + 2.0f, f8 + 2.0f, 2.0f);

    const juce::Rectangle<float> key (5.0f, 5.0f, e8, f8);
    if (themeIndex == 0)
    {
        const auto& red = power::red;
        fillVertical (g, key, 2.0f, lit ? red.litTop : red.offTop, lit ? red.litBottom : red.offBottom);
        g.setColour (lit ? power::redLitGlint : power::redOffGlint);
        g.drawLine (9.0f, 6.0f, e8 + 1.0f, 6.0f, 1.4f);
        g.setColour (power::redLowerShade);
        g.drawLine (8.0f, f8 + 4.0f, e8 + 2.0f, f8 + 4.0f, 1.3f);
        g.setColour (lit ? red.litOutline : red.offOutline);
        g.drawRoundedRectangle (key, 2.0f, 1.0f);
        if (down)
        {
            g.setColour (power::redPressShade);
            g.fillRoundedRectangle (key, 2.0f);
        }
        return;
    }
    const auto& white = power::white;
    fillVertical (g, key, 2.0f, lit ? white.litTop : white.offTop, lit ? white.litBottom : white.offBottom);
    if (lit)
    {
        g.setColour (power::whiteLitGlint);
        g.drawLine (9.0f, 6.0f, e8 + 1.0f, 6.0f, 1.4f);
    }
    g.setColour (lit ? white.litOutline : white.offOutline);
    g.drawRoundedRectangle (key, 2.0f, 1.0f);
    if (down)
    {
        g.setColour (power::whitePressShade);
        g.fillRoundedRectangle (key, 2.0f);
    }
}

void drawPlain (juce::Graphics& g, const juce::Button& b, const VeltraneButtonLook& look, bool highlighted, bool down)
{
    const Box box (b);
    namespace plain = palette::plainButton;
    drawSoftShadow (g, box.face(), 9.0f, 15, { 2, 6 }, plain::shadow);

    g.setGradientFill (juce::ColourGradient (plain::plinthTop, 1.0f, box.H - 3.0f,
                                             plain::plinthBottom, box.W - 1.0f, box.H + 7.0f, false));
    g.fillRoundedRectangle (3.0f, 7.5f, box.e, box.f, 8.0f);
    // The global bypass lights red while the strip is off.
    const bool lit = look.role == VeltraneButtonRole::globalBypass && b.getToggleState();
    if (lit)
        fillVertical (g, box.face(), 8.0f, highlighted ? plain::bypassTopHighlighted : plain::bypassTop, plain::bypassBottom);
    else
        fillVertical (g, box.face(), 8.0f, highlighted ? plain::faceTopHighlighted : plain::faceTop, plain::faceBottom);
    g.setColour (lit ? plain::bypassOutline : plain::outline);
    g.drawRoundedRectangle (box.face(), 8.0f, 1.2f);

    if (box.W > 14.0f)
        line (g, 7.0f, 2.0f, box.W - 14.0f, plain::topGlint);
    if (box.H > 13.0f)
    {
        g.setColour (plain::sideGlint);
        g.fillRect (juce::Rectangle<float> (2.0f, 6.0f, 1.0f, box.H - 13.0f));
    }
    if (box.W > 8.0f)
        line (g, 4.0f, (float) juce::roundToInt (box.H - 3.0f), box.W - 8.0f, plain::bottomShade);
    if (down)
    {
        g.setColour (plain::pressShade);
        g.fillRoundedRectangle (box.face(), 8.0f);
    }
}
} // namespace

VeltraneButtonLook lookOf (const juce::Button& b)
{
    if (const auto* button = dynamic_cast<const VeltraneButton*> (&b))
        return button->look();
    return {};
}

bool isAutoGainPillLit (const juce::Button& b, const VeltraneButtonLook& look)
{
    if (look.dimmed)
        return false;
    if (look.role == VeltraneButtonRole::autoGainMeasure)
        return b.getToggleState();
    if (look.role == VeltraneButtonRole::autoGainEngage)
        return b.getToggleState() || look.ready;
    return false;
}

ButtonKind buttonKindOf (const juce::Button& b, const VeltraneButtonLook& look)
{
    switch (look.role)
    {
        case VeltraneButtonRole::sidechain:
        case VeltraneButtonRole::autoMakeup:       return ButtonKind::led;
        case VeltraneButtonRole::autoGainMeasure:
        case VeltraneButtonRole::autoGainEngage:   return isAutoGainPillLit (b, look) ? ButtonKind::autoGainPill : ButtonKind::plain;
        case VeltraneButtonRole::settingSlot:      return ButtonKind::slot;
        case VeltraneButtonRole::compressorBypass: return ButtonKind::compressorBypass;
        case VeltraneButtonRole::power:            return ButtonKind::switchKey;
        case VeltraneButtonRole::plain:
        case VeltraneButtonRole::globalBypass:
        case VeltraneButtonRole::autoGainTarget:
        case VeltraneButtonRole::driveMode:        break;
    }
    return ButtonKind::plain;
}

void drawButtonKind (juce::Graphics& g, const juce::Button& b, const VeltraneButtonLook& look, int themeIndex,
                     bool highlighted, bool down)
{
    switch (buttonKindOf (b, look))
    {
        case ButtonKind::led:              drawLed (g, b, look); break;
        case ButtonKind::autoGainPill:     drawAutoGainPill (g, b, look); break;
        case ButtonKind::slot:             drawSlot (g, b, look, themeIndex); break;
        case ButtonKind::compressorBypass: drawCompressorBypass (g, b); break;
        case ButtonKind::switchKey:        drawSwitch (g, b, look, themeIndex, down); break;
        case ButtonKind::plain:            drawPlain (g, b, look, highlighted, down); break;
    }
}

juce::Colour buttonTextColour (const juce::Button& b, const VeltraneButtonLook& look, int themeIndex)
{
    namespace text = palette::buttonText;
    const bool on = b.getToggleState(), dimmed = look.dimmed;
    if (look.role == VeltraneButtonRole::compressorBypass)
    {
        if (on && ! dimmed)
            return text::compressorBypassed.colour().withAlpha (look.blink);
        return on ? text::normal : text::compressorBypassOff;
    }
    // The global bypass is toggled on while the strip is off, whatever else is dimmed.
    if (look.role == VeltraneButtonRole::globalBypass && on)
        return text::globalBypassed;
    if (themeIndex != 0 && on && ! dimmed
        && (look.role == VeltraneButtonRole::power || look.role == VeltraneButtonRole::settingSlot))
        return text::onWhiteKey;
    return text::normal;
}

juce::Font buttonTextFont (const juce::Button& b, const VeltraneButtonLook& look)
{
    using Role = VeltraneButtonRole;
    const auto role = look.role;
    const auto& text = b.getButtonText();
    auto k = 0.34f;
    if (role == Role::autoGainMeasure || role == Role::autoGainEngage) k = 0.42f;
    else if (role == Role::power)                                     k = 0.30f;
    else if (text.contains ("S S L 4 K"))                            k = 0.48f;
    else if (text.contains ("M E A S U R E") || text.contains ("E N G A G E")) k = 0.42f;
    else if (text.contains ("1 1 7 6") || text.contains ("L A - 3 A"))        k = 0.39f;

    juce::Font font (juce::jlimit (11.0f, 24.0f, k * (float) b.getHeight()), juce::Font::bold);
    if (role == Role::driveMode)
        font.setExtraKerningFactor (0.025f);
    else if (role == Role::autoGainTarget || role == Role::autoGainMeasure || role == Role::autoGainEngage
             || role == Role::autoMakeup)
        font.setExtraKerningFactor (-0.012f);
    return font;
}
} // namespace veltrane
