#pragma once

#include "board/CategoryInfo.h"
#include "board/Level.h"
#include "board/ObjectPool.h"
#include "board/WordBoard.h"
#include "engine/Component.h"
#include "engine/RunStatic.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wb {

class AudioClip;
class GameBoard;
class GameTile;
class ScreenUIManager;
class WordGrid;
struct BoardState;
struct Prefab;

// The word-board puzzles: categories of levels, each level one board file. Builds the level lists
// from the scene's categories at start, loads a level's board, keeps the state of the board in play
// and the player's hints, records completed levels under "savedData", and follows each found word
// into the answer grid and on to the board's completion or a dead end.
//
// One manager per scene; the first one created is `Instance` (a second one warns and stays out).
class GameManager : public Component {
    WB_COMPONENT(GameManager, Component)
public:
    static void Describe(ClassInfo<GameManager>& c);

    static constexpr const char* SAVE_KEY = "savedData";
    static constexpr const char* DONT_SHOW_DEMO_PROMPT_KEY = "dontShowDemoPromptDialog";
    static constexpr const char* HAS_SEEN_DEMO_KEY = "hasSeenDemo";
    // Hints given while no board is in play, kept for the next board that starts.
    static constexpr const char* BONUS_HINTS_KEY = "bonusHints";
    // Where a record that could not be read in full is kept, so the next save does not lose what
    // it held beyond the damage.
    static constexpr const char* UNREAD_SAVE_KEY = "savedData.bad";
    static constexpr int TILE_POOL_SIZE = 16;

    static RunStatic<Ref<GameManager>> Instance;

    // --- Scene -----------------------------------------------------------------------------------
    Ref<GameBoard> gameBoard;
    Ref<WordGrid> wordGrid;
    Ref<ScreenUIManager> screenUIManager;
    std::shared_ptr<const Prefab> gameTilePrefab;
    int startingHints = 3; // hints at the start of every board, with any bonus hints kept for it
    std::vector<CategoryInfo> categoryInfos; // the generated board pack
    std::string boardFilesDirectory = "boards";
    std::shared_ptr<AudioClip> boardCompletedSound, deadEndSound, demoPromptSound;

    // --- Run-time --------------------------------------------------------------------------------
    int currentHints = 0;
    // These point into `levels`, which only BuildLevels changes (it clears them).
    Level* activeLevel = nullptr;  // the level whose board is in play (kept after completion)
    Level* currentLevel = nullptr; // the level most recently asked for; restart replays it
    std::shared_ptr<BoardState> activeBoardState;
    std::vector<std::shared_ptr<BoardState>> savedBoardStates; // made this run, less the completed
    ObjectPool gameTilePool;
    std::map<std::string, std::vector<Level>> levels; // by category name
    std::vector<std::string> categoryOrder;           // category names in the order first built

    // --- Notifications for the screens that play boards (the challenge worlds) -------------------
    std::vector<std::function<void(const Level& level)>> OnBoardCompleted; // after the record is saved
    std::vector<std::function<void(const Level& level)>> OnDeadEnd;        // as the dead-end dialog opens

    // --- Queries ---------------------------------------------------------------------------------
    const std::vector<CategoryInfo>& CategoryInfos() const { return categoryInfos; }
    const std::string& BoardFilesDirectory() const { return boardFilesDirectory; }
    // The category the category list leaves out (the last by order): the challenge worlds' boards.
    const CategoryInfo* HiddenCategory() const { return CategoryInfo::Hidden(categoryInfos); }
    // The persistent data folder + "/save.dat" (empty when the run keeps nothing on disk); the board
    // mode never writes it.
    static std::string SaveDataPath();
    int GetNumberOfLevels(const std::string& category) const;
    // The level with the 1-based number; null when the category or the number does not exist.
    Level* GetLevel(const std::string& category, int levelNumber);
    bool IsLevelCompleted(const std::string& category, int levelIndex) const;
    // The first level after levelIndex (0-based, -1 for from the start) of the same category that is
    // not completed; null when there is none. It never moves on to another category.
    Level* GetNextLevel(const std::string& category, int levelIndex);
    static int GetCompletedLevels(const std::vector<Level>& levelList);
    // A tile from the shared pool on layer "Default", order 0; the caller places and shows it.
    GameTile* GetGameTileInstance();

    // --- Commands (board screens, dialogs, the next-level screen) ---------------------------------
    // Each is false when no board started: no such level, or its board file is missing or damaged
    // (logged; the board in play stays as it was).
    bool StartLevel(const std::string& category);                  // the first level not completed
    bool StartLevel(const std::string& category, int levelNumber); // 1-based
    bool StartLevel(Level& level);
    bool StartNextLevel();
    void RestartBoard();
    void DisplayNextHint();
    void AddHint();
    void StartDemo();
    void OnDontPromptForDemoChecked(bool value);
    void DeleteAllGameData();
    void UpdateCategoryList();
    // The letter board's notification (subscribed at start).
    void OnWordFound(const std::string& word, const std::vector<GameTile*>& gameTiles, bool foundAllWords);

    // --- Board files and the progress record -----------------------------------------------------
    // Builds `levels` from categoryInfos (nothing completed, no level active); categories of the same
    // name merge, their levels counting on. Start runs it before reading the record.
    void BuildLevels();
    // "{category}_{index}" with every space replaced by "_".
    static std::string FormatBoardId(const std::string& category, int index);
    // The board file `directory/boardId`; none (with the reason logged) when it is missing or damaged.
    static std::optional<WordBoard> LoadWordBoard(std::string directoryInResources,
                                                  const std::string& boardId);
    // Marks the levels the stored record lists; false when there is none or it is damaged, in which
    // case every entry that names a level is still read and the text is kept aside.
    bool LoadSave();
    void Save();
    // The record's text: {"completedLevels":["Animals;0","Animals;3"]}.
    std::string SaveDataText() const;

    // --- Engine ----------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<Level>* LevelsOf(const std::string& category);
    const std::vector<Level>* LevelsOf(const std::string& category) const;
    bool UnknownCategory(const std::string& category) const;
    void SetupActiveBoard();
    void CheckDeadEnd();
    void BoardComplete();
    void ShowHintCount();
    void PlaySound(const std::shared_ptr<AudioClip>& clip) const;
    // Asks the scene's dialog hub to run one of its dialog operations.
    void CallDialogHub(const std::string& operation) const;

    bool registered_ = false;
};

} // namespace wb
