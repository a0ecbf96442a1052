/*
 * Tests five small arcade components one by one: the grid fitter, the focus taker, the score
 * labels, the delayed link opener and the help pages. The fixture supplies an event system for the
 * focus and a canvas for the UI objects; each test builds the rest itself and wires the public
 * fields by hand. Where a component acts on being activated, its object is switched off during the
 * wiring, so that activation finds the fields filled in. The timed parts are driven by short steps
 * placed before and after the moment something is due.
 */
#include "scramble/ArcadeHelpPages.h"
#include "scramble/GridHFitter.h"
#include "scramble/ScorePopupItem.h"
#include "scramble/TRVLoadLevel.h"
#include "scramble/TRVSelectButton.h"

#include "engine/EngineRegistry.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/GameRegistry.h"
#include "platform/UrlOpener.h"
#include "support/EngineFixture.h"

namespace wb::test {
namespace {

using namespace wb::Tarvolin;

// The small parts of the arcade's screens, each on a few objects of its own.
class ScreenPartsTest : public EngineTest {
protected:
    ScreenPartsTest() {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    // With no parent given the button goes straight under the canvas.
    GameObject* ButtonOn(const std::string& name, GameObject* parent) {
        GameObject* object = GameObject::Create(name, parent != nullptr ? parent : canvas);
        object->AddComponent<RectTransform>();
        object->AddComponent<Button>();
        return object;
    }

    EventSystem* events = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(ScreenPartsTest, TheGridsCellsFollowItsWidth) {
    GameObject* grid = GameObject::Create("Grid", canvas);
    grid->AddComponent<RectTransform>()->sizeDelta = {900, 400};
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {100, 80};
    layout->spacing = {30, 10};
    layout->padding.left = 4;
    layout->padding.right = 6;
    grid->AddComponent<GridHFitter>()->colums = 3;
    Step();
    // Each cell loses the whole spacing and both paddings, not a share of them: 900 / 3 = 300,
    // less 30, 4 and 6, is 260. At a width of 600 the same sum gives 160.
    EXPECT_FLOAT_EQ(layout->cellSize.x, 900.0f / 3 - 30 - 4 - 6);
    EXPECT_FLOAT_EQ(layout->cellSize.y, 80) << "the height is kept";
    // The width changes after the first layout, so the fitter has to keep following it and not
    // measure just once.
    grid->GetComponent<RectTransform>()->sizeDelta = {600, 400};
    Step(2);
    EXPECT_FLOAT_EQ(layout->cellSize.x, 600.0f / 3 - 30 - 4 - 6);
}

// The focus the way the player moves: a panel shown after a tap takes it without its ring, after a
// key with it; forced, it comes back whenever nothing has it.
TEST_F(ScreenPartsTest, APanelTakesTheFocusTheWayThePlayerLastMovedIt) {
    GameObject* before = ButtonOn("Before", nullptr);
    GameObject* panel = GameObject::Create("Panel", canvas);
    panel->AddComponent<RectTransform>();
    GameObject* first = ButtonOn("First", panel);
    // The panel is off before the component is added, so its first activation happens below, once
    // the target is set and the focus rests on the other button.
    panel->SetActive(false);
    auto* select = panel->AddComponent<TRVSelectButton>();
    select->selectedButton = first;

    events->SelectByPointer(before);
    panel->SetActive(true);
    EXPECT_EQ(events->currentSelectedGameObject(), first);
    EXPECT_TRUE(events->selectedByPointer()) << "after a tap: no ring";
    // Reverting gives the focus back to the button that had it before the panel was shown.
    select->RevertSelection();
    EXPECT_EQ(events->currentSelectedGameObject(), before);

    panel->SetActive(false);
    events->SetSelectedGameObject(before);
    panel->SetActive(true);
    EXPECT_EQ(events->currentSelectedGameObject(), first);
    EXPECT_FALSE(events->selectedByPointer()) << "after a key: the ring shows";

    // With the focus cleared and the panel still active, a single frame is enough for the forced
    // selection to return.
    select->forceSelect = true;
    events->SetSelectedGameObject(nullptr);
    Step();
    EXPECT_EQ(events->currentSelectedGameObject(), first);
}

TEST_F(ScreenPartsTest, ScoreLabelsBroughtForwardTogetherAppearOneAfterAnother) {
    const auto label = [](const std::string& name) {
        GameObject* object = GameObject::Create(name);
        auto* item = object->AddComponent<ScorePopupItem>();
        item->myTextMesh = object->AddComponent<TextMesh>();
        return item;
    };
    ScorePopupItem* a = label("A");
    ScorePopupItem* b = label("B");
    // This reference turns false once the label is destroyed. The plain pointer cannot tell, so it
    // must not be used after the label has gone.
    const Ref<ScorePopupItem> first(a);
    Step();
    EXPECT_EQ(a->transform().localScale().x, 0) << "hidden until brought forward";
    // The labels share one running delay: the first call gets 0.05 s and the second 0.10 s. At
    // 0.08 s, reached in steps of 0.01 s, only the first has begun to grow.
    a->BringItForward(5);
    b->BringItForward(12);
    EXPECT_EQ(b->myTextMesh->text, "12");
    const float startY = b->transform().position().y;
    StepSeconds(0.08, 0.01);
    EXPECT_GT(a->transform().localScale().x, 0) << "the first zooms in after 0.05 s";
    EXPECT_EQ(b->transform().localScale().x, 0) << "the second 0.05 s later";
    StepSeconds(0.5);
    EXPECT_GT(b->transform().position().y, startY) << "it drifts up";
    StepSeconds(1);
    EXPECT_FALSE(first) << "and goes";
    // The delay is shared by the labels, so without a reset it would carry over to whichever come
    // next.
    ScorePopupItem::ResetDelay();
    EXPECT_EQ(ScorePopupItem::delay.get(), 0);
}

TEST_F(ScreenPartsTest, TheLoaderWaitsItsDelayThenOpensTheLink) {
    // Ownership moves to UrlOpener, so a plain pointer is kept for reading what was opened. It is
    // good only while that opener is installed, up to the Set at the end.
    auto opener = std::make_unique<RecordingUrlOpener>();
    RecordingUrlOpener* links = opener.get();
    UrlOpener::Set(std::move(opener));
    GameObject* target = GameObject::Create("GameController");
    target->SetTag("GameController");
    auto* loader = GameObject::Create("Loader")->AddComponent<TRVLoadLevel>();
    loader->loadDelay = 0.5f;
    loader->urlName = "https://example.invalid/more-games";
    // Starts with the game clock stopped, as in a paused game. The delay runs on that clock, so
    // LoadURL has to start it again or the link would never open.
    Time::SetTimeScale(0);
    loader->LoadURL();
    EXPECT_EQ(Time::timeScale(), 1) << "the clock runs again for the delay";
    // 0.4 s is short of the 0.5 s delay and 0.6 s is past it, so the link must open between the
    // two checks, and once only.
    StepSeconds(0.4);
    EXPECT_TRUE(links->opened().empty());
    StepSeconds(0.2);
    EXPECT_EQ(links->opened(), (std::vector<std::string>{"https://example.invalid/more-games"}));
    EXPECT_EQ(loader->gameController.get(), target) << "found by its tag";
    UrlOpener::Set(nullptr);
}

TEST_F(ScreenPartsTest, HelpPagesTurnOneAtATimeAndTheFocusNeverRestsOnADeadButton) {
    GameObject* root = GameObject::Create("Help", canvas);
    root->AddComponent<RectTransform>();
    root->SetActive(false);
    auto* help = root->AddComponent<ArcadeHelpPages>();
    for (int i = 0; i < 3; ++i)
        help->pages.emplace_back(GameObject::Create("Page" + std::to_string(i), root));
    help->pageText = GameObject::Create("PageNumber", root);
    help->pageText->AddComponent<Text>();
    help->previousButton = ButtonOn("Previous", root);
    help->nextButton = ButtonOn("Next", root);
    help->doneButton = ButtonOn("Done", root);
    root->SetActive(true);
    // Joins the names of the active pages, so two pages shown at once would give "Page0Page1" and
    // fail the comparison.
    const auto shown = [&] {
        std::string on;
        for (const auto& page : help->pages)
            on += page->activeSelf() ? page->name() : "";
        return on;
    };
    const auto usable = [](const Ref<GameObject>& b) { return b->GetComponent<Button>()->interactable; };

    EXPECT_EQ(shown(), "Page0");
    EXPECT_EQ(GetLabel(help->pageText.get()), "1 / 3");
    EXPECT_FALSE(usable(help->previousButton));
    events->SetSelectedGameObject(help->nextButton.get());
    // Three presses on three pages: the first two lead to the last page, the third must change
    // nothing and neither wrap round nor run past the end.
    help->ShowNextPage();
    help->ShowNextPage();
    help->ShowNextPage();
    EXPECT_EQ(shown(), "Page2");
    EXPECT_EQ(GetLabel(help->pageText.get()), "3 / 3");
    EXPECT_FALSE(usable(help->nextButton));
    EXPECT_TRUE(usable(help->previousButton));
    // The focus was on Next, which is switched off on the last page; a player with keys would be
    // stuck there, so it moves to Done.
    EXPECT_EQ(events->currentSelectedGameObject(), help->doneButton.get()) << "off the dead button";

    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(shown(), "Page0") << "it opens on the first page again";
}

} // namespace
} // namespace wb::test
