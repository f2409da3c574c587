#include "VeltraneButtonDrawing.h"

#include "VeltraneButton.h"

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

    g.setColour (C (0xD9000000));
    g.fillEllipse (lamp.expanded (2.0f));
    if (b.getToggleState() && ! look.dimmed)
    {
        juce::Path halo;
        halo.addEllipse (lamp.expanded (3.0f));
        VeltraneShadowCache::drawForPath (g, halo, C (0xFFFF252D), 19, {});
        const auto lit = lamp.expanded (0.5f);
        g.setGradientFill (juce::ColourGradient (C (0xFFFF8B7D), 0.0f, lit.getY(), C (0xFFD0000A), 0.0f, lit.getBottom(), false));
        g.fillEllipse (lit);
        g.setColour (C (0xFAFFDDD3));
        g.drawEllipse (lit, 1.2f);
        g.setColour (C (0xF5FF392C));
        g.fillEllipse (lamp.reduced (2.0f));
        g.setColour (C (0xE6FFB4A6));
        g.drawEllipse (lamp.reduced (2.0f), 0.7f);
        return;
    }
    g.setColour (C (0xFF151719));
    g.fillEllipse (lamp);
    g.setColour (C (0xBF55595C));
    g.drawEllipse (lamp, 0.9f);
}

void drawAutoGainPill (juce::Graphics& g, const juce::Button& b, const VeltraneButtonLook& look)
{
    const Box box (b);
    const bool green = look.role == VeltraneButtonRole::autoGainEngage && b.getToggleState();
    const bool measuring = look.role == VeltraneButtonRole::autoGainMeasure && b.getToggleState();

    juce::Path whole;
    whole.addRectangle (0.0f, 0.0f, box.W, box.H);
    VeltraneShadowCache::drawForPath (g, whole, C (green ? 0x5C31C95Bu : 0x38FF2029u), 14, {});

    const auto top = C (green ? 0xFF31C95Bu : 0xFFFF2029u).withAlpha ((juce::uint8) (measuring ? 0x8F : 0xD6));
    fillVertical (g, box.face(), 8.0f, top, C (green ? 0xFF07551Cu : 0xFF61070Cu));
    g.setColour (top.brighter (0.2f).withAlpha ((juce::uint8) 0xBD));
    g.drawRoundedRectangle (box.face(), 8.0f, 1.0f);
}

void drawSlot (juce::Graphics& g, const juce::Button& b, const VeltraneButtonLook& look, int themeIndex)
{
    const Box box (b);
    const bool active = b.getToggleState() && ! look.dimmed;
    if (themeIndex == 0)
    {
        fillVertical (g, box.face(), 2.0f, C (active ? 0xFFB30D15u : 0xFF111315u), C (active ? 0xFF67070Cu : 0xFF030405u));
        g.setColour (C (active ? 0xB8FF6065u : 0x995A5E61u));
        g.drawRoundedRectangle (box.face(), 2.0f, 1.0f);
        if (active && box.W > 10.0f)
            line (g, 5.0f, 3.0f, box.W - 10.0f, C (0x6BFFFFFF));
        return;
    }
    fillVertical (g, box.face(), 2.0f, C (active ? 0xFFFFFFFFu : 0xFF17191Au), C (active ? 0xFFD7DADDu : 0xFF030405u));
    g.setColour (C (active ? 0xFF73797Du : 0xFF55595Cu));
    g.drawRoundedRectangle (box.face(), 2.0f, active ? 1.2f : 0.8f);
    if (active && box.W > 10.0f)
        line (g, 5.0f, 3.0f, box.W - 10.0f, C (0xC7FFFFFF));
}

void drawCompressorBypass (juce::Graphics& g, const juce::Button& b)
{
    const Box box (b);
    g.setColour (C (0xD1000000));
    g.fillRoundedRectangle (1.0f, 2.0f, box.e, box.f, 8.0f);
    g.setColour (C (0xFF282B2D));
    g.drawRoundedRectangle (box.face(), 8.0f, 1.0f);
    if (box.W > 14.0f)
        line (g, 7.0f, 1.0f, box.W - 14.0f, C (0xB8000000));
}

void drawSwitch (juce::Graphics& g, const juce::Button& b, const VeltraneButtonLook& look, int themeIndex, bool down)
{
    const Box box (b);
    const bool lit = b.getToggleState() && ! look.dimmed;
    const auto e8 = juce::jmax (box.e - 8.0f, 0.0f), f8 = juce::jmax (box.f - 8.0f, 0.0f);

    g.setGradientFill (juce::ColourGradient (C (0xFF56595B), 1.0f, 1.0f, C (0xFF08090A), box.W - 1.0f, box.H - 1.0f, false));
    g.fillRoundedRectangle (box.face(), 3.0f);
    g.setColour (C (0xFF050607));
    g.fillRoundedRectangle (4.0f, 4.0f, e8 + 2.0f, f8 + 2.0f, 2.0f);

    const juce::Rectangle<float> key (5.0f, 5.0f, e8, f8);
    if (themeIndex == 0)
    {
        fillVertical (g, key, 2.0f, C (lit ? 0xFFFF373Eu : 0xFF111416u), C (lit ? 0xFFB00008u : 0xFF020304u));
        g.setColour (C (lit ? 0xCCFFC0C2u : 0x3D8B9094u));
        g.drawLine (9.0f, 6.0f, e8 + 1.0f, 6.0f, 1.4f);
        g.setColour (C (0xBF000000));
        g.drawLine (8.0f, f8 + 4.0f, e8 + 2.0f, f8 + 4.0f, 1.3f);
        g.setColour (C (lit ? 0xB8FF656Bu : 0x853A3E42u));
        g.drawRoundedRectangle (key, 2.0f, 1.0f);
        if (down)
        {
            g.setColour (C (0x40000000));
            g.fillRoundedRectangle (key, 2.0f);
        }
        return;
    }
    fillVertical (g, key, 2.0f, C (lit ? 0xFFFFFFFFu : 0xFF111416u), C (lit ? 0xFFC7CDD0u : 0xFF020304u));
    if (lit)
    {
        g.setColour (C (0xFFF8FFFF));
        g.drawLine (9.0f, 6.0f, e8 + 1.0f, 6.0f, 1.4f);
    }
    g.setColour (C (lit ? 0xFF73797Du : 0xFF45494Cu));
    g.drawRoundedRectangle (key, 2.0f, 1.0f);
    if (down)
    {
        g.setColour (C (0x14000000));
        g.fillRoundedRectangle (key, 2.0f);
    }
}

void drawPlain (juce::Graphics& g, const juce::Button& b, const VeltraneButtonLook& look, bool highlighted, bool down)
{
    const Box box (b);
    drawSoftShadow (g, box.face(), 9.0f, 15, { 2, 6 }, C (0xB8000000));

    g.setGradientFill (juce::ColourGradient (C (0xFF030405), 1.0f, box.H - 3.0f, C (0xFF292C2E), box.W - 1.0f, box.H + 7.0f, false));
    g.fillRoundedRectangle (3.0f, 7.5f, box.e, box.f, 8.0f);
    // The global bypass lights red while the strip is off.
    const bool lit = look.role == VeltraneButtonRole::globalBypass && b.getToggleState();
    if (lit)
        fillVertical (g, box.face(), 8.0f, C (highlighted ? 0xFF8E141Au : 0xFF6E0C12u), C (0xFF2A0306));
    else
        fillVertical (g, box.face(), 8.0f, C (highlighted ? 0xFF292C2Eu : 0xFF17191Au), C (0xFF030405));
    g.setColour (C (lit ? 0xD9FF3038u : 0xB255595Cu));
    g.drawRoundedRectangle (box.face(), 8.0f, 1.2f);

    if (box.W > 14.0f)
        line (g, 7.0f, 2.0f, box.W - 14.0f, C (0x38FFFFFF));
    if (box.H > 13.0f)
    {
        g.setColour (C (0x1FFFFFFF));
        g.fillRect (juce::Rectangle<float> (2.0f, 6.0f, 1.0f, box.H - 13.0f));
    }
    if (box.W > 8.0f)
        line (g, 4.0f, (float) juce::roundToInt (box.H - 3.0f), box.W - 8.0f, C (0x8F000000));
    if (down)
    {
        g.setColour (C (0x2E000000));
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
    const bool on = b.getToggleState(), dimmed = look.dimmed;
    if (look.role == VeltraneButtonRole::compressorBypass)
    {
        if (on && ! dimmed)
            return C (0xFFFF3038).withAlpha (look.blink);
        return C (on ? 0xFFF1EEE8u : 0xFF777A7Du);
    }
    // The global bypass is toggled on while the strip is off, whatever else is dimmed.
    if (look.role == VeltraneButtonRole::globalBypass && on)
        return C (0xFFFFE4E5);
    if (themeIndex != 0 && on && ! dimmed
        && (look.role == VeltraneButtonRole::power || look.role == VeltraneButtonRole::settingSlot))
        return C (0xFF111315);
    return C (0xFFF1EEE8);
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
