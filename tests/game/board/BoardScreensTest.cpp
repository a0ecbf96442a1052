/*
 * Plays through the board scene's screens, from the loading panel to the lists, the board, the
 * next-level panel and the demonstration, and checks which screens are up after each step. Open
 * sets MakeScreens as the hook that Build runs before the scene starts, then waits until the title
 * shows. From there OpenCategory and PlayLevel go through the same click handlers a player
 * reaches, and SolveBoard finds the words by dragging. Slides and panels take time and refuse or
 * delay other moves meanwhile, so the waits between the steps are part of each test.
 */
#include "game/board/BoardFixture.h"

#include "board/BoardFocus.h"
#include "board/CategoryListItem.h"
#include "board/LevelListItem.h"
#include "board/ScreenUIManager.h"
#include "board/WordTutorialController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "screens/ConfirmDialog.h"
#include "screens/LoadingScreenController.h"
#include "screens/UIEvents.h"
#include "support/ErrorWatch.h"

namespace wb::test {
namespace {

// The board scene's screens made in code: a canvas with one panel per screen id, the shipped list
// entries, the texts the board and next-level panels show, a back button on the board panel, an event
// system and the shipped dialog hub. Panels slide in 100 ms.
class BoardScreensTest : public BoardTest {
protected:
    void Open(std::vector<CategoryInfo> categories) {
        // Set before Build, which calls it between making the board objects and starting them.
        // MakeScreens needs both: the board, grid and manager must exist, and the manager must not
        // have started without its screens.
        beforeStart = [this] { MakeScreens(); };
        Build(std::move(categories));
        // A little longer than the loading panel stays up. Tests that use Open therefore begin on
        // the title, with no slide running.
        StepSeconds(ScreenUIManager::LOADING_SECONDS + 0.1);
        ASSERT_TRUE(Shown("title"));
    }

    void MakeScreens() {
        events = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        SceneManager::Instantiate("prefabs/dialogs/UIEvents");
        GameObject* hud = GameObject::Create("Hud");
        hud->AddComponent<Canvas>();
        hud->AddComponent<RectTransform>();
        ui = GameObject::Create("Screens")->AddComponent<ScreenUIManager>();
        ui->screenTransitionSpeed = 100;
        ui->gameBoard = board;
        for (const char* id : {"loading_screen", "title", "options", "category_list", "level_list", "board",
                               "next_level", "tutorial_popup", "game_over"}) {
            ScreenUIManager::Screen screen;
            screen.id = id;
            screen.screenRect = Stretched(id, hud);
            if (screen.id == "board") {
                // The board and the grid are world objects and not children of the panel, so the
                // screen has to name them to have them shown, slid and put away with it. The decor
                // is the reverse: it is away while this screen shows.
                screen.worldObjects = {board->gameObject(), grid->gameObject()};
                screen.hiddenObjects = {decor};
            }
            ui->screens.push_back(screen);
        }
        GameObject* categories = Panel("category_list");
        // The list contents are laid inside their panels, so they can be made only after the loop
        // above has listed the screens that Panel looks up.
        ui->categoryListContent = Stretched("Items", categories);
        ui->categoryListContent->gameObject()->AddComponent<VerticalLayoutGroup>();
        ui->levelListContent = Stretched("Items", Panel("level_list"));
        ui->categoryListItemPrefab = Resources::LoadPrefab("prefabs/BoardCategoryItem");
        ui->levelListItemPrefab = Resources::LoadPrefab("prefabs/BoardLevelItem");
        GameObject* boardPanel = Panel("board");
        ui->categoryTitleText = Label("CategoryTitle", boardPanel);
        ui->levelTitleText = Label("LevelTitle", boardPanel);
        ui->gameWordText = Label("WordText", boardPanel);
        ui->gameHintText = Label("HintText", boardPanel);
        ui->gameHintButtonText = Label("HintCount", boardPanel);
        RectTransform* back = Stretched("BackButton", boardPanel);
        // Both anchors on one point undo the stretching, so sizeDelta now gives a real size of 80
        // by 80. At 0.95 of the height the button lies near the top edge, where the Up key is
        // expected to find it from the board.
        back->anchorMin = back->anchorMax = Vec2(0.1f, 0.95f);
        back->sizeDelta = Vec2(80, 80);
        back->gameObject()->AddComponent<Image>();
        backButton = back->gameObject()->AddComponent<Button>();
        RectTransform* focusRect = Stretched("BoardFocus", boardPanel);
        focus = focusRect->gameObject()->AddComponent<BoardFocus>();
        focus->gameBoard = board;
        // The board does not read the keys itself here; they come to it by way of BoardFocus,
        // which is why that object is the screen's first selection.
        board->readsKeys = false;
        ui->GetScreen("board")->firstSelected = focus->gameObject();
        GameObject* next = Panel("next_level");
        ui->nextLevelScreen = next;
        ui->categoryText = Label("Category", next);
        ui->levelText = Label("Level", next);
        ui->plueOneHintText = Label("PlusOneHint", next);
        // The link from the manager to its screens comes last, once the screens, lists and texts
        // are complete.
        manager->screenUIManager = ui;
    }

    // Anchors on the parent's opposite corners with no extra size make the rectangle fill its
    // parent. Callers that want another shape overwrite these values afterwards.
    RectTransform* Stretched(const std::string& name, GameObject* parent) {
        auto* rect = GameObject::Create(name, parent)->AddComponent<RectTransform>();
        rect->anchorMin = Vec2(0, 0);
        rect->anchorMax = Vec2(1, 1);
        rect->sizeDelta = Vec2(0, 0);
        return rect;
    }
    Text* Label(const std::string& name, GameObject* parent) {
        return Stretched(name, parent)->gameObject()->AddComponent<Text>();
    }
    // Looks the panel up by screen id, so it works only for the ids MakeScreens has put into the
    // list.
    GameObject* Panel(const std::string& id) { return ui->GetScreen(id)->screenRect->gameObject(); }

    bool Shown(const std::string& id) { return ui->IsShown(id); }
    // The screens shown, in the order they were listed.
    std::vector<std::string> ShownScreens() {
        std::vector<std::string> ids;
        for (const auto& screen : ui->screens) {
            if (ui->IsShown(screen.id))
                ids.push_back(screen.id);
        }
        return ids;
    }
    // Twice the 100 ms of a slide, so the slide is over and the next transition is accepted.
    void Slid() { StepSeconds(0.2); }
    // Down and up each get a frame of their own, so two calls in a row count as two separate
    // presses and not as one held key.
    void Key(KeyCode key) {
        Input::State().InjectKey(key, true);
        Step();
        Input::State().InjectKey(key, false);
        Step();
    }

    // The entries the category list shows, in order.
    std::vector<std::string> Listed() const {
        std::vector<std::string> names;
        for (GameObject* child : ui->categoryListContent->gameObject()->children()) {
            // Entries that are made but not in use stay in the list as inactive children. Counting
            // them would report the hidden last category as listed.
            if (child->activeSelf())
                names.push_back(child->GetComponent<CategoryListItem>()->categoryName);
        }
        return names;
    }
    std::vector<LevelListItem*> LevelEntries() const {
        std::vector<LevelListItem*> entries;
        for (GameObject* child : ui->levelListContent->gameObject()->children()) {
            // A category with fewer levels than there are entries leaves the rest inactive, so
            // only the active ones stand for levels.
            if (child->activeSelf())
                entries.push_back(child->GetComponent<LevelListItem>());
        }
        return entries;
    }
    void OpenCategory(const std::string& name) {
        ui->OnPlayButtonClicked();
        // Play shows the loading panel before the category list, so this wait is longer than the
        // one for a plain slide.
        StepSeconds(0.6);
        ASSERT_TRUE(Shown("category_list"));
        // The map also holds the last category, which is never shown in the list. A test with a
        // single category can therefore still open it here.
        ui->categoryListItems.at(name)->OnClick();
        Slid();
        ASSERT_TRUE(Shown("level_list"));
    }
    // The level's board; the demonstration offered on a first level is turned down.
    void PlayLevel(const std::string& category, int number) {
        OpenCategory(category);
        // Level numbers count from 1 and entries from 0: number 2 clicks entry 1, which starts the
        // level with index 1.
        LevelEntries().at(static_cast<size_t>(number - 1))->OnClick();
        Slid();
        ASSERT_TRUE(Shown("board"));
        // Done before any input, since the offer lies over the board. Turned down here, it leaves
        // no visible dialog, and the wait then covers its closing movement.
        UIEvents::instance.get()->HideDemoPromptDialog();
        ASSERT_EQ(UIEvents::VisibleDialogCount(), 0);
        StepSeconds(0.6); // the dialog's way out
    }
    // Finds every word of the board in play by dragging over its letters in board order.
    void SolveBoard() {
        // A copy, because finding the last word can start the next level, which replaces the
        // board's own list while this loop is still going.
        const std::vector<std::string> words = board->currentWords;
        for (const std::string& word : words) {
            std::vector<int> cells;
            for (char letter : word) {
                GameTile* tile = board->FindTileContainingLetter(static_cast<char16_t>(letter));
                ASSERT_NE(tile, nullptr) << word;
                // Selecting each letter as it is found builds a trial chain. It is cleared again
                // below, and the same cells are then dragged with the pointer, so that the word is
                // found by input as in play. On "catdog..." the word cat gives the cells 0, 1, 2.
                board->AddSelectedLetter(tile);
                cells.push_back(tile->TileIndex());
            }
            board->UnselectAllTiles(false);
            Drag(cells);
            // The found word has to land before the next word is looked up, as the tiles of the
            // board change with it.
            Land();
        }
    }

    EventSystem* events = nullptr;
    ScreenUIManager* ui = nullptr;
    BoardFocus* focus = nullptr;
    // Created together with the fixture, before SetUp and Build, so MakeScreens can already put it
    // among the board screen's hidden objects.
    GameObject* decor = GameObject::Create("Decor"); // the background's props, put away behind the board
    Button* backButton = nullptr;
};

TEST_F(BoardScreensTest, TheSceneOpensOnTheLoadingPanelThenTheTitle) {
    // Does by hand what Open does, but without its wait, because this test has to look at the
    // loading panel itself.
    beforeStart = [this] { MakeScreens(); };
    Build({Category("Animals", 1)});
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"loading_screen"}));
    EXPECT_FALSE(ui->Transition("loading_screen", "title", false)) << "nothing slides meanwhile";
    // Pressed too early, while the loading panel is still up. It must be forgotten and not kept
    // for later, so the title still follows.
    ui->OnPlayButtonClicked();
    StepSeconds(ScreenUIManager::LOADING_SECONDS + 0.5);
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"title"})) << "Play works from the title only";

    // Play twice in a row: the category list comes once, after the loading panel.
    ui->OnPlayButtonClicked();
    ui->OnPlayButtonClicked();
    StepSeconds(0.1);
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"loading_screen"}));
    StepSeconds(1);
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"category_list"}));
    EXPECT_EQ(ui->numberOfTimesCategoryScreenHasBeenShown, 1);
}

TEST_F(BoardScreensTest, CategoriesAreListedByOrderAndTheLastIsNotListed) {
    // Zoo and Farm share order 0 and keep the order they were given in. Challenge comes second in
    // the input, but its order 2 sorts it to the end, and that place decides that it is hidden.
    Open({Category("Zoo", 1, 0), Category("Challenge", 1, 2), Category("Farm", 1, 0)});
    EXPECT_EQ(Listed(), (std::vector<std::string>{"Zoo", "Farm"}));
    ASSERT_EQ(ui->categoryListItems.count("Challenge"), 1u) << "made, but not shown";
    EXPECT_FALSE(ui->categoryListItems.at("Challenge")->gameObject()->activeSelf());
    EXPECT_EQ(ui->sortedCategoryNames, (std::vector<std::string>{"Zoo", "Farm", "Challenge"}));
    EXPECT_EQ(ui->categoryListItems.at("Zoo")->infoText->text, "0.00%");
}

TEST_F(BoardScreensTest, LevelEntriesFollowTheFirstCategorysLevelCount) {
    // Hidden has the highest order and takes the unlisted last place, which leaves the other three
    // categories in the list.
    Open({Category("First", 3), Category("Big", 12), Category("Small", 2), Category("Hidden", 1, 5)});
    EXPECT_EQ(ui->levelListItems.size(), 3u);
    OpenCategory("Big");
    EXPECT_EQ(LevelEntries().size(), 3u) << "no more entries than the first category has levels";
    ui->OnLevelScreenBackButtonClicked();
    Slid();
    // Small has two levels for three entries, so the third entry, still in use for Big a moment
    // ago, has to be switched off.
    ui->categoryListItems.at("Small")->OnClick();
    Slid();
    const std::vector<LevelListItem*> small = LevelEntries();
    ASSERT_EQ(small.size(), 2u);
    EXPECT_EQ(small[1]->levelNumber, 2);
    EXPECT_EQ(small[1]->categoryName, "Small");
    EXPECT_EQ(small[1]->levelNumberText->text, "2");
}

TEST_F(BoardScreensTest, ALevelEntryStartsThatLevelsWordBoard) {
    // A board's id is the category's name and the level's index. Level 2 has index 1 and therefore
    // reads Animals_1.
    WriteBoard("Animals_1", {"cat", "dog"}, "catdog...");
    Open({Category("Animals", 3)});
    PlayLevel("Animals", 2);
    ASSERT_NE(manager->activeLevel, nullptr);
    EXPECT_EQ(manager->activeLevel->index, 1);
    EXPECT_EQ(board->currentWords, (std::vector<std::string>{"cat", "dog"}));
    EXPECT_EQ(ui->levelTitleText->text, "Level 2");
    EXPECT_EQ(ui->categoryTitleText->text, "Animals");
    EXPECT_EQ(ui->gameHintText->text, "Animals hint 1");
    EXPECT_EQ(ui->gameHintButtonText->text, "3");
    EXPECT_TRUE(board->gameObject()->activeSelf());
    EXPECT_NEAR(board->transform().localPosition().x, 0, 1e-4) << "slid in to rest";

    // Two separate taps extend one selection just as a drag does. Cells 0 and 1 hold c and a.
    Tap(0);
    Tap(1);
    EXPECT_EQ(ui->gameWordText->text, "CA") << "the selection shows in upper case";
}

TEST_F(BoardScreensTest, TheBackKeyGoesOneScreenBackAtATime) {
    WriteBoard("Animals_0", {"cat", "dog"}, "catdog...");
    Open({Category("Animals", 1)});
    PlayLevel("Animals", 1);
    EXPECT_FALSE(decor->activeSelf()) << "nothing of the background's props behind the board";
    // The way back from the board leads to the category list and passes over the level list the
    // board was opened from.
    Key(KeyCode::Escape);
    Slid();
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"category_list"}));
    EXPECT_FALSE(board->gameObject()->activeSelf()) << "the board slides away with its screen";
    EXPECT_TRUE(decor->activeSelf()) << "the props come back with the list";

    Key(KeyCode::Escape);
    Key(KeyCode::Escape); // while the first slide runs: refused, not a second step
    Slid();
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"title"}));
    // The dialog is kept in a variable because its visibility is read three times: before the
    // question, while it is asked, and after the answer.
    const auto* exit = UIEvents::instance.get()->exitConfirmDialog->GetComponent<ConfirmDialog>();
    EXPECT_FALSE(exit->isVisible) << "the title only, no question yet";
    Key(KeyCode::Escape);
    EXPECT_TRUE(exit->isVisible) << "a second back after the slide asks whether to leave";
    Key(KeyCode::Escape); // the dialog's own back key answers no; the title stays
    // Waits until ANSWER_BLOCK_SECONDS have passed, so that the check covers the state after the
    // answer and the options button is pressed only then.
    StepSeconds(UIEvents::ANSWER_BLOCK_SECONDS + 0.1);
    EXPECT_FALSE(exit->isVisible);
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"title"}));

    ui->OnOptionsButtonClicked();
    Slid();
    EXPECT_EQ(ui->beforeOptionsScreenId, "title");
    Key(KeyCode::Escape);
    Slid();
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"title"})) << "options go back where they came from";

    // The panels reached from the title go back to it with the key as with their buttons.
    ui->OnHelpButtonClicked();
    Slid();
    Key(KeyCode::Escape);
    Slid();
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"title"})) << "from how to play";
    // The all-done panel is opened directly, since this test finishes no board. What matters is
    // only the way back from it.
    ASSERT_TRUE(ui->Transition("title", "game_over", true));
    Slid();
    Key(KeyCode::Escape);
    Slid();
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"title"})) << "from the all-done panel";

    Key(KeyCode::Home);
    // Checks the name handed to the loading screen, and not that the other scene has loaded.
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "TitleScene");
}

TEST_F(BoardScreensTest, OneSlideAtATimeAndUnknownScreensMoveNothing) {
    Open({Category("Animals", 1)});
    EXPECT_TRUE(ui->Transition("title", "options", true));
    // Only the return value tells the caller that the slide was refused. The screens afterwards
    // must match the first request alone, without the second being made up later.
    EXPECT_FALSE(ui->Transition("options", "title", false)) << "refused while the first slide runs";
    Slid();
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"options"}));
    EXPECT_NEAR(ui->GetScreen("options")->screenRect->anchoredPosition.x, 0, 1e-3);

    // Announced before the call that logs it, because this error is part of the behaviour being
    // tested.
    ExpectError("One of the screen ids doesnt exist");
    EXPECT_FALSE(ui->Transition("options", "nowhere", true));
    EXPECT_EQ(CountLog(LogLevel::Error, "One of the screen ids doesnt exist"), 1);
    // A request that fails must not leave this flag set, or every later slide would be refused as
    // if one were still running.
    EXPECT_FALSE(ui->transitioning);
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"options"}));
}

TEST_F(BoardScreensTest, FinishingACategoryGivesAHintThatTheNextBoardKeeps) {
    WriteBoard("Pets_0", {"cat", "dog"}, "catdog...");
    WriteBoard("Pets_1", {"rat", "emu"}, "ratemu...");
    WriteBoard("Farm_0", {"pig", "hen"}, "pighen...");
    Open({Category("Pets", 2), Category("Farm", 1), Category("Hidden", 1, 9)});
    PlayLevel("Pets", 1);
    SolveBoard();
    EXPECT_TRUE(ui->nextLevelScreen->activeSelf());
    EXPECT_EQ(ui->levelText->text, "Level 1");
    EXPECT_FALSE(ui->plueOneHintText->gameObject()->activeSelf()) << "one level of the category is left";
    // Longer than the next-level panel stays up, so the check sees what it leaves behind.
    StepSeconds(2.5);
    EXPECT_FALSE(ui->nextLevelScreen->activeSelf());
    ASSERT_NE(manager->activeLevel, nullptr);
    EXPECT_EQ(manager->activeLevel->index, 1) << "the category's next level started behind the panel";
    // One finished level out of two: 1 / 2 gives 50.00%.
    EXPECT_EQ(ui->categoryListItems.at("Pets")->infoText->text, "50.00%");

    SolveBoard();
    EXPECT_TRUE(ui->plueOneHintText->gameObject()->activeSelf());
    // The 3 starting hints and 1 for the finished category. The board started next must not set
    // the count back to 3.
    EXPECT_EQ(manager->currentHints, 4);
    StepSeconds(2.5);
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"category_list"}));
    EXPECT_TRUE(ui->categoryListItems.at("Pets")->completed);

    ui->categoryListItems.at("Farm")->OnClick();
    Slid();
    LevelEntries().front()->OnClick();
    Slid();
    EXPECT_EQ(manager->currentHints, 4) << "the category's hint is not lost to the next board";
    EXPECT_EQ(ui->gameHintButtonText->text, "4");
    // The extra hint belongs to the first board after the finished category. Starting that board
    // again gives the plain 3 starting hints.
    manager->RestartBoard();
    EXPECT_EQ(manager->currentHints, 3) << "given once";
}

// A completion announced again while the next-level panel is up starts the panel over: the next
// board starts once, behind the panel's last showing, and is not started again under the player.
TEST_F(BoardScreensTest, ACompletionDuringTheNextLevelPanelStartsTheNextBoardOnce) {
    WriteBoard("Pets_0", {"cat", "dog"}, "catdog...");
    WriteBoard("Pets_1", {"rat", "emu"}, "ratemu...");
    WriteBoard("Pets_2", {"owl", "yak"}, "owlyak...");
    Open({Category("Pets", 3), Category("Hidden", 1, 9)});
    PlayLevel("Pets", 1);
    SolveBoard();
    ASSERT_TRUE(ui->nextLevelScreen->activeSelf());
    StepSeconds(0.3);
    // Announces the completion a second time, 0.3 s into the panel's showing, while the next board
    // from the first announcement has not yet been followed to its end.
    ui->BoardCompleted("Pets", 1, nullptr, 3, 1);
    std::vector<const BoardState*> started;
    // Looks at the active board after every frame and notes it only when it differs from the last
    // one noted. The first entry is the finished board and each start adds one, so a next board
    // started twice would make three entries.
    for (int frame = 0; frame < 150; ++frame) {
        Step();
        if (started.empty() || started.back() != manager->activeBoardState.get())
            started.push_back(manager->activeBoardState.get());
    }
    EXPECT_EQ(started.size(), 2u) << "the completed board, then its next one";
    EXPECT_FALSE(ui->nextLevelScreen->activeSelf());
    ASSERT_NE(manager->activeLevel, nullptr);
    EXPECT_EQ(manager->activeLevel->index, 1);
}

// The next level's board file is damaged: the panel ends on the category list, not on the finished
// board with nothing left to find.
TEST_F(BoardScreensTest, ANextBoardThatCannotBeReadLeadsBackToTheCategoryList) {
    // Two messages belong to the one failed load: one names the board id that could not be loaded,
    // the other the damaged file.
    ExpectError("Could not load WordBoard with the boardId: Pets_1");
    ExpectError("the board file \"boards/Pets_1\" is damaged");
    WriteBoard("Pets_0", {"cat", "dog"}, "catdog...");
    // Written as raw text, since BoardText would make a whole board. The header gives a side of 3,
    // which calls for nine cells, but only three follow.
    WriteBoard("Pets_1", "Pets_1,3,cat,11c11a11t");
    Open({Category("Pets", 2), Category("Farm", 1), Category("Hidden", 1, 9)});
    PlayLevel("Pets", 1);
    SolveBoard();
    ASSERT_TRUE(ui->nextLevelScreen->activeSelf());
    StepSeconds(2.5);
    EXPECT_EQ(ShownScreens(), (std::vector<std::string>{"category_list"}));
}

TEST_F(BoardScreensTest, TheDemonstrationPicksTheFirstFittingLetterInBoardOrder) {
    // a b c / b a d / e f g: the word "aba" could go 0-1-4, 0-3-4 or 4-1-0 ...
    WriteBoard("Pets_0", {"aba", "cdgfe"}, "abcbadefg");
    Open({Category("Pets", 1)});
    PlayLevel("Pets", 1);
    GameObject* hand = GameObject::Create("Hand");
    GameObject* bubble = GameObject::Create("Bubble");
    auto* demo = GameObject::Create("Tutorial")->AddComponent<WordTutorialController>();
    demo->handCursor = hand;
    demo->bubble = bubble;
    demo->bubbleText = Label("BubbleText", Panel("board"));
    // Lets the controller start before the demonstration is asked for; its bubble is hidden from
    // then on.
    Step();
    EXPECT_FALSE(bubble->activeSelf());

    manager->StartDemo();
    EXPECT_TRUE(WordTutorialController::isPlaying.get());
    EXPECT_EQ(demo->bubbleText->text, "Swipe letters to form a word");
    // Three letters at a second each take 3 s. The extra 0.2 s puts the check after the last
    // letter, while the chain is still selected.
    StepSeconds(3.2); // a second a letter
    EXPECT_EQ(Chain(), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(demo->bubbleText->text, "You can connect letters in any direction");
    EXPECT_NEAR(hand->transform().position().x, CentreOf(4).x, 1e-3);
    StepSeconds(2.1);
    EXPECT_EQ(demo->bubbleText->text, "Now find the next word");
    // The found marks follow the order of the board's words, so entry 0 is "aba".
    EXPECT_TRUE(manager->activeBoardState->foundWords[0]) << "the swipe found the word for the player";
    EXPECT_FALSE(hand->activeSelf());
    StepSeconds(2.1);
    EXPECT_FALSE(WordTutorialController::isPlaying.get());
    EXPECT_FALSE(bubble->activeSelf());
    EXPECT_FALSE(board->isPlayingDemo);

    // A touch on the letters ends it at once; so does leaving the board.
    manager->StartDemo();
    StepSeconds(1.2);
    // Cell 2 is not on the path 0, 1, 4 of the demonstration. The chain must still be empty
    // afterwards, so the touch neither keeps the shown letters nor selects its own.
    Tap(2);
    EXPECT_FALSE(WordTutorialController::isPlaying.get());
    EXPECT_TRUE(Chain().empty());
    manager->StartDemo();
    // MakeScreens sets no tutorial, so the controller is handed over here, before the back button
    // is used to leave the board during a demonstration.
    ui->tutorial = demo;
    ui->OnGameScreenBackButtonClicked();
    EXPECT_FALSE(WordTutorialController::isPlaying.get());
    EXPECT_FALSE(hand->activeSelf());
}

TEST_F(BoardScreensTest, ArrowsWalkTheLettersAndLeaveTheBoardForTheButtons) {
    // Words along the top row and down the second column.
    WriteBoard("Pets_0", {"abc", "bfjn"}, "abcdefghijklmnop");
    Open({Category("Pets", 1)});
    PlayLevel("Pets", 1);
    ASSERT_EQ(events->currentSelectedGameObject(), focus->gameObject())
        << "the board screen starts on the board";
    // The first arrow only brings up the cursor, on cell 0. It does not yet move to the right.
    Key(KeyCode::RightArrow);
    EXPECT_EQ(board->cursorIndex, 0);
    // Return takes the letter under the cursor and the arrow moves on: a, then b, which leaves the
    // cursor on c for the two presses that follow.
    for (int i = 0; i < 2; ++i) {
        Key(KeyCode::Return);
        Key(KeyCode::RightArrow);
    }
    Key(KeyCode::Return);
    Key(KeyCode::Return);
    ASSERT_TRUE(manager->activeBoardState != nullptr);
    EXPECT_TRUE(manager->activeBoardState->foundWords[0]) << "a b c, then Return again on c";

    // Up from the top row: no letter that way, so the keys go to the button above.
    Key(KeyCode::DownArrow);
    Key(KeyCode::UpArrow);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(events->currentSelectedGameObject(), backButton->gameObject());
    // The cursor object may not exist at all, so it is tested first. Either way, no cursor may
    // show while a button has the selection.
    EXPECT_FALSE(board->keyboardCursor && board->keyboardCursor->activeSelf());
    Key(KeyCode::DownArrow);
    EXPECT_EQ(events->currentSelectedGameObject(), focus->gameObject()) << "and back down to the board";
}

} // namespace
} // namespace wb::test
