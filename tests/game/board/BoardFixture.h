/*
 * Gives the word-board tests a running game they can play through the pointer, with board files of
 * their own. SetUp prepares the registry, the folder, the camera and the sound service; a test
 * then writes its boards and calls Build, which makes and starts the board, the grid and the
 * manager. After that the pointer helpers feed input and step the game, so each of them costs at
 * least one frame. Sounds and SoundNames draw on the same list of started sounds and empty it, so
 * a sound can be read only once.
 */
#pragma once

#include "audio/SoundFxManager.h"
#include "board/BoardState.h"
#include "board/CategoryInfo.h"
#include "board/GameBoard.h"
#include "board/GameManager.h"
#include "board/GameTile.h"
#include "board/WordGrid.h"
#include "engine/Camera.h"
#include "engine/EngineRegistry.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/TextMesh.h"
#include "game/GameRegistry.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace wb::test {

// A word-board scene built in code on a 1280 x 800 screen (the camera shows 16 x 10 units): the
// manager with the shipped tile, the letter board, the answer grid, the sound service, and board
// files the test writes itself into a folder of its own.
class BoardTest : public EngineTest {
protected:
    void SetUp() override {
        // The component types are registered before anything is loaded, since the prefabs Build
        // loads name their components by type.
        TypeRegistry& registry = TypeRegistry::Global();
        RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        folder = std::filesystem::temp_directory_path() /
                 ("wb-board-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder's name depends on the test's name alone, so a run that was cut short may have
        // left board files there that would otherwise be found again.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "boards");
        std::vector<std::filesystem::path> roots = engine->resources().roots();
        // Placed first so that a board written by the test is found before a shipped one of the
        // same id, while prefabs still come from the other roots.
        roots.insert(roots.begin(), folder);
        engine->resources().SetRoots(roots);

        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        // Half the visible height in units: 10 units over 800 pixels makes 80 pixels a unit, and
        // 1280 / 80 gives the 16 units of width.
        camera->orthographicSize = 5;
        GameObject::Create("SoundFxManager")->AddComponent<SoundFxManager>();
    }

    void TearDown() override {
        // The captured log is printed for failed tests only, without its information lines, to
        // show what the game reported.
        if (HasFailure()) {
            for (const LogLine& line : Debug::Captured()) {
                if (line.level != LogLevel::Info)
                    std::cerr << "  log: " << line.text << "\n";
            }
        }
        std::filesystem::remove_all(folder);
    }

    // Starts a new run inside a test, for tables whose cases each need a fresh scene.
    void FreshRun(const std::filesystem::path& persistentDataPath = {}) {
        // Runs first because it clears up after the old run. It also deletes the board files, so
        // each case has to write its boards again. SetUp renews the camera, but board, grid and
        // manager refer to the new run only after the next Build.
        TearDown();
        EngineOptions options = RunOptions();
        options.persistentDataPath = persistentDataPath;
        NewRun(options);
        // Keeps the messages of the earlier run out of CountLog and out of the log printed on
        // failure.
        Debug::ClearCapture();
        SetUp();
    }

    // A board file from its words and its letters row by row ("." for a cell without a letter).
    static std::string BoardText(const std::string& id, const std::vector<std::string>& words,
                                 const std::string& letters) {
        // Finds the smallest square that holds all the letters: for the nine of "catdog..." size
        // goes 1, 2, 3 and stops, as 3 * 3 is no longer below 9. The letters should fill the
        // square completely, because no cells are added for a shorter string.
        int size = 1;
        while (size * size < static_cast<int>(letters.size()))
            ++size;
        std::string text = id + "," + std::to_string(size) + ",";
        for (size_t i = 0; i < words.size(); ++i)
            text += (i ? "_" : "") + words[i];
        text += ",";
        // Each cell takes three characters. The id "Pets_0" with the words cat and dog and the
        // letters "catdog..." becomes "Pets_0,3,cat_dog,11c11a11t11d11o11g000000000".
        for (char c : letters)
            text += c == '.' ? std::string("000") : std::string("11") + c;
        return text;
    }
    void WriteBoard(const std::string& id, const std::string& text) {
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement and can be loaded straight away. Binary mode keeps the text byte for byte.
        std::ofstream(folder / "boards" / (id + ".txt"), std::ios::binary) << text;
    }
    void WriteBoard(const std::string& id, const std::vector<std::string>& words,
                    const std::string& letters) {
        WriteBoard(id, BoardText(id, words, letters));
    }

    static CategoryInfo Category(const std::string& name, int levels, int order = 0) {
        CategoryInfo c;
        c.name = name;
        c.order = order;
        // Hints are numbered from 0 like the level index, so the second level of Animals has
        // "Animals hint 1".
        for (int i = 0; i < levels; ++i) {
            LevelInfo level;
            level.hint = name + " hint " + std::to_string(i);
            c.levelInfos.push_back(level);
        }
        return c;
    }

    // The manager, board and grid, started: the scene the manager runs in.
    void Build(std::vector<CategoryInfo> categories) {
        GameObject* boardObject = GameObject::Create("Board");
        board = boardObject->AddComponent<GameBoard>();
        board->topPercentage = 0.4f;
        board->bottomPercentage = 0.05f;
        board->paddingPercentage = 0.05f;
        board->tileSpacing = 0.1f;
        // The clips are named after the event they stand for, which lets a test tell from
        // SoundNames what the board or the manager announced.
        board->wrongWordSound = Clip("wrong");
        board->wordFoundSound = Clip("found");
        GameObject* gridObject = GameObject::Create("WordGrid");
        grid = gridObject->AddComponent<WordGrid>();
        grid->gridTilePrefab = Resources::LoadPrefab("prefabs/GridSlot");
        grid->tilesPerRow = 10;
        GameObject* managerObject = GameObject::Create("GameManager");
        manager = managerObject->AddComponent<GameManager>();
        manager->gameTilePrefab = Resources::LoadPrefab("prefabs/BoardTile");
        manager->gameBoard = board;
        manager->wordGrid = grid;
        manager->startingHints = 3;
        manager->categoryInfos = std::move(categories);
        manager->boardCompletedSound = Clip("completed");
        manager->deadEndSound = Clip("deadEnd");
        manager->demoPromptSound = Clip("demoPrompt");
        if (beforeStart)
            beforeStart();
        // The components start in this step, so every field above, and whatever beforeStart adds,
        // has to be in place by now.
        Step();
        // Drops the sounds begun during the start, so that a test's first look at the sounds holds
        // only what it caused itself.
        Sounds();
    }

    // --- Pointer, over the tiles of the board --------------------------------------------------
    GameTile* TileAt(int cell) const { return board->boardTiles[static_cast<size_t>(cell)].get(); }
    // Reads the tile's position at the moment of the call, so a tile that has moved is still hit
    // where it is now.
    Vec3 CentreOf(int cell) const { return TileAt(cell)->transform().position(); }
    // Input takes screen positions, so the world point goes through the test's camera first.
    // Nothing is stepped here; the callers do that.
    void PointerAt(Vec3 world) { Input::State().InjectMousePosition(camera->WorldToScreenPoint(world).xy()); }
    // The pointer is moved before the button goes down, and one step follows both, so the board
    // sees the press already over the right tile.
    void Press(int cell) {
        PointerAt(CentreOf(cell));
        Input::State().InjectMouseButton(0, true);
        Step();
    }
    void MoveTo(int cell) {
        PointerAt(CentreOf(cell));
        Step();
    }
    void Release() {
        Input::State().InjectMouseButton(0, false);
        Step();
    }
    void Tap(int cell) {
        Press(cell);
        Release();
    }
    // Press on the first cell, slide over the others, release.
    void Drag(const std::vector<int>& cells) {
        // The list needs at least one cell. Each further cell gets a frame of its own and the
        // pointer jumps straight to its centre, so cells passed on the way must be listed too.
        Press(cells.front());
        for (size_t i = 1; i < cells.size(); ++i)
            MoveTo(cells[i]);
        Release();
    }
    // Lets a found word land in the grid and what follows it run.
    void Land() { StepSeconds(0.5); }

    // The selected tiles as cell numbers, in the order the board holds them, for comparing with a
    // path such as 0, 1, 4.
    std::vector<int> Chain() const {
        std::vector<int> cells;
        for (const auto& tile : board->selectedBoardTiles)
            cells.push_back(tile->TileIndex());
        return cells;
    }

    std::vector<std::string> SoundNames() {
        std::vector<std::string> names;
        for (const StartedSound& s : Sounds())
            names.push_back(s.clip);
        return names;
    }
    // Takes the started sounds out of the audio system, so a second call without a step between
    // finds none of them.
    std::vector<StartedSound> Sounds() { return engine->System<AudioSystem>().TakeStarted(); }
    static bool Has(const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        // 480 samples in one channel at 48000 a second last 10 ms, short enough to be over soon
        // after they start. The samples are not silent.
        return AudioClip::FromSamples(name, std::vector<float>(480, 0.1f), 1, 48000);
    }
    static int CountLog(LogLevel level, const std::string& text) {
        return static_cast<int>(
            std::count_if(Debug::Captured().begin(), Debug::Captured().end(), [&](const LogLine& l) {
                // A part of the message is enough for a match, so a test need not know the whole
                // line.
                return l.level == level && l.text.find(text) != std::string::npos;
            }));
    }

    std::filesystem::path folder;
    // Runs in Build once the manager, board and grid exist, before they start.
    std::function<void()> beforeStart;
    // Set by SetUp, while the three pointers below stay null until Build has run. The objects
    // belong to the scene and are not deleted here.
    Camera* camera = nullptr;
    GameBoard* board = nullptr;
    WordGrid* grid = nullptr;
    GameManager* manager = nullptr;
};

} // namespace wb::test
