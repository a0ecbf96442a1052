/*
 * Shows and hides a dialog in the world, either by growing it to its full scale or by sliding it
 * between a resting place and the middle. Awake stores the resting position and Start the scale,
 * and the animations work towards these. Show starts the animation, then ShowWithoutAnimation
 * switches renderers and activity, and SetDialogVisibleFlags updates the class-wide record and the
 * hold on the ad banner. Update and DismissCurrentlyVisibleDialog read that record to find the
 * dialog a confirm key acts on.
 */
#include "screens/GenericDialogController.h"

#include "ads/AdMobController.h"
#include "audio/SoundFxManager.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/RunStatic.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Tween.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/LoadingScreenController.h"
#include "util/Util.h"

#include <sstream>

namespace wb {

namespace {
std::string PositionText(Vec3 v) {
    std::ostringstream out;
    out << "(" << v.x << ", " << v.y << ", " << v.z << ")";
    return out.str();
}
} // namespace

// SetDialogVisibleFlags writes these two together and OnDestroy clears them together, so the flag
// and the reference must keep agreeing.
RunStatic<bool> GenericDialogController::isDialogVisible{false};
RunStatic<Ref<GenericDialogController>> GenericDialogController::currentlyVisibleDialog;

// Show calls two methods by name, HideWithoutAnimation through Invoke and
// onShowingAnimationCompleted through the tween. Both are among these operations, so renaming
// either means changing its string as well.
void GenericDialogController::Describe(ClassInfo<GenericDialogController>& c) {
    WB_FIELD(c, dialogClosedFunction);
    WB_FIELD(c, useSlidingAnimation);
    WB_FIELD(c, mContinueButton);
    WB_STATE(c, textField);
    WB_STATE(c, hasButtonController);
    WB_STATE(c, originalScaling);
    WB_STATE(c, transformOriginalPosition);
    WB_STATE(c, isReady);
    WB_STATE(c, coversBanner);
    WB_OPERATION(c, onShowingAnimationCompleted);
    WB_OPERATION(c, ShowDialog);
    WB_OPERATION(c, SlideToShow);
    WB_OPERATION(c, SlideToHide);
    WB_OPERATION(c, HideWithoutAnimation);
    WB_OPERATION(c, SetText);
    WB_OPERATION(c, SetDialogVisibleFlags);
}

GenericDialogController* GenericDialogController::CurrentlyVisibleDialog() {
    return currentlyVisibleDialog.get().get();
}

// --- Lifecycle --------------------------------------------------------------------------------------

void GenericDialogController::Awake() {
    ScreenController::Awake();
    isReady = true;
    if (Transform* t = transform().Find("Text"))
        textField = t->gameObject()->GetComponent<TextMesh>();
    // SlideToHide returns to this point and SlideToShow keeps its z, so it has to be stored before
    // the first slide moves the dialog.
    transformOriginalPosition = transform().position();
}

void GenericDialogController::Start() {
    SectionController::Start();
    if (!mContinueButton) {
        if (Transform* t = transform().Find("ContinueButton"))
            mContinueButton = t->gameObject();
    }
    originalScaling = transform().localScale();
    hasButtonController = GetComponent<ButtonController>() != nullptr;
    if (hasButtonController)
        ActivateButtonController();
    // A sliding dialog stays active at its resting place, while a popping one is deactivated with
    // its renderers off.
    if (useSlidingAnimation)
        SlideToHide();
    else
        ShowWithoutAnimation(false, nullptr);
}

void GenericDialogController::Update() {
    ScreenController::Update();
    const bool confirm = Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
                         Input::GetPadButtonDown(0);
    if (!hasButtonController) {
        // This may hide a different dialog: the one on record is dismissed, not necessarily this
        // one.
        if (confirm)
            DismissCurrentlyVisibleDialog();
        return;
    }
    // After a tap the button controller leaves the keys alone until an arrow is pressed, yet a dialog
    // opens with its default button marked: Enter presses that one, as it shows.
    if (confirm && Util::IsTouchDetected() && CurrentlyVisibleDialog() == this) {
        // The flag was cached in Start, so the component is fetched and tested again here; with no
        // active button the key does nothing.
        ButtonController* keys = GetComponent<ButtonController>();
        if (GenericButton* button = keys != nullptr ? keys->activeButton.get() : nullptr)
            button->HandleKeyDownFromNonTouch();
    }
}

void GenericDialogController::OnDestroy() {
    // A scene left with the dialog open gives the banner back to the next scene.
    if (coversBanner) {
        coversBanner = false;
        AdMobController::UncoverBanner();
    }
    // The record is class-wide and outlives the scene: left standing, it would block the keys and
    // the back key of a next scene that has no dialog of its own to clear it.
    if (currentlyVisibleDialog.get().get() == this) {
        // Done only when the record names this dialog, so destroying a hidden dialog leaves
        // another one's showing on record.
        isDialogVisible = false;
        currentlyVisibleDialog = Ref<GenericDialogController>();
    }
    ScreenController::OnDestroy();
}

// --- Showing and hiding -----------------------------------------------------------------------------

void GenericDialogController::Show(bool shouldShow, bool shouldAdjustPosition) {
    GameObject* self = gameObject();
    if (!shouldShow) {
        if (useSlidingAnimation) {
            SlideToHide();
        } else {
            Tween::Stop(self);
            Invoke("HideWithoutAnimation", POP_SECONDS);
        }
        // The record clears now rather than when the delayed hide runs, so a confirm key pressed
        // during the wait no longer reaches this dialog.
        SetDialogVisibleFlags(false);
        return;
    }
    // Shown again within the half second a hide waits: that hide must not take the new showing away.
    CancelInvoke("HideWithoutAnimation");
    self->SetActive(true);
    if (useSlidingAnimation) {
        SlideToShow();
    } else {
        if (shouldAdjustPosition) {
            if (Camera* camera = Camera::main()) {
                // Pixel centre plus depth, for example (960, 540, 1) on a 1920 by 1080 screen, to
                // be turned into a world position.
                const Vec3 centre(static_cast<float>(Screen::width()) / 2,
                                  static_cast<float>(Screen::height()) / 2, POP_DEPTH);
                transform().SetPosition(camera->ScreenToWorldPoint(centre));
            }
            transform().SetLocalEulerAngles({POP_TILT_DEGREES, 0, 0});
            // Growth starts from nothing only on this path; without the repositioning, the pop
            // starts from whatever scale the dialog has.
            transform().SetLocalScale({0, 0, 0});
        }
        // Clears tweens left from an earlier showing. It has to come before the two calls below,
        // or it would stop the new ones too.
        Tween::Stop(self);
        // On the real clock: the options dialog stops the game clock as it opens.
        Tween::RotateTo(self, {.rotation = Vec3(0, 0, 0), .time = POP_SECONDS, .ignoreTimeScale = true});
        Tween::ScaleTo(self, {.scale = originalScaling,
                              .time = POP_SECONDS,
                              .ease = Ease::InOutSine,
                              .ignoreTimeScale = true,
                              .onComplete = "onShowingAnimationCompleted"});
    }
    if (auto* source = GetComponent<AudioSource>()) {
        Debug::Log("audioSource=", self->path());
        if (SoundFxManager* sound = SoundFxManager::GetInstance())
            sound->Play(source);
    }
    // Needed besides SetActive, because an earlier hide may also have disabled the renderers, and
    // activating the object does not enable them again.
    ShowWithoutAnimation(true, nullptr);
    self->SetActive(true);
    SetDialogVisibleFlags(true);
}

void GenericDialogController::SlideToShow() {
    if (!isReady)
        return;
    gameObject()->SetActive(true);
    Debug::Log("SlideToShow ", name(),
               " transformOriginalPosition=", PositionText(transformOriginalPosition));
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->Play(sound->menuSlidingSound);
    // Only the depth is kept from the resting place: a dialog resting at (30, 5, 2) goes to (0, 0,
    // 2).
    Tween::MoveTo(gameObject(), {.position = Vec3(0, 0, transformOriginalPosition.z),
                                 .time = SLIDE_IN_SECONDS,
                                 .ease = Ease::OutElastic,
                                 .ignoreTimeScale = true});
}

// Moves the dialog and nothing else: the object stays active, and the caller has to clear the
// visibility record, as Show does.
void GenericDialogController::SlideToHide() {
    if (!isReady)
        return;
    Debug::Log("SlideToHide ", name(),
               " transformOriginalPosition=", PositionText(transformOriginalPosition));
    Tween::MoveTo(gameObject(), {.position = transformOriginalPosition,
                                 .time = SLIDE_OUT_SECONDS,
                                 .ease = Ease::OutElastic,
                                 .ignoreTimeScale = true});
}

// A given object narrows only the renderer switching; activation and the record still concern the
// whole dialog.
void GenericDialogController::ShowWithoutAnimation(bool shouldShow, GameObject* object) {
    GameObject* root = object != nullptr ? object : gameObject();
    for (Renderer* r : root->GetComponentsInChildren<Renderer>(true))
        r->SetEnabled(shouldShow);
    gameObject()->SetActive(shouldShow);
    SetDialogVisibleFlags(shouldShow);
}

void GenericDialogController::HideWithoutAnimation() {
    ShowWithoutAnimation(false, nullptr);
}

void GenericDialogController::SetText(const std::string& text) {
    if (TextMesh* t = textField.get())
        t->text = text;
    else
        Debug::LogWarning("GenericDialogController ", gameObject()->path(), " has no \"Text\" for \"", text,
                          "\"");
}

void GenericDialogController::SetDialogVisibleFlags(bool shouldShow) {
    // The banner's canvas draws over the world, so it would sit on top of the dialog and take taps.
    if (shouldShow != coversBanner) {
        // Show(true) gets here twice, through ShowWithoutAnimation and directly, and a delayed
        // hide repeats the clearing. Acting only on a change keeps each CoverBanner paired with
        // one UncoverBanner.
        coversBanner = shouldShow;
        if (shouldShow)
            AdMobController::CoverBanner();
        else
            AdMobController::UncoverBanner();
    }
    isVisible = shouldShow;
    isDialogVisible = shouldShow;
    currentlyVisibleDialog = shouldShow ? Ref<GenericDialogController>(this) : Ref<GenericDialogController>();
}

bool GenericDialogController::IsVisible() {
    return isVisible;
}

void GenericDialogController::DismissCurrentlyVisibleDialog() {
    // Skips the slide and the half second wait, even for a dialog that uses sliding.
    if (GenericDialogController* visible = CurrentlyVisibleDialog())
        visible->HideWithoutAnimation();
}

// --- Buttons ----------------------------------------------------------------------------------------

void GenericDialogController::HandleButtonPreClick(GenericButton*) {
    Debug::Log("ScreenController::HandleButtonPreClick");
}

void GenericDialogController::HandleButtonClick(GenericButton* button) {
    Debug::Log("GenericDialogController::HandleButtonClick");
    // Other names, and a null button, only send the closing notice; this one requests the scene
    // load first and then sends it as well.
    if (button != nullptr && button->name() == "ContinueButton")
        SceneManager::LoadScene(LoadingScreenController::SCENE);
    dialogClosedFunction.Send();
}

} // namespace wb
