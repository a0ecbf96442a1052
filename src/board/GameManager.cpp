/*
 * Runs the word game from its category list to the finished board: it builds the levels, loads a
 * level's board file, shares one BoardState with the letter board and the answer grid, and keeps
 * the hints and the record of completed levels. Start must come first, since the other methods
 * look levels up in what it builds. A word found on the letter board arrives in OnWordFound, which
 * marks the state and, after the grid's callback, goes on to BoardComplete or CheckDeadEnd.
 * activeBoardState is null between boards, and several methods test it to tell whether one is in
 * play. The stored record names completed levels only, not a half-played board.
 */
#include "board/GameManager.h"

#include "audio/SoundFxManager.h"
#include "board/BoardState.h"
#include "board/ConvertToJsonString.h"
#include "board/GameBoard.h"
#include "board/GameTile.h"
#include "board/ScreenUIManager.h"
#include "board/WordBoard.h"
#include "board/WordGrid.h"
#include "engine/Application.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Preferences.h"
#include "engine/Resources.h"
#include "engine/RunStatic.h"
#include "engine/SceneManager.h"
#include "engine/Sprite.h"
#include "engine/audio/AudioClip.h"
#include "platform/JsonReader.h"
#include "screens/UIEvents.h"

#include <algorithm>
#include <filesystem>

namespace wb {

RunStatic<Ref<GameManager>> GameManager::Instance;

namespace {
constexpr const char* TILE_LAYER = "Default";

// A decimal index of a progress entry: digits only, small enough to be a level.
bool ParseIndex(const std::string& text, int& out) {
    // Six digits give at most 999999, so the sum below cannot overflow an int. A sign is no digit,
    // so a negative index is refused too. The out value counts only when the result is true.
    if (text.empty() || text.size() > 6)
        return false;
    out = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        // For "42" out goes 0, 4, 42; leading zeros are accepted, so "007" gives 7.
        out = out * 10 + (c - '0');
    }
    return true;
}
} // namespace

void GameManager::Describe(ClassInfo<GameManager>& c) {
    WB_FIELD(c, gameBoard);
    WB_FIELD(c, wordGrid);
    WB_FIELD(c, screenUIManager);
    WB_FIELD(c, gameTilePrefab);
    WB_FIELD(c, startingHints);
    WB_FIELD(c, categoryInfos);
    WB_FIELD(c, boardFilesDirectory);
    WB_FIELD(c, boardCompletedSound);
    WB_FIELD(c, deadEndSound);
    WB_FIELD(c, demoPromptSound);
    WB_STATE(c, currentHints);
    WB_STATE(c, activeLevel);
    WB_STATE(c, currentLevel);
    WB_STATE(c, activeBoardState);
    WB_STATE(c, savedBoardStates);
    WB_STATE(c, levels);
    WB_STATE(c, categoryOrder);
    // StartLevel has three overloads; the cast picks the one that takes just a category name.
    c.Operation("StartLevel",
                static_cast<bool (GameManager::*)(const std::string&)>(&GameManager::StartLevel));
    WB_OPERATION(c, StartNextLevel);
    WB_OPERATION(c, RestartBoard);
    WB_OPERATION(c, DisplayNextHint);
    WB_OPERATION(c, AddHint);
    WB_OPERATION(c, StartDemo);
    WB_OPERATION(c, OnDontPromptForDemoChecked);
    WB_OPERATION(c, DeleteAllGameData);
    WB_OPERATION(c, UpdateCategoryList);
}

// --- Life ----------------------------------------------------------------------------------------

void GameManager::Awake() {
    // A second manager leaves the first one registered and returns before registered_ is set, so
    // its own destruction does not take the first one's registration away.
    if (Instance.get()) {
        Debug::LogWarning("[SingletonComponent] Instance already set for type ", TypeName);
        return;
    }
    Instance = Ref<GameManager>(this);
    registered_ = true;
}

void GameManager::OnDestroy() {
    // Clears the registration only when it still points at this object.
    if (registered_ && Instance.get().get() == this)
        Instance = Ref<GameManager>();
}

void GameManager::Start() {
    gameTilePool = ObjectPool(gameTilePrefab, gameObject(), TILE_POOL_SIZE, "Tile");
    savedBoardStates.clear();
    // The levels must exist before the record is read: LoadSave ticks off entries in these lists,
    // and with no lists it would reject each entry as an unknown category.
    BuildLevels();
    LoadSave();
    currentHints = startingHints;
    if (gameBoard)
        gameBoard->Initialize();
    if (wordGrid)
        wordGrid->Initialize();
    if (screenUIManager)
        screenUIManager->Initialize(categoryInfos, false);
    // Comes after both LoadSave and the screen's Initialize, so the category descriptions show the
    // completed counts just read.
    UpdateCategoryList();
    if (gameBoard) {
        // The handler holds a Ref and tests it, so a word reported after the manager has gone is
        // dropped instead of reaching a dead object.
        gameBoard->OnWordFound.push_back([self = Ref<GameManager>(this)](const std::string& word,
                                                                         const std::vector<GameTile*>& tiles,
                                                                         bool all) {
            if (self)
                self->OnWordFound(word, tiles, all);
        });
    }
    ShowHintCount();
}

void GameManager::BuildLevels() {
    // Both pointers lead into the level lists that are cleared next, so they are dropped first.
    activeLevel = nullptr;
    currentLevel = nullptr;
    levels.clear();
    categoryOrder.clear();
    for (const CategoryInfo& category : categoryInfos) {
        auto found = levels.find(category.name);
        if (found != levels.end()) {
            Debug::LogWarning("There is more than one CategoryInfo with the same name: ", category.name,
                              ", they will be merged.");
        } else {
            found = levels.emplace(category.name, std::vector<Level>()).first;
            categoryOrder.push_back(category.name);
        }
        std::vector<Level>& list = found->second;
        for (const LevelInfo& info : category.levelInfos) {
            Level level;
            // The index is the position in the merged list. If two infos share a name and hold 3
            // and 2 levels, the second one's levels get indexes 3 and 4. Board ids and the saved
            // record are built from this index, so reordering levels changes what an old record
            // refers to.
            level.index = static_cast<int>(list.size());
            level.category = category.name;
            level.categoryIcon = category.icon;
            level.levelInfo = info;
            list.push_back(std::move(level));
        }
    }
}

// --- Queries -------------------------------------------------------------------------------------

std::string GameManager::SaveDataPath() {
    // A run that keeps nothing on disk has no such path (rather than "/save.dat" at the root).
    const std::string folder = Application::persistentDataPath();
    return folder.empty() ? "" : folder + "/save.dat";
}

// Null for an unknown category. The lookup uses find, so asking for a name does not add an empty
// category.
std::vector<Level>* GameManager::LevelsOf(const std::string& category) {
    const auto it = levels.find(category);
    return it == levels.end() ? nullptr : &it->second;
}
const std::vector<Level>* GameManager::LevelsOf(const std::string& category) const {
    const auto it = levels.find(category);
    return it == levels.end() ? nullptr : &it->second;
}

int GameManager::GetNumberOfLevels(const std::string& category) const {
    const std::vector<Level>* list = LevelsOf(category);
    return list != nullptr ? static_cast<int>(list->size()) : 0;
}

// levelNumber counts from 1, as the player sees it, while Level::index counts from 0: number 1 is
// the entry at index 0. Out of range or unknown gives null. The pointer leads into the level list
// and holds until BuildLevels runs again.
Level* GameManager::GetLevel(const std::string& category, int levelNumber) {
    std::vector<Level>* list = LevelsOf(category);
    if (list == nullptr || levelNumber < 1 || levelNumber > static_cast<int>(list->size()))
        return nullptr;
    return &(*list)[static_cast<size_t>(levelNumber - 1)];
}

// Takes the index from 0, unlike GetLevel; an unknown category or an index out of range counts as
// not completed.
bool GameManager::IsLevelCompleted(const std::string& category, int levelIndex) const {
    const std::vector<Level>* list = LevelsOf(category);
    return list != nullptr && levelIndex >= 0 && levelIndex < static_cast<int>(list->size()) &&
           (*list)[static_cast<size_t>(levelIndex)].completed;
}

// Looks only behind levelIndex and does not wrap round: after index 4 of five levels the result is
// null even if index 2 is still open. Pass -1 to search from the first level.
Level* GameManager::GetNextLevel(const std::string& category, int levelIndex) {
    std::vector<Level>* list = LevelsOf(category);
    if (list == nullptr)
        return nullptr;
    for (size_t i = static_cast<size_t>(std::max(0, levelIndex + 1)); i < list->size(); ++i) {
        if (!(*list)[i].completed)
            return &(*list)[i];
    }
    return nullptr;
}

int GameManager::GetCompletedLevels(const std::vector<Level>& levelList) {
    return static_cast<int>(
        std::count_if(levelList.begin(), levelList.end(), [](const Level& l) { return l.completed; }));
}

// Gives null, after logging why, when the pool yields no object or the object has no GameTile, so
// callers must check.
GameTile* GameManager::GetGameTileInstance() {
    GameObject* object = gameTilePool.GetObject();
    if (object == nullptr) {
        Debug::LogError("GameManager::GetGameTileInstance: no tile template to make a tile from");
        return nullptr;
    }
    GameTile* tile = object->GetComponent<GameTile>();
    if (tile == nullptr) {
        Debug::LogError("GameManager::GetGameTileInstance: the tile template has no GameTile");
        return nullptr;
    }
    // Sets the tile to order 0 on the tile layer, whatever order it had when it was last used.
    tile->SetSortingOrder(TILE_LAYER, 0);
    return tile;
}

// --- Starting levels -----------------------------------------------------------------------------

bool GameManager::UnknownCategory(const std::string& category) const {
    // The result is true for a missing category, which tells the caller to give up; the error is
    // logged here, so callers need not log it again.
    if (LevelsOf(category) != nullptr)
        return false;
    Debug::LogError("[GameManager] Could not start a new level because the category \"", category,
                    "\" does not exist.");
    return true;
}

bool GameManager::StartLevel(const std::string& category) {
    if (UnknownCategory(category))
        return false;
    Level* next = GetNextLevel(category, -1);
    // False here, without a log line, means every level of the category is completed.
    return next != nullptr && StartLevel(*next);
}

bool GameManager::StartLevel(const std::string& category, int levelNumber) {
    if (UnknownCategory(category))
        return false;
    Level* level = GetLevel(category, levelNumber);
    if (level == nullptr) {
        Debug::LogError("[GameManager] The category \"", category, "\" has no level ", levelNumber,
                        " (it has ", GetNumberOfLevels(category), ").");
        return false;
    }
    currentLevel = level;
    return StartLevel(*level);
}

bool GameManager::StartLevel(Level& level) {
    // Set before the load, so it names the requested level even when its board cannot be read.
    // activeLevel and activeBoardState change only after a good load, so a failure leaves the
    // previous board in play.
    currentLevel = &level;
    CallDialogHub("HideDeadEndDialog");
    CallDialogHub("HideDemoPromptDialog");
    const std::string id = FormatBoardId(level.category, level.index);
    std::optional<WordBoard> board = LoadWordBoard(boardFilesDirectory, id);
    if (!board) {
        Debug::LogError("Could not load WordBoard with the boardId: ", id);
        return false;
    }
    activeLevel = &level;
    // A new state object for each start, even of the same level; OnWordFound relies on this to
    // tell a restarted board from the one before.
    activeBoardState = std::make_shared<BoardState>(BoardState::FromWordBoard(*board));
    savedBoardStates.push_back(activeBoardState);
    // Bonus hints earned between boards are added once: with startingHints 3 and a stored bonus of
    // 2 the board starts with 5, and deleting the key keeps the next board from getting them
    // again. A negative stored value counts as 0.
    currentHints = startingHints + std::max(0, Preferences::GetInt(BONUS_HINTS_KEY, 0));
    Preferences::DeleteKey(BONUS_HINTS_KEY);
    ShowHintCount();
    Save();
    // Needs activeLevel and activeBoardState, both set above.
    SetupActiveBoard();
    // Index 0 is the first level of any category, so the prompt can appear once per category start
    // until the player turns it off.
    if (level.index == 0 && Preferences::GetInt(DONT_SHOW_DEMO_PROMPT_KEY, 0) == 0) {
        PlaySound(demoPromptSound);
        CallDialogHub("ShowDemoPromptDialog");
    }
    return true;
}

bool GameManager::StartNextLevel() {
    if (activeLevel == nullptr) {
        Debug::LogError("[GameManager] StartNextLevel was called while there was no activeLevel.");
        return false;
    }
    // The search begins behind the active level, so levels skipped earlier in the category are not
    // offered.
    Level* next = GetNextLevel(activeLevel->category, activeLevel->index);
    if (next == nullptr) {
        // No level left: with activeLevel cleared, another call ends in the error above until a
        // level is started.
        activeLevel = nullptr;
        return false;
    }
    return StartLevel(*next);
}

void GameManager::SetupActiveBoard() {
    if (!activeBoardState || activeLevel == nullptr) {
        Debug::LogError("[GameManager] No activeBoardState when SetupActiveBoard was called.");
        return;
    }
    if (screenUIManager)
        screenUIManager->UpdateGameUI(activeLevel->category, activeLevel->index + 1,
                                      activeLevel->categoryIcon);
    if (gameBoard)
        gameBoard->Setup(activeBoardState);
    if (wordGrid)
        wordGrid->Setup(activeBoardState);
    if (screenUIManager)
        screenUIManager->UpdateHintText(activeLevel->levelInfo.hint);
}

void GameManager::RestartBoard() {
    CallDialogHub("HideDeadEndDialog");
    // Between boards there is nothing to restart, and only the dialog is closed.
    if (!activeBoardState)
        return;
    Save();
    currentHints = startingHints;
    // The restart goes through the full start: the board file is read again into a new state, so
    // found words and shown hints are gone, and the hint count is worked out anew.
    if (currentLevel != nullptr)
        StartLevel(*currentLevel);
}

// --- Play ----------------------------------------------------------------------------------------

void GameManager::OnWordFound(const std::string& word, const std::vector<GameTile*>& gameTiles,
                              bool foundAllWords) {
    // Once the board is completed there is no state to mark, so a late report is ignored.
    if (!activeBoardState)
        return;
    BoardState& state = *activeBoardState;
    for (GameTile* tile : gameTiles) {
        // The tile's index is its cell on the board; one outside the state's cells is passed over
        // rather than written out of bounds.
        const int i = tile->TileIndex();
        if (i >= 0 && i < static_cast<int>(state.tileStates.size()))
            state.tileStates[static_cast<size_t>(i)] = TileState::Found;
    }
    // words and foundWords run in parallel, and the double bound stops at the shorter one. There
    // is no break, so a word listed twice is marked in both places.
    for (size_t i = 0; i < state.words.size() && i < state.foundWords.size(); ++i) {
        if (state.words[i] == word)
            state.foundWords[i] = true;
    }
    Save();

    // The landing runs a later frame; by then the player may have restarted or left the board.
    const std::weak_ptr<BoardState> board = activeBoardState;
    auto next = [self = Ref<GameManager>(this), board, foundAllWords] {
        // Both tests are needed. savedBoardStates keeps the old state alive after a restart, so
        // only the comparison notices that another board is in play. If the old state is gone and
        // no board is active, both sides of the comparison are null and equal, and only expired()
        // stops the callback.
        if (!self || board.expired() || self->activeBoardState != board.lock())
            return;
        if (foundAllWords)
            self->BoardComplete();
        else
            self->CheckDeadEnd();
    };
    // The grid gets the follow-up as a callback; without a grid there is no landing to wait for
    // and it runs at once.
    if (wordGrid)
        wordGrid->FoundWord(word, gameTiles, next);
    else
        next();
}

void GameManager::CheckDeadEnd() {
    if (!gameBoard || !gameBoard->HasReachedDeadEnd())
        return;
    PlaySound(deadEndSound);
    CallDialogHub("ShowDeadEndDialog");
    if (activeLevel != nullptr) {
        const Level level = *activeLevel;
        // Walks a copy of the handler list, so a handler may subscribe or unsubscribe during the
        // call without upsetting the loop. The level is a copy too, in case a handler starts
        // another one.
        for (const auto& handler : std::vector(OnDeadEnd))
            handler(level);
    }
}

void GameManager::BoardComplete() {
    if (activeLevel == nullptr)
        return;
    Level& level = *activeLevel;
    // Must be set before Save below, which writes the record from these flags, and before the
    // completed levels are counted for the screen.
    level.completed = true;
    // From here on no board is in play, so AddHint stores its hint for the next board. activeLevel
    // stays, because StartNextLevel searches on from it.
    activeBoardState.reset();
    PlaySound(boardCompletedSound);
    const std::string id = FormatBoardId(level.category, level.index);
    // Each start of this level added a state with the same id, so a board restarted twice has
    // three entries, and all of them go here.
    std::erase_if(savedBoardStates,
                  [&id](const std::shared_ptr<BoardState>& s) { return s && s->wordBoardId == id; });
    Save();
    const std::vector<Level>& list = *LevelsOf(level.category);
    const Level done = level;
    if (screenUIManager) {
        screenUIManager->BoardCompleted(level.category, level.index + 1, level.categoryIcon,
                                        static_cast<int>(list.size()), GetCompletedLevels(list));
    }
    // Handlers get the copy taken above and run last, when the record is saved and the screen is
    // updated, so one of them may start the next level.
    for (const auto& handler : std::vector(OnBoardCompleted))
        handler(done);
}

// --- Hints ---------------------------------------------------------------------------------------

void GameManager::ShowHintCount() {
    if (screenUIManager)
        screenUIManager->UpdateHintButtonText(currentHints);
}

void GameManager::DisplayNextHint() {
    if (!activeBoardState || currentHints < 1 || !wordGrid)
        return;
    int wordIndex = -1, letterIndex = -1;
    // A hint is paid for only when the grid reports that it showed one; the returned word and
    // letter positions are then noted in the board state.
    if (!wordGrid->DisplayNextHint(activeBoardState->nextHintIndex, wordIndex, letterIndex))
        return;
    --currentHints;
    ShowHintCount();
    activeBoardState->hintLettersShown.emplace_back(wordIndex, letterIndex);
    Save();
}

void GameManager::AddHint() {
    // Given between boards (the reward for a finished category), it goes to the next board started:
    // every board starts afresh with startingHints, which would swallow it.
    if (!activeBoardState)
        Preferences::SetInt(BONUS_HINTS_KEY, std::max(0, Preferences::GetInt(BONUS_HINTS_KEY, 0)) + 1);
    // Between boards this raises only the number on show. The next start works the count out from
    // startingHints and the stored bonus, so the hint is not counted twice.
    ++currentHints;
    ShowHintCount();
    Save();
}

// --- The demonstration and the settings ----------------------------------------------------------

void GameManager::StartDemo() {
    // Recorded even when there is no board to play the demonstration on.
    Preferences::SetInt(HAS_SEEN_DEMO_KEY, 1);
    Debug::Log("GameManager::StartDemo");
    // The swipe demonstration answers "StartTutorial" with the board to play it on.
    if (gameBoard)
        SceneManager::BroadcastToAll("StartTutorial", Arg(gameBoard->gameObject()));
}

void GameManager::OnDontPromptForDemoChecked(bool value) {
    Preferences::SetInt(DONT_SHOW_DEMO_PROMPT_KEY, value ? 1 : 0);
}

void GameManager::DeleteAllGameData() {
    // Clears every preference, not just the record: the stored bonus hints and the choice about
    // the demo prompt go as well.
    Preferences::DeleteAll();
    const std::string path = SaveDataPath();
    if (!path.empty()) {
        std::error_code error;
        // The overload with an error code does not throw, so a file that is missing or cannot be
        // removed does not stop the reset.
        std::filesystem::remove(path, error);
    }
    // The flags in memory must be cleared too, or the next Save would write the old completed
    // levels back.
    for (auto& [category, list] : levels) {
        for (Level& level : list)
            level.completed = false;
    }
    UpdateCategoryList();
}

void GameManager::UpdateCategoryList() {
    if (!screenUIManager)
        return;
    for (const CategoryInfo& category : categoryInfos) {
        // Infos that share a name each show the totals of the merged list: 3 and 2 levels give 5
        // for both.
        const std::vector<Level>* list = LevelsOf(category.name);
        if (list != nullptr) {
            screenUIManager->UpdateDescriptionText(category.name, static_cast<int>(list->size()),
                                                   GetCompletedLevels(*list));
        }
    }
}

// --- Board files and the record ------------------------------------------------------------------

std::string GameManager::FormatBoardId(const std::string& category, int index) {
    // The index is the level's own, counted from 0, not the number shown to the player.
    return WordBoard::IdFor(category, index);
}

std::optional<WordBoard> GameManager::LoadWordBoard(std::string directoryInResources,
                                                    const std::string& boardId) {
    // Brings the directory into the form the path needs: "/Boards" and "Boards" both become
    // "Boards/". An empty one stays empty, and the board id alone is the path.
    if (!directoryInResources.empty()) {
        if (directoryInResources.front() == '/')
            directoryInResources.erase(0, 1);
        if (directoryInResources.empty() || directoryInResources.back() != '/')
            directoryInResources += '/';
    }
    const std::string path = directoryInResources + boardId;
    const std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Debug::LogError("GameManager: there is no board file \"", path, "\"");
        return std::nullopt;
    }
    std::string error;
    std::optional<WordBoard> board = WordBoard::Parse(*text, error);
    if (!board) {
        Debug::LogError("GameManager: the board file \"", path, "\" is damaged: ", error);
        return std::nullopt;
    }
    // A wrong name inside the file is only logged; the board is still used.
    if (board->id != boardId)
        Debug::LogWarning("GameManager: the board file \"", path, "\" names itself \"", board->id, "\"");
    return board;
}

// True only when a record exists and every entry was read. On false the good entries have still
// been applied, so the result does not mean that nothing was loaded.
bool GameManager::LoadSave() {
    if (!Preferences::HasKey(SAVE_KEY))
        return false;
    const std::string text = Preferences::GetString(SAVE_KEY);
    bool whole = true;
    // The text is kept aside once, whatever is wrong with it; each fault gets its line.
    auto fail = [&text, &whole](const std::string& what) {
        Debug::LogWarning("GameManager::LoadSave: \"", SAVE_KEY, "\" ", what, "; it is kept as \"",
                          UNREAD_SAVE_KEY, "\"");
        if (whole)
            Preferences::SetString(UNREAD_SAVE_KEY, text);
        whole = false;
        return false;
    };
    std::string error;
    const JsonReader root = JsonReader::Parse(text, error);
    if (!root.exists())
        return fail("is not JSON (" + error + ")");
    const JsonReader list = root.Member("completedLevels");
    if (!list.isArray())
        return fail("has no \"completedLevels\" list");
    // An entry that cannot be read is passed over, not the end of the record: the next save writes
    // the record from what was read here, and would drop every level named after it.
    for (size_t i = 0; i < list.size(); ++i) {
        const std::optional<std::string> entry = list.Item(i).Text();
        const std::string at = "entry " + std::to_string(i);
        if (!entry) {
            fail(at + " is not a text");
            continue;
        }
        // An entry is the category name, a semicolon and the level index. The split is at the
        // first semicolon, so a category name must not contain one.
        const size_t semicolon = entry->find(';');
        if (semicolon == std::string::npos) {
            fail(at + " \"" + *entry + "\" has no \";\"");
            continue;
        }
        const std::string category = entry->substr(0, semicolon);
        std::vector<Level>* levelsOfCategory = LevelsOf(category);
        if (levelsOfCategory == nullptr) {
            fail(at + " names the unknown category \"" + category + "\"");
            continue;
        }
        int index = 0;
        // "Food;2" is the third level of Food. With three levels the valid indexes are 0 to 2, so
        // "Food;3" is refused.
        if (!ParseIndex(entry->substr(semicolon + 1), index) ||
            index >= static_cast<int>(levelsOfCategory->size())) {
            fail(at + " \"" + *entry + "\" names no level of " + category);
            continue;
        }
        (*levelsOfCategory)[static_cast<size_t>(index)].completed = true;
    }
    return whole;
}

std::string GameManager::SaveDataText() const {
    std::vector<std::string> completed;
    // Follows categoryOrder, the order in which the categories were first listed, so the same
    // progress gives the same text. BuildLevels fills it together with levels, which is why
    // LevelsOf is used here without a null check.
    for (const std::string& category : categoryOrder) {
        for (const Level& level : *LevelsOf(category)) {
            if (level.completed)
                completed.push_back(category + ";" + std::to_string(level.index));
        }
    }
    return ConvertToJsonString(
        std::map<std::string, std::vector<std::string>>{{"completedLevels", completed}});
}

void GameManager::Save() {
    // Replaces the whole record with what the flags say now, so LoadSave must have run before the
    // first Save or earlier progress would be lost.
    Preferences::SetString(SAVE_KEY, SaveDataText());
}

// --- Helpers -------------------------------------------------------------------------------------

void GameManager::PlaySound(const std::shared_ptr<AudioClip>& clip) const {
    if (!clip)
        return;
    // Without a sound manager the clip is skipped silently.
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->Play(clip);
}

void GameManager::CallDialogHub(const std::string& operation) const {
    UIEvents* hub = UIEvents::instance.get().get();
    // A call counts as handled only when the hub exists and knows the operation. Otherwise the
    // name's prefix decides: "ShowDeadEndDialog" is logged, "HideDeadEndDialog" is not.
    if (hub != nullptr && hub->CallOperation(operation))
        return;
    // Closing a dialog the scene does not have needs no word; opening one is worth a line.
    if (operation.rfind("Show", 0) == 0)
        Debug::Log("GameManager: no dialog hub operation ", operation, " in this scene; nothing opens");
}

} // namespace wb
