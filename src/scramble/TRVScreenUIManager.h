#pragma once

#include "engine/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {
class GuiProgressBar;
class LevelListItem;
struct Prefab;
class WordDictionaryComponent;
} // namespace wb

namespace wb::Tarvolin {

class Screen;
class TRVGameController;

// The arcade's screens: its panels lie side by side on one canvas and slide in and out, one slide at
// a time. The manager shows the loading panel while the word dictionary is made ready, then the
// arcade's title; fills the word-length list (one entry per length, with the best score and words
// solved); starts games on the round controller, the first one through the loading panel while the
// word list loads; and handles every back and menu button of the arcade, the options panel and the
// back key.
//
// Leaving the board ends the game in play (its best score is kept), and the options opened from the
// board hold the round's clock until the player is back, so no game runs on out of sight.
class TRVScreenUIManager : public Component {
    WB_COMPONENT(TRVScreenUIManager, Component)
public:
    static void Describe(ClassInfo<TRVScreenUIManager>& c);

    static constexpr const char* LoadingScreenId = "loading_screen";
    static constexpr const char* TitleScreenId = "title";
    static constexpr const char* LevelListScreenId = "level_list";
    static constexpr const char* BoardScreenId = "board";
    static constexpr const char* OptionsScreenId = "options";
    static constexpr const char* HelpScreenId = "help_screen";
    static constexpr const char* GameOverScreenId = "game_over";
    static constexpr const char* CategoryListScreenId = "category_list";
    static constexpr const char* NextLevelScreenId = "next_level";
    static constexpr const char* TutorialPopupScreenId = "tutorial_popup";

    static constexpr const char* LEVEL_LIST_TITLE = "Select Words Length";
    static constexpr const char* LEVEL_CATEGORY = "WORDS";
    static constexpr int SHORTEST_WORD_LENGTH = 3;
    // Seconds: the loading panel at start, the wait before a game after it, the retries.
    static constexpr float LOADING_SECONDS = 0.25f;
    static constexpr float GAME_RETRY_SECONDS = 0.05f;
    static constexpr float CATEGORY_RETRY_SECONDS = 0.25f;

    // --- Set in the scene ---------------------------------------------------------------------------
    std::vector<Ref<Screen>> screens;
    int screenTransitionSpeed = 400; // milliseconds a slide takes
    Ref<GameObject> levelListContent;
    std::shared_ptr<const Prefab> levelListItemPrefab;
    Ref<GameObject> levelSelectScreenCategoryTitleText;
    Ref<TRVGameController> gameController;
    Ref<GameObject> quitGameButtonInOptionsScreen, resetGameButtonInOptionsScreen;
    Ref<GameObject> overlayCanvas;                    // shown when the manager is created
    Ref<GameObject> gameHintButtonText, gameHintText; // emptied when the manager is created
    // The loading panel's bar: the dictionary at start, the word list before the first game.
    Ref<GuiProgressBar> loadingProgressBar;
    // The round's "get ready" line on its start panel: the length and its best score.
    Ref<GameObject> startPanelText;
    Ref<WordDictionaryComponent> wordDictionary; // found in the scene when not set

    // --- State --------------------------------------------------------------------------------------
    bool transitioning = false;                     // a slide runs; others are refused
    std::vector<Ref<LevelListItem>> levelListItems; // shortest length first
    int levelNumber = 3;                            // the length chosen last
    std::string beforeOptionsScreenId;              // where the options were opened from
    int numberOfTimesCategoryScreenHasBeenShown = 0;
    int numberOfTimesLevelSelectScreenHasBeenShown = 0;
    int numberOfTimesGameScreenHasBeenShown = 0;
    bool hasInitializedGameScreen = false;
    bool isStartingGame = false;       // a game start waits for its slide to end
    bool isRoundHeldByOptions = false; // the options paused the round and resume it

    // --- Slides -------------------------------------------------------------------------------------
    // Slides `from` out and `to` in, the new one coming in from the left or the right. False, and
    // nothing moves, while another slide runs or when a screen is missing.
    bool Transition(const std::string& fromScreenId, const std::string& toScreenId, bool fromLeft);
    Screen* GetScreen(const std::string& screenId) const;
    // The panel and its world objects; nothing for a screen without a rectangle.
    void SetScreenVisibility(Screen* screen, bool visible);
    bool IsShowing(const std::string& screenId) const;

    // --- The scene's start --------------------------------------------------------------------------
    void Initialize(bool startOnBoardScreen);

    // --- The buttons --------------------------------------------------------------------------------
    void OnPlayButtonClicked();
    void ShowLevelSelectScreen();
    void ShowHelpScreen();
    void OnHelpBackButtonClicked();
    void OnOptionsButtonClicked();
    void OnOptionsBackButtonClicked();
    void OnExitLevelButtonClicked();
    // Erases every stored value: best scores, words solved, settings, everything.
    void ResetGame();
    void OnLevelScreenBackButtonClicked();
    void OnGameScreenBackButtonClicked();
    void OnGameOverBackButtonClicked();
    // The end panels' new game: back to the list, where the next length is chosen.
    void OnGameOverNewGameButtonClicked();
    // The title's way out of the arcade, to the game's own title.
    void OnMainMenuButtonClicked();
    void ShowCategoryScreen();
    void OnCategoryScreenBackButtonClicked();
    void ShowLoadingSreen();
    void ShowBannerAd();
    void HideBannerAd();
    // The word-length entries' action.
    void OnLevelItemClicked(const std::string& categoryName, int number);

    // --- Steps, some run by name after a delay ------------------------------------------------------
    void ShowLoadingSreenBeforeGame();
    void ShowTRVGameScreen();
    void ShowLoadingScreenOnAppStart();
    void HideLoadingScreenOnAppStart();
    // Once for every outgoing panel or world object whose slide has ended.
    void OnTweenOutFinished(GameObject* obj, bool bundleObjects);
    void RefreshLevelListItems();

    // --- Engine -------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void CreateLevelListItems();
    // The keyboard focus on the entry of the length chosen last.
    void FocusLevelEntry();
    void HandleBackKey();
    // Leaves the board: the game in play ends without its panel, and the panels over the board close.
    void LeaveBoard();
    void HideDialogs(bool deadEndAndDemo, bool acknowledgement);
    void ShowStartPanelText();
    void UpdateLoadingBar();
    float LoadingProgress() const;
    void SetLoadingBar(float share, bool glide);

    static constexpr float BIG_LOADING_STEP = 0.2f;
    bool loadingForGame_ = false;      // the loading panel waits for the word list, not the dictionary
    float shownProgress_ = 0;          // what the loading bar was last set to
    bool returningToTheBoard_ = false; // the options slide back to the board
};

} // namespace wb::Tarvolin
