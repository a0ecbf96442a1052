/*
 * Shows one tutorial page at a time by switching the dialog's direct children on and off. Start
 * gathers those children and hides the dialog; the three-argument Show then does all the
 * switching, both to open and to close. Opening sends the pause event from Show, while the
 * matching unpause comes from Hide or from the button pre-click. Frame numbers noted in Show and
 * Update let one key press be told apart from the next.
 */
#include "board/TutorialDialogsController.h"

#include "board/GameEventManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "screens/GenericButton.h"
#include "screens/OptionsDialogController.h"
#include "util/Util.h"

namespace wb {

void TutorialDialogsController::Describe(ClassInfo<TutorialDialogsController>& c) {
    WB_STATE(c, pages);
    WB_STATE(c, timeWhenShown);
    WB_STATE(c, mouseClickCount);
    WB_STATE(c, optionsDialog);
}

// Children with these names stay on beside whichever page is asked for.
bool TutorialDialogsController::IsDialogPart(const std::string& name) {
    return name == "DialogBackground" || name == "CloseButton" || name == "CloseIcon" ||
           name == "OptionsButton";
}

void TutorialDialogsController::Awake() {
    GenericDialogController::Awake();
    optionsDialog = Util::FindInLoadedScenes("OptionsDialog");
}

void TutorialDialogsController::Start() {
    SectionController::Start();
    pages.clear();
    const bool tv = Util::isTV();
    for (GameObject* child : gameObject()->children()) {
        pages.emplace_back(child);
        if (Transform* t = child->transform().Find("TV"))
            t->gameObject()->SetActive(tv);
        if (Transform* t = child->transform().Find("NonTV"))
            t->gameObject()->SetActive(!tv);
    }
    // Needs the filled list, since Show reaches the pages only through it.
    Show(false, false, "");
    transformOriginalPosition = transform().position();
    ActivateButtonController();
}

// With shouldShow false this hides everything but sends no unpause; a caller that closes the
// dialog this way has to see to that separately. Nothing checks pageName: one that matches no
// child leaves just the dialog's own parts visible.
void TutorialDialogsController::Show(bool shouldShow, bool /*shouldAdjustPosition*/,
                                     const std::string& pageName) {
    Debug::Log("TutorialDialogsController::Show ", shouldShow ? "true" : "false");
    if (shouldShow) {
        isVisible = true;
        // Update compares this with the current frame, so an Escape press already down when the
        // dialog opens does not close it at once.
        shownFrame_ = Time::frameCount();
        GameEventManager::TriggerGamePause();
    } else {
        isVisible = false;
    }
    for (const Ref<GameObject>& page : pages) {
        if (GameObject* o = page.get())
            o->SetActive(shouldShow && (o->name() == pageName || IsDialogPart(o->name())));
    }
    timeWhenShown = Time::time();
    SetDialogVisibleFlags(shouldShow);
    ActivateButtonController();
    gameObject()->SetActive(shouldShow);
}

// The dialog is hidden before the unpause goes out, so listeners already find isVisible false.
void TutorialDialogsController::Hide() {
    Show(false, false, "");
    isVisible = false;
    GameEventManager::TriggerGameUnpause();
}

bool TutorialDialogsController::ClosedByKeyThisFrame() const {
    return closedByKeyFrame_ == Time::frameCount();
}

bool TutorialDialogsController::ShownThisFrame() const {
    return shownFrame_ == Time::frameCount();
}

void TutorialDialogsController::Update() {
    SectionController::Update();
    if (isVisible && !ShownThisFrame() && Input::GetKeyDown(KeyCode::Escape)) {
        closedByKeyFrame_ = Time::frameCount();
        Hide();
    }
}

void TutorialDialogsController::OnMouseUp() {
    ++mouseClickCount;
    // A first tap 0.4 s after showing leaves the dialog open, one at 1.2 s closes it. As the count
    // carries over between showings, after two taps in total a later tap closes at once, however
    // new the page is.
    if (Time::time() - timeWhenShown > TAP_CLOSES_AFTER_SECONDS || mouseClickCount >= 2)
        Hide();
}

// Unpauses for every button. OptionsButton relies on this, because its click closes the dialog
// through Show and not through Hide.
void TutorialDialogsController::HandleButtonPreClick(GenericButton*) {
    Debug::Log("TutorialDialogsController::HandleButtonPreClick");
    GameEventManager::TriggerGameUnpause();
}

void TutorialDialogsController::HandleButtonClick(GenericButton* button) {
    Debug::Log("TutorialDialogsController HandleButtonClick");
    const std::string name = button != nullptr ? button->name() : "";
    if (name == "CloseButton" || name == "CloseIcon") {
        Hide();
    } else if (name == "OptionsButton") {
        // The tutorial goes away before the options open, so the two dialogs are not up together;
        // it closes even when no options dialog was found.
        Show(false, false, "");
        if (GameObject* options = optionsDialog.get()) {
            if (auto* dialog = options->GetComponent<OptionsDialogController>())
                dialog->Show(true);
        }
    }
}

} // namespace wb
