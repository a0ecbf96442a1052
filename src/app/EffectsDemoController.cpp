/*
 * Runs a demo scene whose pictures blink, change colour and fade on timers or button presses while
 * a loading bar loops. Start sets up two repeating calls and subscribes to three events of the
 * services manager, each of which rewrites the status label; OnDestroy removes those
 * subscriptions. Update moves the bar, and LateUpdate picks the landscape or portrait picture and
 * scales it to the camera. The service buttons look the manager up afresh on each press and skip
 * the request when there is none, and scene references are checked for null before use.
 */
#include "app/EffectsDemoController.h"

#include "app/DemoController.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "services/GameServicesManager.h"
#include "util/BlinkAnimation.h"
#include "util/BlinkXTimes.h"
#include "util/CrossFade.h"
#include "util/GuiProgressBar.h"
#include "util/ParticleSystemController.h"
#include "util/PunchToScale.h"
#include "util/SpriteTinter.h"

#include <algorithm>
#include <iterator>

namespace wb {

namespace {

constexpr float LOADING_SECONDS = 4; // one fill of the demo loading bar
const Color TINTS[] = {{1.0f, 0.541f, 0.165f, 1}, {0.345f, 0.761f, 0.29f, 1}, {1.0f, 0.788f, 0.235f, 1}};

// Logs an error on each call that finds no manager and still returns null, so callers must test
// the result.
GameServicesManager* Services() {
    GameServicesManager* services = GameServicesManager::GetInstance();
    if (services == nullptr)
        Debug::LogError("EffectsDemoController: the scene has no GameServicesManager");
    return services;
}

// Scales a picture to cover the main camera's view.
void Cover(GameObject* picture) {
    const Camera* camera = Camera::main();
    const auto* sprite = picture != nullptr ? picture->GetComponent<SpriteRenderer>() : nullptr;
    if (camera == nullptr || sprite == nullptr || !sprite->sprite)
        return;
    const Vec2 size = sprite->sprite->worldSize();
    const float viewHeight = 2 * camera->orthographicSize, viewWidth = viewHeight * camera->aspect();
    // The larger ratio wins, so the picture fills both directions and overflows in one. With an
    // orthographic size of 5 and an aspect of 1.6 the view is 16 by 10; an 8 by 6 sprite gives
    // ratios 2 and 1.67, so cover is 2 and the scale set is 2.04, the extra 2% leaving a margin at
    // the edges. The 0.01 floor avoids dividing by a zero size.
    const float cover = std::max(viewWidth / std::max(size.x, 0.01f), viewHeight / std::max(size.y, 0.01f));
    picture->transform().SetLocalScale({cover * 1.02f, cover * 1.02f, 1});
}

} // namespace

void EffectsDemoController::Describe(ClassInfo<EffectsDemoController>& c) {
    WB_FIELD(c, landscape);
    WB_FIELD(c, portrait);
    WB_FIELD(c, dayLandscape);
    WB_FIELD(c, eveningLandscape);
    WB_FIELD(c, dayPortrait);
    WB_FIELD(c, eveningPortrait);
    WB_STATE(c, isEvening);
    WB_FIELD(c, rabbit);
    WB_FIELD(c, tinter);
    WB_FIELD(c, trophy);
    WB_FIELD(c, sparkles);
    WB_FIELD(c, badge);
    WB_FIELD(c, loadingBar);
    WB_FIELD(c, status);
    WB_STATE(c, nextAchievement);
    WB_OPERATION(c, OnSignIn);
    WB_OPERATION(c, OnSignOut);
    WB_OPERATION(c, OnAddScore);
    WB_OPERATION(c, OnUnlockNext);
    WB_OPERATION(c, OnLeaderboard);
    WB_OPERATION(c, OnAchievements);
    WB_OPERATION(c, OnDayEvening);
    // Start passes these two names as strings to InvokeRepeating, so a rename has to change both
    // places.
    c.Operation("BlinkRabbit", &EffectsDemoController::BlinkRabbit);
    c.Operation("Retint", &EffectsDemoController::Retint);
}

void EffectsDemoController::Start() {
    InvokeRepeating("BlinkRabbit", 1.5f, 3);
    InvokeRepeating("Retint", 0.5f, 2);
    if (GameServicesManager* services = Services()) {
        // The handler holds a Ref and tests it on each call instead of using a bare this, so an
        // event that arrives once the component is gone does nothing.
        auto show = [self = Ref<EffectsDemoController>(this)] {
            if (EffectsDemoController* demo = self.get())
                demo->ShowStatus();
        };
        services->OnSignInSucceededEvent.Subscribe(*this, show);
        services->OnSignedOutEvent.Subscribe(*this, show);
        services->OnScoreSubmittedEvent.Subscribe(*this, show);
    }
    ShowStatus();
}

void EffectsDemoController::OnDestroy() {
    // Uses GetInstance directly because Services would log an error when the manager is already
    // gone at teardown.
    if (GameServicesManager* services = GameServicesManager::GetInstance()) {
        services->OnSignInSucceededEvent.Unsubscribe(*this);
        services->OnSignedOutEvent.Unsubscribe(*this);
        services->OnScoreSubmittedEvent.Unsubscribe(*this);
    }
}

void EffectsDemoController::Update() {
    // The loading bar fills in steps, as a real load reports, and glides between them.
    const float before = loading_;
    loading_ += Time::deltaTime() / LOADING_SECONDS;
    // Counting on to 1.25 keeps the full bar on show for about a second (0.25 of 4 seconds) before
    // it starts again from empty.
    if (loading_ > 1.25f)
        loading_ = 0;
    // Rounds down to eighths and caps at 1: 0.30 gives floor(2.4) / 8 = 0.25. SetValue is called
    // only when the step changes, which includes the drop from 1 to 0 at the restart.
    const auto step = [](float f) { return std::floor(std::min(f, 1.0f) * 8) / 8; };
    if (GuiProgressBar* bar = loadingBar.get(); bar != nullptr && step(before) != step(loading_))
        bar->SetValue(step(loading_) * bar->GetMaxValue());
}

void EffectsDemoController::LateUpdate() {
    // Comes before Cover, which reads the main camera and so sees it as this call leaves it.
    DemoController::KeepStageInView(nullptr);
    // A square screen counts as landscape.
    const bool tall = Screen::height() > Screen::width();
    if (landscape)
        landscape->SetActive(!tall);
    if (portrait)
        portrait->SetActive(tall);
    Cover(tall ? portrait.get() : landscape.get());
}

void EffectsDemoController::ShowStatus() {
    Text* label = status.get();
    if (label == nullptr)
        return;
    const GameServicesManager* services = GameServicesManager::GetInstance();
    if (services == nullptr || !services->IsAvailable())
        label->text = "No game service";
    else
        label->text = services->IsSignedIn() ? "Signed in to the local game service" : "Not signed in";
}

void EffectsDemoController::BlinkRabbit() {
    if (BlinkAnimation* blink = rabbit.get())
        blink->Blink();
}

void EffectsDemoController::Retint() {
    // Advances before use, so the first call shows TINTS[1] and the cycle runs 1, 2, 0.
    tint_ = (tint_ + 1) % static_cast<int>(std::size(TINTS));
    if (SpriteTinter* t = tinter.get())
        t->Retint(TINTS[tint_]);
}

// --- Buttons ----------------------------------------------------------------------------------------

void EffectsDemoController::OnSignIn() {
    if (GameServicesManager* services = Services())
        services->OnLoginButtonClicked();
}

void EffectsDemoController::OnSignOut() {
    if (GameServicesManager* services = Services())
        services->OnLogoutButtonClicked();
}

void EffectsDemoController::OnAddScore() {
    const int score = Random::Range(5, 121);
    Debug::Log("EffectsDemoController::OnAddScore ", score);
    if (GameServicesManager* services = Services())
        services->SubmitScore(static_cast<float>(score));
    // The punch and the sparkles play whether or not a manager was there to take the score.
    if (PunchToScale* punch = trophy.get())
        punch->StartPunching(0.8f);
    if (ParticleSystemController* burst = sparkles.get())
        burst->Play();
}

void EffectsDemoController::OnUnlockNext() {
    GameServicesManager* services = Services();
    if (services == nullptr)
        return;
    const float score = GameServicesManager::ACHIEVEMENT_SCORES[nextAchievement];
    Debug::Log("EffectsDemoController::OnUnlockNext score ", score);
    services->SubmiAchievement(score);
    // The index moves on, wrapping to 0 after the last score, only while signed in. Presses made
    // when signed out keep submitting the same score, so no achievement is passed over.
    if (services->IsSignedIn())
        nextAchievement =
            (nextAchievement + 1) % static_cast<int>(std::size(GameServicesManager::ACHIEVEMENT_SCORES));
    if (BlinkXTimes* blink = badge.get())
        blink->StartBlinking();
}

void EffectsDemoController::OnLeaderboard() {
    if (GameServicesManager* services = Services())
        services->OnLeaderboardButtonClicked();
}

void EffectsDemoController::OnAchievements() {
    if (GameServicesManager* services = Services())
        services->OnAchievementButtonClicked();
}

void EffectsDemoController::OnDayEvening() {
    // Flipped first, because the log line and both sprite choices below read the new state.
    isEvening = !isEvening;
    Debug::Log("EffectsDemoController::OnDayEvening ", isEvening ? "evening" : "day");
    const auto fade = [](const Ref<GameObject>& meadow, const std::shared_ptr<Sprite>& to) {
        if (auto* f = meadow ? meadow->GetComponent<CrossFade>() : nullptr)
            f->CrossFadeTo(to, Vec2(0, 0), Vec2(1, 1));
    };
    // Both meadows get the new picture, not just the visible one, since LateUpdate swaps them when
    // the screen changes shape.
    fade(landscape, isEvening ? eveningLandscape : dayLandscape);
    fade(portrait, isEvening ? eveningPortrait : dayPortrait);
}

void RegisterEffectsDemoComponents(TypeRegistry& registry) {
    registry.Register<EffectsDemoController>();
}

} // namespace wb
