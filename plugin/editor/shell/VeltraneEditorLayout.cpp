#include "editor/shell/VeltraneEditorLayout.h"

namespace VeltraneEditorLayout
{
int clampUiScaleIndex (int index) noexcept
{
    return juce::jlimit (0, numUiScales - 1, index);
}

juce::Point<int> windowSizeForUiScaleIndex (int index) noexcept
{
    const auto factor = uiScaleFactors[(size_t) clampUiScaleIndex (index)];
    return { juce::roundToInt (designWidth * factor), juce::roundToInt (designHeight * factor) };
}

float uiScaleForWidth (int editorWidth) noexcept
{
    return (float) editorWidth / designWidth;
}

juce::Rectangle<int> scaled (DesignRect design, float uiScale) noexcept
{
    return { juce::roundToInt (design.x * uiScale), juce::roundToInt (design.y * uiScale),
             juce::roundToInt (design.width * uiScale), juce::roundToInt (design.height * uiScale) };
}

juce::Rectangle<float> scaledFloat (DesignRect design, float uiScale) noexcept
{
    return { design.x * uiScale, design.y * uiScale, design.width * uiScale, design.height * uiScale };
}

Stage stage (bool isOutput) noexcept
{
    const float base = isOutput ? 1380.0f : 56.0f;
    const float wellWidth = isOutput ? 188.0f : 187.0f;
    const float wellLeft = isOutput ? 1608.0f : 256.0f;
    const float column = isOutput ? 1384.0f : 455.0f;
    constexpr float columnWidth = 213.0f;
    constexpr std::array<float, 3> rowTops { 488.0f, 680.0f, 858.0f };

    Stage s;
    s.vuLeft = { base + 40.0f, 276, 292, 152 };
    s.vuRight = { base + 352.0f, 276, 292, 152 };
    s.digitalMeter = { isOutput ? 1847.0f : 98.0f, 486, 187, 676 };
    s.fader = { wellLeft + 40.0f + (wellWidth - 82.0f) / 2.0f - 26.0f, 529, 82, 613 };
    s.faderScale = { wellLeft + 124.0f, 576.3421f, wellWidth - 116.0f, 518.3157f };
    s.faderValueLabel = { wellLeft + 40.0f, 497, wellWidth, 32 };

    for (size_t i = 0; i < 3; ++i)
    {
        const bool bigKnob = i == 2;
        const float size = bigKnob ? 178.0f : 148.0f;
        s.knobs[i] = { column + 40.0f + (columnWidth - size) / 2.0f, rowTops[i] + 40.0f, size, size - 18.0f };
        s.knobNameLabels[i] = { column + 40.0f, rowTops[i] + 40.0f + (bigKnob ? 141.0f : 129.0f), columnWidth, 27 };
    }

    return s;
}

Compressor compressor (int index) noexcept
{
    const float panelLeft = compressorPanels[index == 0 ? 0 : 1].x;
    // Column centres at 27 % and 73 % of the panel width.
    const float leftCentre = panelLeft + 82.08f;
    const float rightCentre = panelLeft + 221.92f;

    Compressor c;
    c.bypassButton = { index == 0 ? 776.0f : 1091.0f, 950, 263, 48 };
    c.threshold = { panelLeft + 152.0f - 65.0f, 641, 130, 130 };
    c.attack = { leftCentre - 47.0f, 818, 94, 94 };
    c.release = { rightCentre - 47.0f, 818, 94, 94 };
    c.ratio = { leftCentre + 7.0f - 47.0f, 525, 94, 94 };
    c.makeup = { rightCentre - 36.0f, 544, 72, 72 };
    c.autoMakeupButton = { rightCentre + 35.5f, 499, 30, 30 };
    return c;
}
} // namespace VeltraneEditorLayout
