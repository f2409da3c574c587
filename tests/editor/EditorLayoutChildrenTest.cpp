#include "EditorFixture.h"

#include "processor/parameters/VeltraneParameterIds.h"

namespace
{
using EditorLayoutChildren = EditorFixture;

using Bounds = juce::Rectangle<int>;
} // namespace

TEST_F (EditorLayoutChildren, ChildrenSitWhereTheCanvasPutsThemAtEachScale)
{
    setStateProperty ("veltraneUiScaleIndex", 0);
    open();
    EXPECT_FLOAT_EQ (uiScale(), 0.5f);
    EXPECT_EQ (button ("power").getBounds(), Bounds (40, 39, 41, 39));

    editor->setSize (1596, 935);
    EXPECT_FLOAT_EQ (uiScale(), 0.75f);
    EXPECT_EQ (editor->inputSection().faderScaleArea(), Bounds (285, 432, 53, 389));
    EXPECT_EQ (editor->outputSection().faderScaleArea(), Bounds (1299, 432, 54, 389));

    editor->setSize (2128, 1247);
    EXPECT_EQ (knob (VeltraneParameterIds::inputGain).getX(), 322);
    EXPECT_EQ (knob (VeltraneParameterIds::inputHP).getX(), 528);
    EXPECT_EQ (knob (VeltraneParameterIds::inputDrive).getX(), 512);
    EXPECT_EQ (button ("filterSidechain", 0).getPosition(), juce::Point<int> (676, 500));
    EXPECT_EQ (button ("filterSidechain", 1).getPosition(), juce::Point<int> (676, 692));
    EXPECT_EQ (button ("compressorAutoMakeup", 0).getX(), 1013);
    EXPECT_EQ (button ("compressorAutoMakeup", 1).getX(), 1330);
    EXPECT_EQ (knob (veltraneCompressorParameterIds[1].threshold).getBounds(), Bounds (1160, 641, 130, 130));
    EXPECT_EQ (knob (veltraneCompressorParameterIds[0].ratio).getBounds(), Bounds (798, 525, 94, 94));
    EXPECT_EQ (knob (veltraneCompressorParameterIds[1].makeup).getBounds(), Bounds (1259, 544, 72, 72));
    EXPECT_EQ (button ("compressorBypass", 1).getBounds(), Bounds (1091, 950, 263, 48));
    EXPECT_EQ (knob (VeltraneParameterIds::mix).getBounds(), Bounds (1442, 898, 178, 160)) << "1441.5 rounds to even";
}

TEST_F (EditorLayoutChildren, HostWidthOf1500ScalesEverythingByTheWidth)
{
    open();
    editor->setSize (1500, 1247);

    EXPECT_NEAR (uiScale(), 0.7049f, 0.0001f);
    EXPECT_EQ (VeltraneEditorLayout::scaled (VeltraneEditorLayout::bays[1], uiScale()), Bounds (520, 182, 461, 651));
    EXPECT_EQ (button ("power").getBounds(), Bounds (57, 55, 58, 55));
}

TEST_F (EditorLayoutChildren, EveryChildStaysInsideTheWindowAtEveryScale)
{
    open();
    for (const auto& size : { juce::Point<int> (1064, 624), juce::Point<int> (1596, 935), juce::Point<int> (2128, 1247) })
    {
        editor->setSize (size.x, size.y);
        for (auto* child : EditorChildren::all (*editor))
        {
            if (! child->isVisible())
                continue;   // a hidden readout takes no room
            const auto bounds = editor->getLocalArea (child, child->getLocalBounds());
            EXPECT_FALSE (bounds.isEmpty()) << child->getName();
            EXPECT_TRUE (editor->getLocalBounds().contains (bounds)) << child->getName() << " at " << size.x;
        }
    }
}

TEST_F (EditorLayoutChildren, FaderValueLabelsShowTheFaderAtLayout)
{
    set (VeltraneParameterIds::inputGain, -96.0f);
    open();
    EXPECT_EQ (label ("inputLevel").getText(), juce::String::fromUTF8 ("-\xe2\x88\x9e dB"));
    bool clicks = true, childClicks = true;
    label ("inputLevel").getInterceptsMouseClicks (clicks, childClicks);
    EXPECT_FALSE (clicks) << "labels leave clicks to the editor";
}

TEST_F (EditorLayoutChildren, ApplyingAUiScaleKeepsThePositionAndClampsTheIndex)
{
    open();
    editor->setTopLeftPosition (30, 40);

    const std::pair<int, juce::Rectangle<int>> cases[] = {
        { 0, { 30, 40, 1064, 624 } }, { 2, { 30, 40, 2128, 1247 } },
        { -4, { 30, 40, 1064, 624 } }, { 5, { 30, 40, 2128, 1247 } }, { 1, { 30, 40, 1596, 935 } },
    };
    for (const auto& [index, bounds] : cases)
    {
        editor->applyUiScaleIndex (index);
        EXPECT_EQ (editor->getBounds(), bounds) << index;
        EXPECT_FLOAT_EQ (uiScale(), (float) bounds.getWidth() / 2128.0f);
    }
}

TEST_F (EditorLayoutChildren, HostSizesAreHeldToTheLimits)
{
    open();
    auto* constrainer = editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 1064);
    EXPECT_EQ (constrainer->getMinimumHeight(), 624);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2128);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1247);
    EXPECT_TRUE (editor->isResizable());
    EXPECT_EQ (editor->resizableCorner, nullptr) << "no corner resizer";
}
