/*
 * Loads a scene made of the shipped sound and music prefabs and checks that the managers arrive
 * with their clips and survive a reload of the same scene as single instances. SetUp writes the
 * scene file into a temporary folder and puts that folder in front of the resource roots, and
 * TearDown removes it. The tests load by scene name and step once before they look, so that the
 * new objects have started.
 */
#include "game/audio/AudioTestSupport.h"

#include <filesystem>
#include <fstream>

namespace wb::test {
namespace {

// The shipped prefabs in a scene of their own, loaded the way the game loads scenes.
class SoundPrefabTest : public AudioTest {
protected:
    void SetUp() override {
        // Without the rendered clips the checks on names and playback could not pass, so the test
        // is skipped. SetUp then returns here and folder stays empty.
        if (!Resources::LoadClip("button_click")) {
            GTEST_SKIP() << "the rendered sounds are missing: build the wb_sounds target first";
        }
        // The test's name is part of the path, so tests of this fixture running side by side do
        // not delete each other's scene.
        folder = std::filesystem::temp_directory_path() /
                 ("wb-sound-prefab-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder / "scenes");
        std::ofstream(folder / "scenes" / "SoundScene.json")
            << R"({ "name": "SoundScene", "objects": [ { "prefab": "prefabs/SoundFxManager" },
                   { "prefab": "prefabs/MusicManager" }, { "name": "Board" } ] })";
        std::vector<std::filesystem::path> roots = engine->resources().roots();
        // First in the list, but the existing roots stay behind it, since the prefabs and clips
        // the scene refers to are still found there.
        roots.insert(roots.begin(), folder);
        engine->resources().SetRoots(roots);
    }
    void TearDown() override {
        // An empty path means SetUp skipped before it made a folder, so there is nothing to
        // remove.
        if (!folder.empty())
            std::filesystem::remove_all(folder);
    }

    template <class T> int CountEverywhere() { return static_cast<int>(FindObjectsOfType<T>(true).size()); }

    std::filesystem::path folder;
};

TEST_F(SoundPrefabTest, ManagersComeFromThePrefabsWithTheirClips) {
    ASSERT_TRUE(engine->scenes().LoadNow("SoundScene")) << engine->scenes().lastError();
    Step();
    SoundFxManager* sound = SoundFxManager::GetInstance();
    MusicManager* music = MusicManager::GetInstance();
    ASSERT_NE(sound, nullptr);
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(sound->buttonClickSound);
    EXPECT_EQ(sound->buttonClickSound->Name(), "button_click");
    EXPECT_EQ(sound->audioSources.size(), 32u);
    EXPECT_EQ(music->defaultMusicAudioClip.size(), 2u);
    ASSERT_NE(music->GetPlayingAudioClip(), nullptr);
    EXPECT_EQ(music->GetPlayingAudioClip()->Name(), "music_meadow");
    EXPECT_FLOAT_EQ(music->GetComponent<AudioSource>()->volume, 0.45f);

    sound->PlayClickSound();
    // Only the last entry is compared, because the list may also hold sounds begun since the scene
    // was loaded, such as the music.
    const auto started = Started();
    ASSERT_FALSE(started.empty());
    EXPECT_EQ(started.back().clip, "button_click");
}

TEST_F(SoundPrefabTest, ReloadingTheSceneKeepsExactlyOneOfEachAndTheMusicRunning) {
    ASSERT_TRUE(engine->scenes().LoadNow("SoundScene")) << engine->scenes().lastError();
    Step();
    // Held as Refs so that the test can ask after the reload whether the same objects are still
    // alive.
    Ref<SoundFxManager> sound(SoundFxManager::GetInstance());
    Ref<MusicManager> music(MusicManager::GetInstance());
    AudioSource* track = music->GetComponent<AudioSource>();
    StepSeconds(2.0);
    const float before = track->time();
    // Throws away the sounds begun so far, so that the loop at the end sees only what the reload
    // started.
    Started();

    Debug::ClearCapture();
    ASSERT_TRUE(engine->scenes().LoadNow("SoundScene")) << engine->scenes().lastError();
    Step();

    EXPECT_TRUE(Debug::Contains("Destroying SoundFXManager"));
    EXPECT_TRUE(Debug::Contains("MusicManager Destroying new instance"));
    ASSERT_TRUE(sound);
    ASSERT_TRUE(music);
    EXPECT_EQ(SoundFxManager::GetInstance(), sound.get());
    EXPECT_EQ(MusicManager::GetInstance(), music.get());
    EXPECT_EQ(CountEverywhere<SoundFxManager>(), 1);
    EXPECT_EQ(CountEverywhere<MusicManager>(), 1);
    // 32 and not 64: the pool of the second manager has to go together with it.
    EXPECT_EQ(CountEverywhere<PooledAudioSource>(), 32);
    EXPECT_TRUE(track->isPlaying());
    // The track had about 2 s behind it and only one step follows the reload, so a track started
    // afresh would be far below the earlier time.
    EXPECT_GT(track->time(), before);
    for (const StartedSound& s : Started())
        EXPECT_NE(s.clip, "music_meadow") << "the copy never played";
}

} // namespace
} // namespace wb::test
