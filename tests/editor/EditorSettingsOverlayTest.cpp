/*
 * Tests the settings overlay. It is created on the first settings click, covers the whole editor,
 * sits on top and shows current values each time it opens. It follows theme and size changes, and
 * writes VU choices as one host gesture per parameter. It closes on a second settings click, an
 * outside press, its X or a factory reset, and opening it closes an open selector list. Presses go
 * through pressOnCard, which converts card units to overlay pixels.
 */
#include "EditorFixture.h"
#include "EditorMouse.h"
#include "GestureRecorder.h"

#include "processor/parameters/VeltraneParameterIds.h"

namespace ids = VeltraneParameterIds;

namespace
{
class EditorSettingsOverlay : public EditorFixture
{
protected:
    // Reads the parameter's raw value in its own units, not the normalised 0 to 1 value.
    float raw (const char* id) { return processor.parameters.getRawParameterValue (id)->load(); }

    void clickSettings() { EditorMouse::click (button ("settingsMenu")); }

    bool overlayShowing() { return overlay() != nullptr && overlay()->isVisible(); }

    // Presses the open overlay at a point given in card units: the card is 1125 x 940 units of
    // editor width / 2048, centred in the editor.
    void pressOnCard (float x, float y)
    {
        auto& card = *overlay();
        // At an editor width of 1064, u is about 0.5195. The card is then about 584.5 pixels wide
        // and its left edge sits near 239.8, so card x 0 lands there.
        const auto u = (float) card.getWidth() / 2048.0f;
        const auto left = ((float) card.getWidth() - 1125.0f * u) / 2.0f;
        const auto top = ((float) card.getHeight() - 940.0f * u) / 2.0f;
        EditorMouse::pressAt (card, left + x * u, top + y * u);
    }
};

// Centres of the two fields and of row i of the list unfolded above a field (rows of 62 units).
constexpr float vuReferenceFieldX = 628.0f + 104.5f;
constexpr float vuSpeedFieldX = 854.0f + 104.5f;
constexpr float fieldY = 342.0f + 31.0f;
// The list unfolds upward, with its last row ending at the field's top, 342. For example,
// listRowY(5, 1) is 342 - 310 + 62 + 31 = 125, and listRowY(3, 0) is 187.
constexpr float listRowY (int rows, int i) { return 342.0f - 62.0f * (float) rows + 62.0f * (float) i + 31.0f; }
} // namespace

TEST_F (EditorSettingsOverlay, OpensOverTheWholeEditorWithCurrentValues)
{
    setStateProperty ("veltraneUiScaleIndex", 0);
    // Each raw value is chosen to match the list index that the card must show after opening.
    set (ids::inputVuReference, 1.0f);
    set (ids::vuSpeed, 0.0f);
    set (ids::driveOversampling, 2.0f);
    open();
    editor->chooseSeriesTheme (4);

    EXPECT_EQ (overlay(), nullptr) << "created on first use";
    clickSettings();

    ASSERT_TRUE (overlayShowing());
    auto& card = *overlay();
    EXPECT_EQ (card.getComponentID(), "settingsOverlay");
    EXPECT_EQ (card.getBounds(), editor->getLocalBounds());
    EXPECT_EQ (card.getUiScaleIndex(), 0);
    EXPECT_EQ (card.getVuReferenceIndex(), 1);
    EXPECT_EQ (card.getVuSpeedIndex(), 0);
    EXPECT_EQ (card.getOversamplingIndex(), 2);
    EXPECT_EQ (card.getThemeIndex(), 4);
    // Must be the last child, so that it paints over every other part of the editor.
    EXPECT_EQ (editor->getIndexOfChildComponent (&card), editor->getNumChildComponents() - 1) << "on top";

    editor->chooseSeriesTheme (2);
    EXPECT_EQ (card.getThemeIndex(), 2) << "a theme change reaches the open panel";

    // A second settings click only hides the card. The same object must come back next time.
    clickSettings();
    EXPECT_FALSE (overlayShowing());
    EXPECT_EQ (overlay(), &card) << "kept for the next time";
}

TEST_F (EditorSettingsOverlay, ReopeningShowsValuesChangedByTheHostMeanwhile)
{
    open();
    clickSettings();
    EXPECT_EQ (overlay()->getVuSpeedIndex(), 2);
    // Negative card units fall above and to the left of the card.
    pressOnCard (-50.0f, -50.0f);   // outside the card
    ASSERT_FALSE (overlayShowing());

    // Changed while the overlay is closed. Reopening must read the new values rather than keep the
    // old ones.
    set (ids::vuSpeed, 1.0f);
    setStateProperty ("veltraneUiScaleIndex", 2);
    clickSettings();
    EXPECT_EQ (overlay()->getVuSpeedIndex(), 1);
    EXPECT_EQ (overlay()->getUiScaleIndex(), 2);
}

TEST_F (EditorSettingsOverlay, SizeChoiceResizesTheEditorAndTheOverlayFollows)
{
    setStateProperty ("veltraneUiScaleIndex", 0);
    open();
    clickSettings();
    ASSERT_EQ (overlay()->getWidth(), 1064);

    // The right quarter of the size tray (26, 164, 1073, 80).
    pressOnCard (26.0f + 1073.0f * 0.875f, 204.0f);

    EXPECT_EQ (editor->getWidth(), 2128);
    EXPECT_EQ (editor->getHeight(), 1247);
    // The choice must also be stored in the state. The overlay stays open and resizes to match the
    // editor.
    EXPECT_EQ ((int) processor.parameters.state.getProperty ("veltraneUiScaleIndex"), 2);
    EXPECT_TRUE (overlayShowing());
    EXPECT_EQ (overlay()->getBounds(), editor->getLocalBounds());
    EXPECT_EQ (overlay()->getUiScaleIndex(), 2);
}

TEST_F (EditorSettingsOverlay, VuChoicesWriteTheirParametersOneGestureEach)
{
    open();
    clickSettings();
    GestureRecorder host (processor);

    pressOnCard (vuReferenceFieldX, fieldY);
    ASSERT_TRUE (overlay()->isVuReferenceListOpen());
    pressOnCard (vuReferenceFieldX, listRowY (5, 1));

    // The "-6 dB" row sets both input and output references, one gesture each. The speed choice
    // adds a third gesture.
    EXPECT_FLOAT_EQ (raw (ids::inputVuReference), 1.0f) << "-6 dB";
    EXPECT_FLOAT_EQ (raw (ids::outputVuReference), 1.0f);
    EXPECT_FALSE (overlay()->isVuReferenceListOpen());
    EXPECT_EQ (host.gestureCount(), 2);

    pressOnCard (vuSpeedFieldX, fieldY);
    pressOnCard (vuSpeedFieldX, listRowY (3, 0));
    EXPECT_FLOAT_EQ (raw (ids::vuSpeed), 0.0f) << "SLOW";
    EXPECT_EQ (host.gestureCount(), 3);
    EXPECT_TRUE (host.everyWriteIsOneGesture());
    EXPECT_FLOAT_EQ (raw (ids::driveOversampling), 0.0f) << "the panel never changes oversampling";
}

TEST_F (EditorSettingsOverlay, ClicksOnTheCardKeepItOpenAndOutsideCloseIt)
{
    open();
    clickSettings();

    // The card is 1125 units wide. x 1063 is near its right edge, and x 1200 lies outside it on
    // the dimmed editor.
    pressOnCard (600.0f, 130.0f);   // an empty part of the card
    EXPECT_TRUE (overlayShowing());

    pressOnCard (1063.0f, 34.0f);   // the close "X"
    EXPECT_FALSE (overlayShowing());

    clickSettings();
    pressOnCard (1200.0f, 470.0f);   // the dimmed editor right of the card
    EXPECT_FALSE (overlayShowing());
}

TEST_F (EditorSettingsOverlay, OpeningClosesAListAndAResetClosesThePanel)
{
    open();
    // A mouse up on the logo opens the selector. Opening settings must close it and clear its
    // name.
    logo().mouseUp (EditorMouse::eventAt (logo(), { 5, 5 }, 100));
    ASSERT_TRUE (selectorShowing());

    clickSettings();
    EXPECT_FALSE (selectorShowing());
    EXPECT_TRUE (selectorName().isEmpty());
    ASSERT_TRUE (overlayShowing());

    editor->resetFactoryDefaults();
    EXPECT_FALSE (overlayShowing());
}
