#pragma once

#include "engine/Component.h"
#include "engine/Routine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wb {

class CategoryListItem;
class GameBoard;
class GameManager;
class Image;
class LevelListItem;
class RectTransform;
class Text;
class WordTutorialController;
struct CategoryInfo;
struct Prefab;
struct Sprite;

// The screens of the word-board scene: panels of one canvas, one shown at a time, sliding from one to
// the next. The scene opens on the loading panel, then the title; Play leads to the category list
// (each category with its icon, description and progress), a category to its level list, a level to
// the board. After a completed board the next-level panel slides over the board and the category's
// next open level starts behind it; with none left the category list comes back.
//
// Back buttons and the back key (Escape, the pad's back button) go one step back: board, level list
// and category list lead back towards the title, the title asks whether to leave the game. Home (the
// key, or the title panel's home button) goes to the game's title scene through the loading relay.
// Every panel names the control the keyboard, a pad or a remote starts on when it shows.
class ScreenUIManager : public Component {
    WB_COMPONENT(ScreenUIManager, Component)
public:
    static void Describe(ClassInfo<ScreenUIManager>& c);

    // One panel: its id, its rectangle on the canvas, the world objects that slide with it (the letter
    // board and the answer grid with the board panel), the world objects put away while it shows (the
    // background's lantern and shelf, which would sit behind the board) and the control keys start on.
    struct Screen {
        std::string id;
        Ref<RectTransform> screenRect;
        std::vector<Ref<GameObject>> worldObjects;
        std::vector<Ref<GameObject>> hiddenObjects;
        Ref<GameObject> firstSelected;
    };

    static constexpr const char* LOADING_SCREEN = "loading_screen";
    static constexpr const char* TITLE_SCREEN = "title";
    static constexpr const char* OPTIONS_SCREEN = "options";
    static constexpr const char* CATEGORY_LIST_SCREEN = "category_list";
    static constexpr const char* LEVEL_LIST_SCREEN = "level_list";
    static constexpr const char* BOARD_SCREEN = "board";
    static constexpr const char* NEXT_LEVEL_SCREEN = "next_level";
    static constexpr const char* TUTORIAL_POPUP_SCREEN = "tutorial_popup";
    static constexpr const char* GAME_OVER_SCREEN = "game_over";
    static constexpr const char* HOME_SCENE = "TitleScene";

    static constexpr float LOADING_SECONDS = 4;
    static constexpr float CATEGORY_RETRY_SECONDS = 0.25f;
    static constexpr float NEXT_LEVEL_SLIDE_MS = 500;
    static constexpr float NEXT_LEVEL_WAIT_SECONDS = 1;

    // --- Set in the scene ----------------------------------------------------------------------------
    Ref<GameBoard> gameBoard;
    Ref<WordTutorialController> tutorial; // stopped when the board screen is left
    Ref<RectTransform> categoryListContent, levelListContent;
    std::shared_ptr<const Prefab> categoryListItemPrefab, levelListItemPrefab;
    // The board screen.
    Ref<Text> categoryTitleText, levelTitleText, gameWordText, gameHintButtonText, gameHintText;
    Ref<Image> iconImage;
    // Shown only while letters are selected, so it never stands in the way of a word flying to the grid.
    Ref<GameObject> gameWordPanel;
    // The level list's heading.
    Ref<Text> levelSelectScreenCategoryTitleText;
    Ref<Image> levelSelectScreenIconImage;
    // The next-level panel: category, level, icon and the extra-hint line of a completed category.
    Ref<GameObject> nextLevelScreen;
    Ref<Text> categoryText, levelText, plueOneHintText;
    Ref<Image> categoryIcon;
    Ref<Image> loadingBar;           // fills while the loading panel shows
    int screenTransitionSpeed = 400; // milliseconds of one slide
    std::vector<Screen> screens;
    Ref<GameObject> overlayCanvas; // shown when the manager is created

    // --- Run-time ----------------------------------------------------------------------------------
    bool transitioning = false;
    std::map<std::string, Ref<CategoryListItem>> categoryListItems;
    std::vector<Ref<LevelListItem>> levelListItems;
    std::vector<std::string> sortedCategoryNames; // list order, the hidden category last
    Ref<GameManager> gameManager;
    std::string beforeOptionsScreenId;
    int numberOfTimesCategoryScreenHasBeenShown = 0;
    std::string completedCategory; // the category of the board the next-level panel announces
    float loadingShownAt = -1;     // game time the loading panel came up; -1 once it is gone

    // --- Called by the manager ---------------------------------------------------------------------
    void Initialize(const std::vector<CategoryInfo>& categoryInfos, bool startOnBoardScreen);
    void UpdateGameUI(const std::string& category, int levelNumber, const std::shared_ptr<Sprite>& icon);
    void UpdateHintText(const std::string& hint);
    void UpdateHintButtonText(int hints);
    void UpdateDescriptionText(const std::string& category, int numberOfLevels, int completedLevels);
    void BoardCompleted(const std::string& category, int levelNumber, const std::shared_ptr<Sprite>& icon,
                        int numberOfLevels, int completedLevels);

    // --- Called by the screens' controls -----------------------------------------------------------
    void OnPlayButtonClicked();
    void OnOptionsButtonClicked();
    void OnOptionsBackButtonClicked();
    void OnCategoryScreenBackButtonClicked();
    void OnLevelScreenBackButtonClicked();
    void OnGameScreenBackButtonClicked();
    void OnGameOverBackButtonClicked();
    void OnTutorialBackButtonClicked();
    void OnHelpButtonClicked();
    // The game's title scene, through the loading relay.
    void OnHomeButtonClicked();
    // The list entries' actions.
    void OnCategoryItemClicked(const std::string& categoryName, bool completed);
    void OnLevelItemClicked(const std::string& categoryName, int levelNumber);

    // --- Called by the letter board ----------------------------------------------------------------
    void OnSelectedWordChanged(const std::string& text);

    // --- Panels ------------------------------------------------------------------------------------
    // Slides `from` out and `to` in, from the left or the right; false while another slide runs or
    // when either id is unknown (logged).
    bool Transition(const std::string& fromScreenId, const std::string& toScreenId, bool fromLeft);
    Screen* GetScreen(const std::string& screenId);
    bool IsShown(const std::string& screenId);
    // Shows or hides a panel and its world objects where they rest.
    void SetScreenVisibility(Screen& screen, bool visible);
    // Switches off (or back on) the world objects the panel puts away while it shows.
    static void PutAway(const Screen& screen, bool away);
    // Steps run by name after a delay.
    void HideLoadingScreen();
    void ShowCategoryScreen();
    // After a completed board: the category's next open level, or back to the category list.
    void StartNextBoard();

    void Awake() override;
    void Update() override;

private:
    // Shows the letter board's selection in the word text (once per board).
    void FollowSelectedWord();
    Routine NextLevelPanel();
    float PanelWidth(const GameObject* panel) const;
    void HandleBackKey();
    // The keyboard's focus on the panel's first control.
    void FocusOn(const Screen& screen);
    void RefreshLevelItems(const std::string& category);

    Ref<GameBoard> followedBoard_;
    int lastDialogFrame_ = -2; // the last frame a dialog was up
    Coroutine nextLevelPanel_; // the next-level panel's showing; a completion during it starts it over
};

template <> struct FieldCodec<ScreenUIManager::Screen> {
    static bool Read(const Value& v, ScreenUIManager::Screen& out, LoadContext& ctx, std::string& error);
    static Value Write(const ScreenUIManager::Screen& s);
};

} // namespace wb
