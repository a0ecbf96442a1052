/*
 * Gives arcade tests a playable round built in code instead of loaded from a scene. SetUp
 * registers the component types, puts a temporary folder in front of the resource roots, and makes
 * the tile prefab and the camera. A test then writes its word lists, calls Build, adds BuildHud if
 * it needs labels, and calls StartGame, which steps until the words are loaded. From there it can
 * rearrange tiles directly or inject pointer input, which the round sees on the next step.
 * TearDown deletes the folder.
 */
#pragma once

#include "engine/Camera.h"
#include "engine/EngineRegistry.h"
#include "engine/Input.h"
#include "engine/Prefab.h"
#include "engine/Screen.h"
#include "engine/anim/Animation.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/GameRegistry.h"
#include "platform/WordDictionaryComponent.h"
#include "scramble/TRVGameBoard.h"
#include "scramble/TRVGameController.h"
#include "scramble/TRVTile.h"
#include "scramble/TRVTileSettings.h"
#include "scramble/TRVWords.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <unistd.h>

namespace wb::test {

using namespace wb::Tarvolin;

// A tile like the shipped one, but with no sounds, so these tests need no rendered assets: three
// styles, two fonts, a 1-unit face, and short clips under the names the round plays.
inline constexpr const char* TEST_TILE_PREFAB = R"({
  "name": "TestTile",
  "components": [
    { "type": "TRVTile", "tileSprite": "Body/Face",
      "tileSettings": ["Styles/Cream", "Styles/Wood", "Styles/Leaf"],
      "texts": ["Body/Letters/F1", "Body/Letters/F2"] },
    { "type": "Animation", "playAutomatically": false, "clips": [
      { "name": "LetterSelect", "curves": [ { "path": "Body", "property": "localPosition.y", "keys": [[0, 0], [0.1, 0.1]] } ] },
      { "name": "LetterIdle", "curves": [ { "path": "Body", "property": "localPosition.y", "keys": [[0, 0.1], [0.1, 0]] } ] },
      { "name": "LetterSpawn", "curves": [ { "path": "Body", "property": "localScale", "keys": [[0, 0.5], [0.2, 1]] } ] },
      { "name": "LetterCorrect", "curves": [ { "path": "Body", "property": "localScale", "keys": [[0, 1], [0.3, 1.2]] } ] } ] } ],
  "children": [
    { "name": "Body", "children": [
      { "name": "Face", "components": [ { "type": "SpriteRenderer", "sprite": "tile_cream" } ] },
      { "name": "Letters", "children": [
        { "name": "F1", "components": [ { "type": "TextMesh", "fontName": "Tile1" } ] },
        { "name": "F2", "components": [ { "type": "TextMesh", "fontName": "Tile2" } ] } ] } ] },
    { "name": "Styles", "children": [
      { "name": "Cream", "components": [ { "type": "TRVTileSettings", "sprite": "tile_cream", "normalColor": "#fff4dc" } ] },
      { "name": "Wood", "components": [ { "type": "TRVTileSettings", "sprite": "tile_wood", "normalTextColor": "#fff4dc" } ] },
      { "name": "Leaf", "components": [ { "type": "TRVTileSettings", "sprite": "tile_leaf" } ] } ] } ] })";

// A fresh arcade round for every test: camera, round controller with its loader and dictionary, and
// the board, over word lists the test writes itself (they take the place of the shipped ones).
class ArcadeTest : public EngineTest {
protected:
    void SetUp() override {
        // The types must be registered before the prefab is loaded, because its JSON refers to
        // components by type name.
        TypeRegistry& registry = TypeRegistry::Global();
        RegisterEngineComponents(registry);
        RegisterGameComponents(registry);

        // The process id and the test name keep test processes running side by side out of each
        // other's files. Whatever an earlier run left under the same name is removed before the
        // folder is used.
        folder = std::filesystem::temp_directory_path() /
                 ("wb-arcade-" + std::to_string(::getpid()) + "-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "words");
        // The test's folder goes first and the existing roots stay behind it, so resources the
        // test does not write can still be found.
        std::vector<std::filesystem::path> roots = engine->resources().roots();
        roots.insert(roots.begin(), folder);
        engine->resources().SetRoots(roots);

        std::filesystem::create_directories(folder / "prefabs");
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before LoadPrefab reads it.
        std::ofstream(folder / "prefabs" / "TestTile.json") << TEST_TILE_PREFAB;
        tilePrefab = Resources::LoadPrefab("prefabs/TestTile");
        ASSERT_TRUE(tilePrefab);

        GameObject* cameraObject = GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        camera = cameraObject->AddComponent<Camera>();
        camera->orthographicSize = 5;
    }

    void TearDown() override {
        // A failing case shows what the round logged as going wrong.
        if (HasFailure()) {
            for (const LogLine& line : Debug::Captured()) {
                if (line.level != LogLevel::Info)
                    std::cerr << "  log: " << line.text << "\n";
            }
        }
        std::filesystem::remove_all(folder);
    }

    // Starts a new run inside a test, for tables whose cases each need a fresh round.
    void FreshRun() {
        // The order matters: TearDown may still print the captured log, so the capture is cleared
        // only afterwards, and log counts then start from zero for the new case. SetUp is virtual,
        // so a derived fixture's own setup runs again too. The pointer members are not reset here;
        // Build and BuildHud assign them anew.
        TearDown();
        NewRun();
        Debug::ClearCapture();
        SetUp();
    }

    // Takes the resource name without its extension and replaces any list already written under
    // it. Binary mode keeps line endings exactly as given. Write the lists before StartGame, which
    // is where the round loads them.
    void WriteList(const std::string& resource, const std::string& text) {
        std::ofstream(folder / "words" / (resource + ".txt"), std::ios::binary) << text;
    }
    void WritePlayable(const std::string& text) { WriteList("TRVInGameDictionary", text); }
    void WriteAcceptance(const std::string& text) { WriteList("AcceptanceWords", text); }

    // The controller (and its loader and dictionary) on one object, the board on another.
    void Build(int longestWordLength = 5, bool withBoard = true) {
        GameObject* object = GameObject::Create("GameController");
        controller = object->AddComponent<TRVGameController>();
        words = object->AddComponent<TRVWords>();
        dictionary = object->AddComponent<WordDictionaryComponent>();
        controller->longestWordLength = longestWordLength;
        controller->randomizeWords = false;
        controller->wordDictionary = dictionary;
        if (withBoard) {
            GameObject* boardObject = GameObject::Create("Board");
            boardObject->transform().SetPosition({0, -1, 0});
            board = boardObject->AddComponent<TRVGameBoard>();
            board->tilePrefab = tilePrefab;
            board->gameController = controller;
            board->tileSpacing = 0.12f;
            board->maxHeight = 2;
            controller->gameBoard = board;
        }
    }

    static GameObject* Label(const std::string& name, GameObject* parent = nullptr) {
        GameObject* object = GameObject::Create(name, parent);
        object->AddComponent<TextMesh>();
        return object;
    }
    static std::string TextOf(GameObject* object) { return object->GetComponent<TextMesh>()->text; }

    // The labels, clock and panels the controller looks up or is given.
    void BuildHud() {
        scoreText = Label("ScoreText");
        levelText = Label("LevelText");
        GameObject* timer = GameObject::Create("TimerIcon");
        timerBar = GameObject::Create("Bar", timer);
        timerBar->AddComponent<SpriteRenderer>();
        timerText = Label("Text", timer);
        timeBonusText = Label("TimeBonusText");
        // Builds an end panel with the ScoreTexts child that PanelText walks through. It starts
        // inactive, so a test can tell when the round opens it.
        auto panel = [](const std::string& name) {
            GameObject* p = GameObject::Create(name);
            GameObject* texts = GameObject::Create("ScoreTexts", p);
            Label("TextScore", texts);
            Label("TextHighScore", texts);
            p->SetActive(false);
            return p;
        };
        controller->gameOverCanvas = panel("GameOverPanel");
        controller->victoryCanvas = panel("VictoryPanel");
        controller->highScoreText = Label("BestLabel");
        controller->helpText = Label("HelpText");
        controller->correctMark = GameObject::Create("CorrectMark");
        controller->hintCountText = Label("HintCount");
        controller->hintGainText = Label("HintGain");
        controller->levelUpBanner = GameObject::Create("LevelUpBanner");
        controller->levelUpText = Label("Text", controller->levelUpBanner.get());
    }
    // The label has to be TextScore or TextHighScore, the two BuildHud creates, since the result
    // of the lookup is used without a check. "TextScore" becomes the path "ScoreTexts/TextScore".
    static std::string PanelText(const Ref<GameObject>& panel, const std::string& label) {
        return TextOf(panel->transform().Find("ScoreTexts/" + label)->gameObject());
    }

    // Starts a game the way the arcade does and steps until the list is in.
    void StartGame(int length) {
        if (!dictionary->isInitialized)
            dictionary->Initialize();
        controller->StartGame(length);
        for (int i = 0; i < 200 && !words->isInitialized; ++i)
            Step();
    }

    // The acceptance list's case.
    static std::string Lower(std::string s) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char can hold.
        for (char& c : s)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }

    // Words of the given length made of distinct letters, none of which is another one's anagram.
    static std::string DistinctWords(int length, int count) {
        std::string list;
        for (int i = 0; i < count; ++i) {
            std::string word;
            for (int k = 0; k < length; ++k)
                word += static_cast<char>('A' + (i * length + k) % 26);
            list += word + "\n";
        }
        return list;
    }

    std::vector<TRVTile*> Tiles() const {
        std::vector<TRVTile*> out;
        for (const auto& t : board->tilesList)
            out.push_back(t.get());
        return out;
    }

    // Puts the row in the order of `target` at once, as a finished drag would leave it.
    void Arrange(const std::string& target) {
        std::vector<Ref<TRVTile>> remaining = board->tilesList;
        std::vector<Ref<TRVTile>> ordered;
        for (char letter : target) {
            auto it = std::find_if(remaining.begin(), remaining.end(), [&](const Ref<TRVTile>& t) {
                return t->GetText() == std::string(1, letter);
            });
            ASSERT_NE(it, remaining.end()) << target;
            ordered.push_back(*it);
            // A used tile leaves the pool, so a repeated letter takes a different tile each time:
            // for "ABA" the second A gets the other A tile.
            remaining.erase(it);
        }
        board->tilesList = ordered;
        for (size_t i = 0; i < ordered.size(); ++i) {
            Vec3 p = ordered[i]->transform().position();
            // Only x changes, to the column of the tile's new index; list order and screen order
            // have to agree.
            p.x = board->columnsList[i];
            ordered[i]->transform().SetPosition(p);
            // Replaces a target left over from an earlier move, as the tile already stands in its
            // column.
            ordered[i]->SetTargetXPos(TRVTile::DEFAULT_TARGET_X_POS);
        }
    }

    // Arranges the dealt word and lets the celebration run to the next deal (or the game's end).
    void SolveCurrentWord() {
        Arrange(controller->currentWord);
        controller->CallCheckWordCouroutine();
        ASSERT_TRUE(controller->isInWinningSequence) << controller->currentWord;
        for (int i = 0; i < 150 && controller->isInWinningSequence && !controller->isGameOver; ++i)
            Step();
    }

    // --- Pointer ---------------------------------------------------------------------------------
    Vec2 ScreenOf(Vec3 world) const { return camera->WorldToScreenPoint(world).xy(); }
    Vec3 CentreOf(TRVTile* tile) const { return tile->transform().position(); }
    // Only injects the position; nothing reacts until a Step follows.
    void PointerAt(Vec3 world) { Input::State().InjectMousePosition(ScreenOf(world)); }
    // The position goes in together with the button, so the step sees the press at the right
    // place. The button stays down until Release, so a drag is Press, one or more MoveTo calls,
    // then Release.
    void Press(Vec3 world) {
        PointerAt(world);
        Input::State().InjectMouseButton(0, true);
        Step();
    }
    void MoveTo(Vec3 world) {
        PointerAt(world);
        Step();
    }
    void Release() {
        Input::State().InjectMouseButton(0, false);
        Step();
    }
    // Press and Release each take a step, so the button is down in one frame and up in the next.
    void Tap(Vec3 world) {
        Press(world);
        Release();
    }

    // Takes the started sounds out of the audio system, so a second call returns only what started
    // in between.
    std::vector<StartedSound> Sounds() { return engine->System<AudioSystem>().TakeStarted(); }
    // How many times the clip started since the last look at the sounds.
    int SoundsOf(const std::string& clip) {
        int count = 0;
        for (const StartedSound& s : Sounds())
            count += s.clip == clip ? 1 : 0;
        return count;
    }
    // 4800 mono samples at 48000 per second make a clip of 0.1 seconds, so tests need no sound
    // files.
    static std::shared_ptr<AudioClip> Clip(const std::string& name) {
        return AudioClip::FromSamples(name, std::vector<float>(4800, 0.1f), 1, 48000);
    }
    // Counts the captured lines of any level that contain the text; a line holding it twice counts
    // once.
    static int CountLog(const std::string& text) {
        return static_cast<int>(
            std::count_if(Debug::Captured().begin(), Debug::Captured().end(),
                          [&](const LogLine& l) { return l.text.find(text) != std::string::npos; }));
    }

    std::filesystem::path folder;
    std::shared_ptr<const Prefab> tilePrefab;
    // The raw pointers below refer to objects and components made through the engine, so the
    // fixture never deletes them. They are null until the setup step that fills them has run.
    Camera* camera = nullptr;
    TRVGameController* controller = nullptr;
    TRVWords* words = nullptr;
    WordDictionaryComponent* dictionary = nullptr;
    TRVGameBoard* board = nullptr;
    GameObject* scoreText = nullptr;
    GameObject* levelText = nullptr;
    GameObject* timerBar = nullptr;
    GameObject* timerText = nullptr;
    GameObject* timeBonusText = nullptr;
};

} // namespace wb::test
