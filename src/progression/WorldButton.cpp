/*
 * Runs a world's button from its first look to the loading of its level. Start reads the progress
 * store into the child objects; a tap passes through ZoomIn, waits, and reaches DoneZoomOut, which
 * launches, buys or explains. Launching is a delayed LaunchLevel, and that pending call is itself
 * the shared sign, read by IsAnyWorldLaunching, that makes further taps ineffective. The
 * highlighter is separate: keyboard navigation fades one alpha value up and down through a tween
 * that calls back here.
 */
#include "progression/WorldButton.h"

#include "ads/AdsController.h"
#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/RunStatic.h"
#include "engine/SceneManager.h"
#include "engine/Tween.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "progression/LevelLabels.h"
#include "progression/LevelManager.h"
#include "progression/ListLayout.h"
#include "progression/ScrollingPlane.h"
#include "screens/LoadingScreenController.h"
#include "screens/MessageDialogController.h"

namespace wb {

RunStatic<Ref<GameObject>> WorldButton::cantPlayLevelDialog;

namespace {
constexpr int STAR_CHILDREN = 3;
constexpr const char* LIST_NAME = "WorldScrollingPlane";

// The carrots that open a world. Worlds past the price table cost nothing; the world before them
// must still be beaten.
int PriceOf(int levelNo) {
    // Worlds count from 1 and the table from 0, so world 3 reads prices[2]; with a table of 5
    // prices, world 6 costs 0, as does world 0.
    const auto& prices = LevelManager::levelCoinsRequirement.get();
    return levelNo >= 1 && levelNo <= static_cast<int>(prices.size()) ? prices[levelNo - 1] : 0;
}

// The world list the button sits on: its nearest ancestor of that name, else the scene's.
GameObject* WorldList(const Transform& button) {
    for (Transform* p = button.parent(); p != nullptr; p = p->parent()) {
        if (p->gameObject()->name() == LIST_NAME)
            return p->gameObject();
    }
    return GameObject::Find(LIST_NAME);
}
} // namespace

std::string WorldButton::PriceMessage(int price) {
    return "Need " + std::to_string(price) +
           " carrots to unlock.\n\nPlay earlier levels\nto get more carrots.";
}

void WorldButton::Describe(ClassInfo<WorldButton>& c) {
    WB_STATE(c, levelNo);
    WB_STATE(c, highlighterAlpha);
    WB_STATE(c, isLocked);
    WB_STATE(c, clickCount);
    WB_STATE(c, unlockingSequenceParticleSystem);
    // Invoke and the tween name these methods by string, so a renamed method needs its string
    // changed as well as its entry here.
    WB_OPERATION(c, DoneZoomOut);
    WB_OPERATION(c, PlayUnlockSequence);
    WB_OPERATION(c, LaunchLevel);
    WB_OPERATION(c, HighlightTweenOnUpdateCallBack);
}

// --- Lifecycle --------------------------------------------------------------------------------------

void WorldButton::Awake() {
    RubberButton::Awake();
    // A list set in the scene wins; the search only fills an empty reference.
    if (!mContainerPlane)
        mContainerPlane = ListLayout::EnclosingPlane(*gameObject());
    if (auto* particles = GetComponentInChildren<ParticleSystem>(true)) {
        unlockingSequenceParticleSystem = particles;
        particles->Stop();
        particles->gameObject()->SetActive(false);
    }
}

void WorldButton::Start() {
    RubberButton::Start();
    levelNo = LevelNumberFromName(name());
    ShowProgress();
}

void WorldButton::ShowProgress() {
    SetChildText("Text", std::to_string(levelNo));

    SetChildText("ScoreText", BestScoreText(LevelManager::GetBestScore(levelNo)));

    const int stars = LevelManager::GetNumberOfStars(levelNo);
    Debug::Log("levelNo=", levelNo, " numOfStars=", stars);
    // Only the child whose number equals the count is shown: 2 stars show EndLevelStar2 alone, and
    // 0 shows none.
    for (int k = 1; k <= STAR_CHILDREN; ++k)
        SetChildActive("Stars/EndLevelStar" + std::to_string(k), k == stars);

    // World 1 is open whatever the store says, so there is a place to start.
    isLocked = levelNo != 1 && !LevelManager::IsUnlocked(levelNo);
    SetChildActive("LockIcon", isLocked);
    // The price takes the stars' place under a locked world.
    SetChildActive("Stars", !isLocked);
    if (isLocked) {
        // The number is only switched off here; PlayUnlockSequence switches it back on after a
        // purchase.
        SetChildActive("Text", false);
        SetChildText("LockIcon/PriceText", std::to_string(PriceOf(levelNo)));
    }
}

// --- Taps -------------------------------------------------------------------------------------------

void WorldButton::OnMouseDown() {
    BeginPress();
    HideDownState();
}

void WorldButton::ZoomIn() {
    ShowDownState();
    if (highlighter)
        highlighter->SetActive(true);
    Invoke("DoneZoomOut", DONE_ZOOM_DELAY);
}

void WorldButton::DoneZoomOut() {
    // A tap dropped here is not counted towards FREE_TAP. The check also keeps a second tap from
    // buying or launching during the wait before the scene change.
    if (AdsController::isAdVisible || IsAnyWorldLaunching())
        return;
    ++clickCount;
    // Taps 1 to 5 on a locked world go through the beaten and price checks; the sixth skips them
    // and falls to Choose.
    if (clickCount < FREE_TAP && isLocked) {
        GameObject* dialog = cantPlayLevelDialog.get().get();
        Debug::Log("cantPlayLevelDialog=", dialog != nullptr ? dialog->name() : "null");
        // Without a dialog nothing is bought either, since the purchase lies further down.
        if (dialog == nullptr)
            return;
        HideDownState();
        if (!LevelManager::IsPreviousLevelBeaten(levelNo)) {
            ShowCantPlay(FINISH_PREVIOUS_MESSAGE);
            return;
        }
        const int price = PriceOf(levelNo);
        // A balance equal to the price is enough: 50 carrots buy a world costing 50 and leave 0.
        if (LevelManager::GetAvailableCoins() >= price) {
            LevelManager::RemoveCoins(price);
            PlayUnlockSequence();
            return;
        }
        ShowCantPlay(PriceMessage(price));
        return;
    }
    Choose();
}

void WorldButton::Choose() {
    LevelManager::levelNo = levelNo;
    if (clickCount >= FREE_TAP) {
        // For world 4 this marks 1 to 3 unlocked and beaten, while 4 itself is only unlocked,
        // still to be won.
        for (int k = 1; k < levelNo; ++k) {
            LevelManager::SetUnlocked(k);
            LevelManager::SetBeaten(k);
        }
        LevelManager::SetUnlocked(levelNo);
    }
    if (GameObject* list = WorldList(transform()))
        Preferences::SetFloat(ScrollingPlane::STORED_POSITION_KEY, list->transform().position().y);
    Invoke("LaunchLevel", LAUNCH_DELAY);
}

void WorldButton::ShowCantPlay(const std::string& message) {
    GameObject* dialog = cantPlayLevelDialog.get().get();
    // The caller has already made sure the dialog exists; it is not tested for null here.
    if (auto* controller = dialog->GetComponent<MessageDialogController>()) {
        controller->Show(true, false, message);
    } else {
        Debug::LogError("WorldButton: the can't-play dialog ", dialog->name(), " has no message dialog");
    }
}

void WorldButton::PlayUnlockSequence() {
    Debug::Log("WorldButton::PlayUnlockSequence levelNo=", levelNo);
    LevelManager::SetUnlocked(levelNo);
    Preferences::SetInt("lastUnlockedLevelNumber", levelNo);
    if (Transform* lock = transform().Find("LockIcon")) {
        if (auto* animator = lock->gameObject()->GetComponent<Animator>())
            animator->SetBool("locked", false);
    }
    isLocked = false;
    SetChildActive("Stars", true);
    SetChildActive("Text", true); // the world's number takes the lock's place
    // Awake switched the effect's object off, so it has to be active again before it plays.
    if (ParticleSystem* particles = unlockingSequenceParticleSystem.get()) {
        particles->gameObject()->SetActive(true);
        particles->Play();
        if (auto* source = particles->GetComponent<AudioSource>()) {
            if (SoundFxManager* sound = SoundFxManager::GetInstance())
                sound->Play(source);
        }
    }
    Invoke("LaunchLevel", UNLOCK_LAUNCH_DELAY);
}

bool WorldButton::IsAnyWorldLaunching() {
    // Looks for a LaunchLevel still waiting on one of the world buttons, so no separate flag needs
    // to be set or cleared.
    for (const WorldButton* world : FindObjectsOfType<WorldButton>()) {
        if (world->IsInvoking("LaunchLevel"))
            return true;
    }
    return false;
}

void WorldButton::LaunchLevel() {
    const std::string scene = LevelManager::GetGameSceneName(levelNo);
    Debug::Log("WorldButton::LaunchLevel ", scene);
    LoadingScreenController::nextSceneName = scene;
    SceneManager::LoadScene(LoadingScreenController::SCENE);
}

// --- Highlight --------------------------------------------------------------------------------------

void WorldButton::Highlight() {
    if (highlighter)
        highlighter->SetActive(true);
    FadeHighlighter(100);
}

void WorldButton::Unhighlight() {
    FadeHighlighter(0);
}

void WorldButton::FadeHighlighter(float to) {
    // Navigation unhighlights every button at each move: one already faded needs no tween.
    if (highlighterAlpha * 100 == to && Tween::Count(gameObject()) == 0)
        return;
    // The new fade starts from the present alpha so a reversal midway does not jump: at 0.4,
    // fading out runs from 40 to 0. The old tween is stopped first, or both would write the alpha.
    Tween::Stop(gameObject());
    Tween::ValueTo(gameObject(), {.from = highlighterAlpha * 100,
                                  .to = to,
                                  .time = HIGHLIGHT_SECONDS,
                                  .ease = Ease::OutQuad,
                                  .onUpdate = "HighlightTweenOnUpdateCallBack"});
}

void WorldButton::HighlightTweenOnUpdateCallBack(float newValue) {
    // Recorded even without a highlighter, because FadeHighlighter compares this value with its
    // target to skip needless tweens.
    highlighterAlpha = newValue / 100;
    if (!highlighter)
        return;
    if (auto* sprite = highlighter->GetComponent<SpriteRenderer>())
        sprite->color = Color(1, 1, 1, highlighterAlpha);
}

// --- Children ---------------------------------------------------------------------------------------

void WorldButton::SetChildActive(const std::string& path, bool active) {
    if (Transform* t = transform().Find(path))
        t->gameObject()->SetActive(active);
}

void WorldButton::SetChildText(const std::string& path, const std::string& text) {
    if (Transform* t = transform().Find(path)) {
        if (auto* mesh = t->gameObject()->GetComponent<TextMesh>())
            mesh->text = text;
    }
}

} // namespace wb
