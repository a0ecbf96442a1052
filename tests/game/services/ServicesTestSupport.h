#pragma once

#include "audio/SoundFxManager.h"
#include "engine/EngineRegistry.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "game/GameRegistry.h"
#include "platform/GameServicesProxy.h"
#include "services/GameServicesManager.h"
#include "services/GameServicesSettings.h"
#include "support/BuildFromJson.h"
#include "support/EngineFixture.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace wb::test {

// An adapter that writes down what the front asks of it and reports the outcomes a test chooses.
class RecordingProxy : public GameServicesProxy {
    WB_COMPONENT(RecordingProxy, GameServicesProxy)
public:
    using GameServicesProxy::ShowLeaderboard;
    using GameServicesProxy::UnlockAchievement;

    std::vector<std::string> calls;
    bool signedIn = false;
    // What a sign-in does at once: succeed, fail, or nothing (the service has not answered yet).
    enum class Answer { Succeed, Fail, Wait } answer = Answer::Wait;

    void SignIn() override {
        calls.push_back("SignIn");
        if (answer == Answer::Succeed) {
            signedIn = true;
            OnSignInSucceeded();
        } else if (answer == Answer::Fail) {
            OnSignInFailed();
        }
    }
    void SignOut() override {
        calls.push_back("SignOut");
        signedIn = false;
        OnSignedOut();
    }
    void ShowLeaderboard() override { calls.push_back("ShowLeaderboard"); }
    void ShowAchievement() override { calls.push_back("ShowAchievement"); }
    bool IsSignedIn() const override { return signedIn; }
    void SubmitScore(float score, int index) override {
        calls.push_back("SubmitScore " + std::to_string(static_cast<int>(score)) + " #" +
                        std::to_string(index));
    }
    void SubmitScore(float score, const std::string& id) override {
        calls.push_back("SubmitScore " + std::to_string(static_cast<int>(score)) + " " + id);
    }
    void UnlockAchievement(const std::string& id) override { calls.push_back("Unlock " + id); }
};

// A signed-in front over a recording adapter, as the arcade finds it when the player has signed in.
inline RecordingProxy* SignedInRecorder() {
    TypeRegistry::Global().Register<RecordingProxy>();
    GameObject* o = BuildObject(R"({"name": "GameServicesManager", "components": [{"type": "RecordingProxy"},
        {"type": "GameServicesManager", "gameServiceProxy": "."}]})");
    auto* adapter = o->GetComponent<RecordingProxy>();
    adapter->answer = RecordingProxy::Answer::Succeed;
    o->GetComponent<GameServicesManager>()->OnLoginButtonClicked();
    adapter->calls.clear();
    return adapter;
}

// A run with the game's components and a sound service with a click, in which a test builds a
// game-service front around the adapter it wants. With a preferences file, a later Restart is the
// next launch of the game on the same machine.
class ServicesTest : public EngineTest {
protected:
    ServicesTest() {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        TypeRegistry::Global().Register<RecordingProxy>();
        MakeSoundService();
    }
    ~ServicesTest() override {
        engine.reset();
        if (!prefsFolder.empty())
            std::filesystem::remove_all(prefsFolder);
    }

    // From now on the preferences live in a file, so they outlast Restart.
    void KeepPreferencesOnDisk() {
        // The process id keeps runs of the suite in other checkouts on this machine apart.
        prefsFolder = std::filesystem::temp_directory_path() /
                      ("wb-services-" + std::to_string(getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(prefsFolder);
        Restart();
    }
    // Saves, ends the run and starts the next one.
    void Restart() {
        Preferences::Save();
        EngineOptions options = RunOptions();
        if (!prefsFolder.empty())
            options.preferencesFile = prefsFolder / "prefs.json";
        NewRun(options);
        Debug::ClearCapture();
        MakeSoundService();
    }

    void MakeSoundService() {
        auto* sounds = GameObject::Create("SoundFxManager")->AddComponent<SoundFxManager>();
        sounds->buttonClickSound = AudioClip::FromSamples("click", std::vector<float>(100, 0.1f), 1, 1000);
    }

    // A front with an adapter of the given type on its object ("" for none), started.
    GameServicesManager* MakeManager(const std::string& adapter = "RecordingProxy") {
        const std::string proxy = adapter.empty() ? "" : R"({"type": ")" + adapter + R"("}, )";
        const std::string link = adapter.empty() ? "" : R"(, "gameServiceProxy": ".")";
        GameObject* o = BuildObject(R"({"name": "GameServicesManager", "components": [)" + proxy +
                                    R"({"type": "GameServicesManager")" + link + "}]}");
        Step();
        return o != nullptr ? o->GetComponent<GameServicesManager>() : nullptr;
    }
    static RecordingProxy* Recorder(GameServicesManager* manager) {
        return manager->gameObject()->GetComponent<RecordingProxy>();
    }

    int Clicks() {
        int n = 0;
        for (const StartedSound& s : engine->System<AudioSystem>().TakeStarted())
            n += s.clip == "click";
        return n;
    }

    static std::string AchievementId(size_t i) { return GameServicesSettings::Get().achievements.at(i).id; }
    static std::string LeaderboardId(size_t i) { return GameServicesSettings::Get().leaderboards.at(i).id; }

    std::filesystem::path prefsFolder;
};

} // namespace wb::test
