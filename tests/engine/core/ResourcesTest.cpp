/*
 * Tries resource lookup on a small asset folder on disk, with texts asked for by name and sounds
 * pulled in by a scene load. The constructor makes the folder and gives it to the engine as its
 * only root, Write fills it, and the destructor removes it. Failures are judged by the returned
 * values, by the scene loader's last error and by the number of error lines logged.
 */
#include "engine/EngineRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "support/EngineFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace wb::test {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public EngineTest {
protected:
    ResourcesTest() {
        root = fs::temp_directory_path() / ("wb-resources-" + std::to_string(::getpid()));
        fs::create_directories(root / "scenes");
        fs::create_directories(root / "sounds");
        fs::create_directories(root / "words");
        engine->resources().SetRoots({root});
        // The scene text below names "AudioSource" as a type, which the loader has to find in the
        // registry.
        RegisterEngineComponents(TypeRegistry::Global());
    }
    ~ResourcesTest() override { fs::remove_all(root); }

    void Write(const fs::path& relative, const std::string& text) {
        std::ofstream(root / relative, std::ios::binary) << text;
    }
    // Counts the error lines captured so far, so that a second load can be seen to add none.
    static std::size_t Errors() {
        const auto& lines = Debug::Captured();
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [](const LogLine& l) { return l.level == LogLevel::Error; }));
    }

    fs::path root;
};

// A text resource names a file inside the asset folders: no name reaches out of them.
TEST_F(ResourcesTest, TextNamesThatLeaveTheAssetFoldersFindNothing) {
    Write("words/List.txt", "CAT\n");
    const std::string stem = "wb-outside-" + std::to_string(::getpid());
    // This file really exists beside the root, so a name that got out of the folder would find it
    // and the test would notice.
    const fs::path outside = root.parent_path() / (stem + ".txt");
    std::ofstream(outside) << "secret";
    EXPECT_EQ(Resources::LoadText("words/List"), "CAT\n");
    EXPECT_EQ(Resources::LoadText("List"), "CAT\n") << "a bare name is looked for one folder down";
    // Two absolute paths, with and without the extension, then a climb straight out of the root
    // and one that first goes down into a folder that exists.
    for (const std::string& name :
         {outside.string(), (root.parent_path() / stem).string(), "../" + stem, "words/../../" + stem}) {
        EXPECT_FALSE(Resources::LoadText(name).has_value()) << name;
    }
    // It lies outside the root, so the destructor would not remove it.
    fs::remove(outside);
}

// One damaged sound in a scene: the scene loads, the error is said once, and the sound plays as silence.
// A sound name no file has is still a fault of the scene.
TEST_F(ResourcesTest, ASceneWithADamagedSoundLoadsAndTheSoundIsSilence) {
    ExpectError("names a missing sound \"no_such_sound\"");
    ExpectError("broken.wav': no format chunk");
    // RIFF and WAVE stand where a WAV file has them, so the reader gets past the header and fails
    // only on the missing format chunk.
    Write("sounds/broken.wav", "RIFF....WAVEjunk that is no sound");
    const std::string scene = R"({ "objects": [ { "name": "Speaker", "components": [
        { "type": "AudioSource", "clip": "broken", "playOnAwake": true } ] } ] })";
    Write("scenes/WithBrokenSound.json", scene);
    // The same scene under a second name makes the engine ask for the damaged clip again.
    Write("scenes/AgainWithBrokenSound.json", scene);
    ASSERT_TRUE(engine->scenes().LoadNow("WithBrokenSound")) << engine->scenes().lastError();
    EXPECT_EQ(Errors(), 1u);
    EXPECT_TRUE(Debug::Contains("broken.wav"));
    auto* source = SceneManager::GetActiveScene().FindPath("Speaker")->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    // The clip is an object without samples, not null, so Play and the frames after it have a clip
    // to work with.
    EXPECT_EQ(source->clip->Samples(), 0u);
    source->Play();
    Step(5);

    ASSERT_TRUE(engine->scenes().LoadNow("AgainWithBrokenSound"));
    EXPECT_EQ(Errors(), 1u) << "the damaged file is read once";

    Write("scenes/WithMissingSound.json", R"({ "objects": [ { "name": "Speaker", "components": [
        { "type": "AudioSource", "clip": "no_such_sound" } ] } ] })");
    EXPECT_FALSE(engine->scenes().LoadNow("WithMissingSound"));
    EXPECT_NE(engine->scenes().lastError().find("no_such_sound"), std::string::npos);
}

} // namespace
} // namespace wb::test
