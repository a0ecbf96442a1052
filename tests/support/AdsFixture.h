#pragma once

#include "ads/AdMobController.h"
#include "ads/RewardAdListener.h"
#include "engine/Camera.h"
#include "engine/EngineRegistry.h"
#include "engine/Screen.h"
#include "game/GameRegistry.h"
#include "support/EngineFixture.h"
#include "support/RecordingAdsSdk.h"

#include <memory>
#include <string>
#include <vector>

namespace wb::test {

// Writes down how each rewarded video ended for it.
class RewardRecorder : public RewardAdListener {
    WB_COMPONENT(RewardRecorder, RewardAdListener)
public:
    std::vector<std::string> heard;
    void OnRewardVideoCompleted() override { heard.push_back("completed"); }
    void OnRewardVideoClosed() override { heard.push_back("closed"); }
    void OnRewardVideoIncomplete() override { heard.push_back("incomplete"); }
};

// A run whose ads go to a RecordingAdsSdk, with the engine's and the game's components known to
// scene files and a main camera showing 14 x 10 units on a 1280 x 800 screen.
class AdsTest : public EngineTest {
protected:
    AdsTest() { Begin(); }

    // A fresh run in the middle of a test, for tables whose cases each need one.
    void Restart() {
        NewRun();
        Debug::ClearCapture();
        Begin();
    }

    static void StoreConsent(const std::string& choice) { Preferences::SetString("GDPR_npa", choice); }

    std::shared_ptr<RecordingAdsSdk> sdk;

private:
    void Begin() {
        RegisterEngineComponents(TypeRegistry::Global());
        RegisterGameComponents(TypeRegistry::Global());
        Screen::State().SetSize(1280, 800);
        sdk = std::make_shared<RecordingAdsSdk>();
        AdsSdk::Install(sdk);
        GameObject* camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition(Vec3(0, 0, -10));
        camera->AddComponent<Camera>();
    }
};

} // namespace wb::test
