/*
 * Covers the arcade's sound options: the button that switches the volume, the component that plays
 * one clip, and the music object that outlives scene loads. The button and the clip player reach
 * their audio source by tag, so most tests first make a source tagged "Sound" and then the
 * component under test. The chosen volume travels through Preferences, which is how a second
 * button learns of it. The music tests instead write small scene files to a temporary folder and
 * load them through the engine.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiRegistry.h"
#include "scramble/ArcadeSound.h"
#include "scramble/ScrambleRegistry.h"
#include "scramble/TRVGlobalMusic.h"
#include "scramble/TRVPlaySound.h"
#include "scramble/TRVToggleSound.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <fstream>

namespace wb::test {
namespace {

using namespace wb::Tarvolin;

std::shared_ptr<AudioClip> Clip(const std::string& name, float seconds = 0.2f) {
    return AudioClip::FromSamples(name, std::vector<float>(static_cast<size_t>(seconds * 1000), 0.1f), 1,
                                  1000);
}

class SoundOptionsTest : public EngineTest {
protected:
    // The tagged object whose audio source the options drive.
    AudioSource* TaggedSource(const std::string& tag, float volume) {
        // Call this before adding a TRVToggleSound that should use the source, because the button
        // looks for it as soon as it is created.
        GameObject* object = GameObject::Create(tag + "Source");
        object->SetTag(tag);
        auto* source = object->AddComponent<AudioSource>();
        source->volume = volume;
        return source;
    }
};

// --- The sound button ---------------------------------------------------------------------------

TEST_F(SoundOptionsTest, TogglingTwiceReturnsToTheFirstVolume) {
    AudioSource* source = TaggedSource("Sound", 1);
    GameObject* button = GameObject::Create("SoundButton");
    auto* picture = button->AddComponent<SpriteRenderer>();
    picture->color = {0.2f, 0.4f, 0.6f, 1};
    auto* toggle = button->AddComponent<TRVToggleSound>();
    // No frame has passed since the component was added, so reading the source's volume and
    // storing it both happen at creation.
    EXPECT_EQ(toggle->currentState, 1);
    EXPECT_FLOAT_EQ(Preferences::GetFloat("SoundVolume", -1), 1);

    toggle->ToggleSound();
    EXPECT_EQ(source->volume, 0);
    EXPECT_EQ(Preferences::GetFloat("SoundVolume", -1), 0);
    EXPECT_EQ(picture->color.a, 0.5f) << "half transparent while off";
    EXPECT_EQ(picture->color.r, 0.2f) << "the colour stays";

    toggle->ToggleSound();
    EXPECT_EQ(source->volume, 1);
    EXPECT_EQ(Preferences::GetFloat("SoundVolume", -1), 1);
    EXPECT_EQ(picture->color.a, 1);
}

// The board and the options each have a sound button: one shows what the other chose when it shows
// again, and the arcade's sounds follow the switch.
TEST_F(SoundOptionsTest, ASecondButtonShowsTheChoiceOfTheFirstAndTheArcadeFollowsTheSwitch) {
    AudioSource* source = TaggedSource("Sound", 1);
    GameObject* board = GameObject::Create("BoardSoundButton");
    auto* onBoard = board->AddComponent<TRVToggleSound>();
    GameObject* options = GameObject::Create("OptionsSoundButton");
    auto* picture = options->AddComponent<Image>();
    auto* inOptions = options->AddComponent<TRVToggleSound>();
    // Hidden before the first press, so this button misses the change and has to pick it up when
    // it is shown again.
    options->SetActive(false);

    GameObject* round = GameObject::Create("Round");
    // Played once with the switch on, so that the silence after the switch is turned off means
    // something.
    ArcadeSound::Play(*round->AddComponent<AudioSource>(), Clip("word"));
    EXPECT_EQ(SoundsStarted(), (std::vector<std::string>{"word"}));

    onBoard->ToggleSound();
    EXPECT_EQ(source->volume, 0);
    EXPECT_EQ(ArcadeSound::ArcadeVolume(), 0);
    ArcadeSound::Play(*round->GetComponent<AudioSource>(), Clip("word"));
    EXPECT_TRUE(SoundsStarted().empty()) << "the switch silences the round too";

    options->SetActive(true);
    EXPECT_EQ(inOptions->currentState, 0);
    EXPECT_EQ(picture->color.a, 0.5f);
    inOptions->ToggleSound();
    // The board button still holds the 0 it chose itself; hiding and showing it makes it take over
    // the 1 that the options button stored.
    board->SetActive(false);
    board->SetActive(true);
    EXPECT_EQ(onBoard->currentState, 1);
    EXPECT_EQ(source->volume, 1);
}

// One way a sound button can come into being. When stored is false, storedVolume is not used.
// expectedState is checked three times: as the button's state, as the source's volume and as the
// stored preference.
struct CreationCase {
    const char* what;
    bool stored;
    float storedVolume;
    float sourceVolume;
    float expectedState;
    float expectedOpacity;
};

TEST_F(SoundOptionsTest, CreationTakesTheStoredVolumeElseTheSources) {
    // In the last case 0.7 is kept as the volume, yet the picture is drawn at 0.5 opacity: a
    // partial volume does not show as fully on.
    const CreationCase cases[] = {
        {"stored off", true, 0, 1, 0, 0.5f},
        {"stored on", true, 1, 0.3f, 1, 1},
        {"nothing stored: the source's volume", false, 0, 0.7f, 0.7f, 0.5f},
    };
    for (const CreationCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Creating a button stores its volume, so without this the third case would find the 1
        // left by the second and never look at the source.
        Preferences::DeleteAll();
        if (c.stored)
            Preferences::SetFloat("SoundVolume", c.storedVolume);
        AudioSource* source = TaggedSource("Sound", c.sourceVolume);
        GameObject* button = GameObject::Create("SoundButton");
        auto* picture = button->AddComponent<Image>();
        auto* toggle = button->AddComponent<TRVToggleSound>();
        EXPECT_FLOAT_EQ(toggle->currentState, c.expectedState);
        EXPECT_FLOAT_EQ(source->volume, c.expectedState);
        EXPECT_FLOAT_EQ(picture->color.a, c.expectedOpacity);
        EXPECT_FLOAT_EQ(Preferences::GetFloat("SoundVolume", -1), c.expectedState);
        // Losing the tag takes the old source out of tag lookups at once, so the next case's
        // button cannot pick it up however late the object itself goes.
        source->gameObject()->SetTag("Untagged");
        Destroy(source->gameObject());
        Destroy(button);
        Step();
    }
}

TEST_F(SoundOptionsTest, ASoundButtonWithNothingTaggedStillStoresAndShows) {
    GameObject* button = GameObject::Create("SoundButton");
    auto* picture = button->AddComponent<SpriteRenderer>();
    auto* toggle = button->AddComponent<TRVToggleSound>();
    // Changed after creation, so the press below has to read the key name at the time it stores.
    toggle->playerPref = "MyVolume";
    toggle->ToggleSound();
    EXPECT_EQ(toggle->currentState, 0);
    EXPECT_EQ(Preferences::GetFloat("MyVolume", -1), 0);
    EXPECT_EQ(picture->color.a, 0.5f);
    // Nothing is tagged yet, so this call only has to return without harm.
    toggle->StartSound();

    // The source comes later: the next press finds it.
    AudioSource* source = TaggedSource("Sound", 0.4f);
    // The state goes from 0 back to 1 and is written to the new source, replacing the 0.4 it came
    // with.
    toggle->ToggleSound();
    EXPECT_EQ(source->volume, 1);
    source->clip = Clip("loop");
    toggle->StartSound();
    EXPECT_TRUE(source->isPlaying());
}

// --- The clip player ------------------------------------------------------------------------------

TEST_F(SoundOptionsTest, PlaySoundGoesOverTheTaggedSourceWithoutStoppingIt) {
    // The volume of 0.6 is there to be recognised in the started chime, and the five-second clip
    // is long enough to be still playing at the end.
    AudioSource* source = TaggedSource("Sound", 0.6f);
    source->clip = Clip("ambience", 5);
    source->Play();
    GameObject* object = GameObject::Create("Chime");
    auto* player = object->AddComponent<TRVPlaySound>();
    player->sound = Clip("chime");
    // Reading the started sounds also empties the list, so the start of "ambience" is not counted
    // below.
    SoundsStarted();

    player->PlaySound();
    const std::vector<StartedSound> started = engine->System<AudioSystem>().TakeStarted();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].clip, "chime");
    EXPECT_FLOAT_EQ(started[0].volume, 0.6f);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(source->clip->Name(), "ambience");
}

TEST_F(SoundOptionsTest, PlaySoundOnEveryActivationAndEveryButtonPress) {
    TaggedSource("Sound", 1);
    GameObject* panel = GameObject::Create("Panel");
    // Switched off before the components are added, so that nothing plays until the panel is first
    // shown.
    panel->SetActive(false);
    auto* button = panel->AddComponent<Button>();
    auto* player = panel->AddComponent<TRVPlaySound>();
    player->sound = Clip("pop");
    player->playOnStart = true;

    panel->SetActive(true);
    Step();
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"pop"});
    // No frame passes here, so the sound has to come from the activation itself. Exactly one "pop"
    // is expected each time, on the first showing as on later ones.
    panel->SetActive(false);
    panel->SetActive(true);
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"pop"});

    // The test connects nothing: the player has to find the Button on its own object and listen to
    // it.
    button->Press();
    button->Press();
    EXPECT_EQ(SoundsStarted(), (std::vector<std::string>{"pop", "pop"}));
}

TEST_F(SoundOptionsTest, PlaySoundWithoutASourceOrClipOrTagDoesNothing) {
    GameObject* object = GameObject::Create("Chime");
    auto* player = object->AddComponent<TRVPlaySound>();
    player->PlaySound(); // no clip
    player->sound = Clip("chime");
    player->PlaySound(); // nothing tagged
    EXPECT_TRUE(Debug::Contains("TRVPlaySound Chime: no audio source tagged \"Sound\""));
    TaggedSource("Sound", 1);
    // A tagged source exists by now, so the silence that follows comes from the changed tag alone.
    player->soundSourceTag = "";
    player->PlaySound();
    EXPECT_TRUE(SoundsStarted().empty());
}

// --- The music keeper ---------------------------------------------------------------------------------

class GlobalMusicTest : public SoundOptionsTest {
protected:
    // The scene files name their components by type, so the types must be registered before any
    // scene is loaded.
    void SetUp() override {
        RegisterAudioComponents(TypeRegistry::Global());
        RegisterScrambleComponents(TypeRegistry::Global());
        // Named after the running test so that tests do not share files; whatever an earlier run
        // left there is removed first.
        folder = std::filesystem::temp_directory_path() /
                 ("wb-music-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "scenes");
        std::vector<std::filesystem::path> roots = engine->resources().roots();
        // The old roots stay in the list, since the clip "music_meadow" is not written to the
        // folder and has to be found elsewhere.
        roots.insert(roots.begin(), folder);
        engine->resources().SetRoots(roots);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    // Writes scenes/<name>.json with a looping music object that plays on awake, and a plain
    // "Floor" object that shows whether the scene itself was loaded.
    void WriteScene(const std::string& name, float instanceTime) {
        std::ofstream(folder / "scenes" / (name + ".json")) << R"({ "name": ")" << name << R"(", "objects": [
            { "name": "Music", "tag": "Music",
              "components": [ { "type": "TRVGlobalMusic", "instanceTime": )"
                                                            << instanceTime << R"( },
                              { "type": "AudioSource", "clip": "music_meadow", "loop": true, "playOnAwake": true } ] },
            { "name": "Floor" } ] })";
    }

    std::filesystem::path folder;
};

TEST_F(GlobalMusicTest, ReloadingTheSceneKeepsExactlyOneMusicObject) {
    WriteScene("Meadow", 0);
    ASSERT_TRUE(engine->scenes().LoadNow("Meadow")) << engine->scenes().lastError();
    Step();
    // Held as a Ref so that the check after the reloads can tell whether this very object was
    // destroyed.
    Ref<GameObject> first = GameObject::FindWithTag("Music");
    ASSERT_TRUE(first);
    AudioSource* music = first->GetComponent<AudioSource>();
    ASSERT_TRUE(music->isPlaying());
    // Lets the music get far enough that a restart would show as a smaller time later on.
    Step(30);
    const float playedFor = music->time();
    EXPECT_GT(playedFor, 0.5f);
    // Drops the first object's own start, so that any start found after the reloads belongs to a
    // copy.
    engine->System<AudioSystem>().TakeStarted();

    for (int reload = 0; reload < 3; ++reload) {
        SceneManager::ReloadActiveScene();
        Step(2);
        EXPECT_EQ(GameObject::FindGameObjectsWithTag("Music").size(), 1u) << "reload " << reload;
    }
    ASSERT_TRUE(first) << "the first music object plays on";
    EXPECT_EQ(GameObject::FindWithTag("Music"), first.get());
    EXPECT_TRUE(first->GetComponent<AudioSource>()->isPlaying());
    EXPECT_GT(first->GetComponent<AudioSource>()->time(), playedFor) << "never restarted";
    EXPECT_TRUE(engine->System<AudioSystem>().TakeStarted().empty()) << "the copies never sounded";
    // The floor is not kept across loads by anything in the scene file, so finding it shows the
    // scene was built again.
    EXPECT_NE(GameObject::Find("Floor"), nullptr);
}

TEST_F(GlobalMusicTest, AnotherSceneWithItsOwnMusicAlsoKeepsTheFirst) {
    WriteScene("Meadow", 0);
    WriteScene("Burrow", 0);
    ASSERT_TRUE(engine->scenes().LoadNow("Meadow"));
    Step();
    Ref<GameObject> first = GameObject::FindWithTag("Music");
    SceneManager::LoadScene("Burrow");
    Step(2);
    // Confirms the switch took place; otherwise a single music object would prove nothing.
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Burrow");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Music").size(), 1u);
    EXPECT_EQ(GameObject::FindWithTag("Music"), first.get());
}

} // namespace
} // namespace wb::test
