/*
 * Runs the shared dialogs and small menu actions of a scene from one live hub. Confirm dialogs
 * open through OpenCounted, which raises visibleDialogCount; closing one gives its count back at
 * once, while a player's answer gives it back after a delay. Other screens read the number through
 * VisibleDialogCount. The help and options panels are shown directly and leave the count alone.
 * Awake finds the dialogs and settles which hub stays, and Start then puts the confirm dialogs it
 * handles out of sight.
 */
#include "screens/UIEvents.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RunStatic.h"
#include "engine/SceneManager.h"
#include "engine/audio/AudioClip.h"
#include "platform/GameSettings.h"
#include "platform/UrlOpener.h"
#include "screens/ConfirmDialog.h"
#include "screens/GenericDialogController.h"
#include "screens/LoadingScreenController.h"
#include "screens/ToolkitPanel.h"
#include "util/Util.h"

#include <algorithm>
#include <functional>

namespace wb {

RunStatic<Ref<UIEvents>> UIEvents::instance;

// DecreaseVisibleDialogCount, LoadWorldsSceneStep2 and LoadHowToPlaySceneStep2 are also called
// through Invoke by a string further down. Renaming one of them means changing its string as well.
void UIEvents::Describe(ClassInfo<UIEvents>& c) {
    WB_FIELD(c, exitConfirmDialog);
    WB_FIELD(c, messageDialog);
    WB_FIELD(c, demoPromptDialog);
    WB_FIELD(c, acknowledgementDialog);
    WB_FIELD(c, resetGameConfirmDialog);
    WB_FIELD(c, helpDialog);
    WB_FIELD(c, optionsDialog);
    WB_FIELD(c, deadEndDialog);
    WB_FIELD(c, websiteURL);
    WB_STATE(c, visibleDialogCount);
    WB_OPERATION(c, ShowExitConfirmDialog);
    WB_OPERATION(c, HideExitGameDialog);
    WB_OPERATION(c, ExitConfirmDialogEvent);
    WB_OPERATION(c, ShowResetGameConfirmDialog);
    WB_OPERATION(c, HideResetGameConfirmDialog);
    WB_OPERATION(c, ResetGameConfirmDialogEvent);
    WB_OPERATION(c, ResetTheGame);
    WB_OPERATION(c, ShowAcknowlegmentDialog);
    WB_OPERATION(c, HideAcknowlegmentDialog);
    WB_OPERATION(c, AcknowledgementDialogEvent);
    WB_OPERATION(c, ShowDemoPromptDialog);
    WB_OPERATION(c, HideDemoPromptDialog);
    WB_OPERATION(c, ShowDeadEndDialog);
    WB_OPERATION(c, HideDeadEndDialog);
    WB_OPERATION(c, ShowMessageDialog);
    WB_OPERATION(c, HideMessageDialog);
    WB_OPERATION(c, ShowHelpDialog);
    WB_OPERATION(c, ShowOptionsDialog);
    WB_OPERATION(c, DecreaseVisibleDialogCount);
    WB_OPERATION(c, DelayDecreasingVisibleDialogCount);
    WB_OPERATION(c, PlayClickSound);
    WB_OPERATION(c, ChangeMusicLevel);
    WB_OPERATION(c, ChangeEffectsLevel);
    WB_OPERATION(c, OnWebsiteButtonClicked);
    WB_OPERATION(c, LoadWorldsScene);
    WB_OPERATION(c, LoadHowToPlayScene);
    WB_OPERATION(c, LoadWorldsSceneStep2);
    WB_OPERATION(c, LoadHowToPlaySceneStep2);
    WB_OPERATION(c, LoadSceneAsync);
}

// With no live hub there is nothing to count, so the answer is 0 and callers need no check of
// their own.
int UIEvents::VisibleDialogCount() {
    UIEvents* hub = instance.get().get();
    return hub != nullptr ? hub->visibleDialogCount : 0;
}

// --- Lifecycle --------------------------------------------------------------------------------------

namespace {
// Screen dialogs of the same names may share the scene: only a dialog of the hub's own kind is taken.
void FindIfUnset(Ref<GameObject>& dialog, const char* name) {
    GameObject* found = dialog ? nullptr : GameObject::Find(name);
    if (found != nullptr && found->GetComponent<ConfirmDialog>() != nullptr)
        dialog = found;
}
void FindAlways(Ref<GameObject>& panel, const char* name) {
    // The named panel wins over the scene's choice, as long as there is one.
    GameObject* found = GameObject::Find(name);
    if (found != nullptr && found->GetComponent<ToolkitPanel>() != nullptr)
        panel = found;
}
} // namespace

void UIEvents::Awake() {
    FindIfUnset(acknowledgementDialog, "AcknowledgementDialog");
    FindIfUnset(exitConfirmDialog, "ExitConfirmDialog");
    FindIfUnset(resetGameConfirmDialog, "ResetGameConfirmDialog");
    FindIfUnset(deadEndDialog, "DeadEndDialog");
    FindIfUnset(demoPromptDialog, "DemoPromptDialog");
    FindIfUnset(messageDialog, "MessageDialog");
    FindAlways(helpDialog, "HelpDialog");
    FindAlways(optionsDialog, "OptionsDialog");

    UIEvents* live = instance.get().get();
    // A hub already marked for destruction does not count as live, so a new hub can take its place
    // while the old one is still going away.
    if (live != nullptr && live != this && !live->isPendingDestroy()) {
        Debug::LogWarning("UIEvents: ", gameObject()->path(), " is a second hub; ",
                          live->gameObject()->path(), " stays");
        isDuplicate_ = true;
        Destroy(gameObject());
        return;
    }
    instance = Ref<UIEvents>(this);
}

void UIEvents::Start() {
    // A duplicate leaves the dialogs alone: it looks them up by the same names as the hub that
    // stays, and could switch off the very objects that hub is using.
    if (isDuplicate_)
        return;
    for (const Ref<GameObject>* d : {&demoPromptDialog, &exitConfirmDialog, &deadEndDialog}) {
        if (GameObject* o = d->get())
            o->SetActive(false);
    }
    for (const Ref<GameObject>* d : {&resetGameConfirmDialog, &acknowledgementDialog}) {
        if (ConfirmDialog* dialog = Dialog(*d, nullptr))
            dialog->Hide();
        if (GameObject* o = d->get())
            o->SetActive(false);
    }
}

// --- Counting ---------------------------------------------------------------------------------------

ConfirmDialog* UIEvents::Dialog(const Ref<GameObject>& dialog, const char* what) const {
    GameObject* o = dialog.get();
    auto* d = o != nullptr ? o->GetComponent<ConfirmDialog>() : nullptr;
    // Callers that can do without the dialog, such as Start, pass null for what and get no error
    // in the log.
    if (d == nullptr && what != nullptr)
        Debug::LogError("UIEvents: no ", what, " in the scene");
    return d;
}

ToolkitPanel* UIEvents::Panel(const Ref<GameObject>& panel, const char* what) const {
    GameObject* o = panel.get();
    auto* p = o != nullptr ? o->GetComponent<ToolkitPanel>() : nullptr;
    if (p == nullptr)
        Debug::LogError("UIEvents: no ", what, " in the scene");
    return p;
}

bool UIEvents::OpenCounted(const Ref<GameObject>& dialog, const char* what, const std::string* message) {
    ConfirmDialog* d = Dialog(dialog, what);
    if (d == nullptr)
        return false;
    // isVisible alone would refuse a dialog whose object was deactivated while still marked
    // visible. Testing the hierarchy too lets that one be opened again.
    if (d->isVisible && d->gameObject()->activeInHierarchy()) {
        Debug::Log("UIEvents: the ", what, " is already open");
        return false;
    }
    // Counted before Show, so whatever Show sets off already finds the dialog in the count.
    ++visibleDialogCount;
    // The pointer separates a dialog that is given its text from one that shows its own. It is
    // used only during this call, so a caller's local string is enough.
    if (message != nullptr)
        d->Show(*message);
    else
        d->Show();
    return true;
}

void UIEvents::CloseCounted(const Ref<GameObject>& dialog, const char* what) {
    ConfirmDialog* d = Dialog(dialog, what);
    if (d == nullptr)
        return;
    // Read before Hide, which may change the flag. Only a dialog marked visible gives its count
    // back: if another dialog is open and this one is not marked visible, the count stays at 1.
    if (d->isVisible)
        DecreaseVisibleDialogCount();
    d->Hide();
}

// The dialog is hidden right away but keeps its count for ANSWER_BLOCK_SECONDS. Screens that
// ignore their buttons while a dialog is counted therefore don't react to the same tap that
// answered it.
void UIEvents::Answered(const Ref<GameObject>& dialog, const char* what) {
    DelayDecreasingVisibleDialogCount();
    if (ConfirmDialog* d = Dialog(dialog, what))
        d->Hide();
}

void UIEvents::DecreaseVisibleDialogCount() {
    // Stops at 0, so an extra decrease can't distort later openings: from -1, the next open dialog
    // would bring the count to 0 and look closed.
    visibleDialogCount = std::max(0, visibleDialogCount - 1);
}

void UIEvents::DelayDecreasingVisibleDialogCount() {
    // Each call takes off one, whichever dialog it came from. If a second dialog opens during the
    // wait, the count goes from 1 to 2 and then back to 1, so the new dialog still blocks.
    Invoke("DecreaseVisibleDialogCount", ANSWER_BLOCK_SECONDS);
}

// --- The dialogs ------------------------------------------------------------------------------------

void UIEvents::ShowExitConfirmDialog() {
    OpenCounted(exitConfirmDialog, "exit confirmation");
}

void UIEvents::HideExitGameDialog() {
    CloseCounted(exitConfirmDialog, "exit confirmation");
}

void UIEvents::ExitConfirmDialogEvent(GameObject* button) {
    PlayClickSound();
    // The button's object name carries the answer. Without a button, or with a name other than
    // these two, the dialog closes as it does for No, only without a log line.
    const std::string name = button != nullptr ? button->name() : "";
    if (name == "YesButton") {
        Debug::Log("Exit Confirm Dialog : Yes button clicked");
        Util::CustomApplicationQuit();
    } else if (name == "NoButton") {
        Debug::Log("Exit Confirm Dialog : No button clicked");
    }
    // Reached after Yes too, so the dialog is also put away when the quit call returns.
    Answered(exitConfirmDialog, "exit confirmation");
}

void UIEvents::ShowResetGameConfirmDialog() {
    // The shared flag is raised only when this call opened the dialog. Raising it for a missing
    // dialog would leave it set with no answer to clear it.
    if (OpenCounted(resetGameConfirmDialog, "reset confirmation"))
        GenericDialogController::isDialogVisible = true;
}

void UIEvents::HideResetGameConfirmDialog() {
    CloseCounted(resetGameConfirmDialog, "reset confirmation");
}

void UIEvents::ResetGameConfirmDialogEvent(GameObject* button) {
    // Unlike the exit question, a call without a button is ignored here: the dialog stays open and
    // keeps its count.
    if (button == nullptr)
        return;
    DelayDecreasingVisibleDialogCount();
    PlayClickSound();
    Debug::Log("Reset Game Confirm Dialog : ", button->name() == "YesButton" ? "Yes" : "No",
               " button clicked");
    // Cleared at once, while the hub's own count drops only after the delay.
    GenericDialogController::isDialogVisible = false;
    if (ConfirmDialog* d = Dialog(resetGameConfirmDialog, "reset confirmation"))
        d->Hide();
}

void UIEvents::ResetTheGame() {
    Debug::Log("Reset the game...");
    PlayClickSound();
}

void UIEvents::ShowAcknowlegmentDialog() {
    if (OpenCounted(acknowledgementDialog, "acknowledgement"))
        GenericDialogController::isDialogVisible = true;
}

void UIEvents::HideAcknowlegmentDialog() {
    CloseCounted(acknowledgementDialog, "acknowledgement");
}

void UIEvents::AcknowledgementDialogEvent() {
    PlayClickSound();
    GenericDialogController::isDialogVisible = false;
    Answered(acknowledgementDialog, "acknowledgement");
}

void UIEvents::ShowDemoPromptDialog() {
    OpenCounted(demoPromptDialog, "demo prompt");
}

void UIEvents::HideDemoPromptDialog() {
    CloseCounted(demoPromptDialog, "demo prompt");
}

void UIEvents::ShowDeadEndDialog() {
    OpenCounted(deadEndDialog, "dead-end dialog");
}

void UIEvents::HideDeadEndDialog() {
    CloseCounted(deadEndDialog, "dead-end dialog");
}

// NOLINTNEXTLINE(performance-unnecessary-value-param): a described operation takes its argument by value
void UIEvents::ShowMessageDialog(std::string message) {
    OpenCounted(messageDialog, "message dialog", &message);
}

void UIEvents::HideMessageDialog() {
    CloseCounted(messageDialog, "message dialog");
}

void UIEvents::ShowHelpDialog() {
    PlayClickSound();
    if (ToolkitPanel* p = Panel(helpDialog, "help dialog")) {
        // A panel hides itself when it becomes active, so Show has to follow the activation;
        // before it, the panel would be closed again.
        p->gameObject()->SetActive(true);
        p->Show();
    }
}

void UIEvents::ShowOptionsDialog() {
    if (ToolkitPanel* p = Panel(optionsDialog, "options dialog")) {
        p->gameObject()->SetActive(true);
        p->Show();
    }
}

// --- Small scene-wide actions ---------------------------------------------------------------------------

void UIEvents::PlayClickSound() {
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->PlayClickSound();
}

void UIEvents::ChangeMusicLevel(float sliderValue) {
    // Listeners get the slider value times 100: 0.25 goes out as 25. ChangeEffectsLevel uses the
    // same scale.
    SceneManager::BroadcastToAll("OnMusicVolumeChanged", sliderValue * 100.0f);
}

void UIEvents::ChangeEffectsLevel(float sliderValue) {
    SceneManager::BroadcastToAll("OnSoundVolumeChanged", sliderValue * 100.0f);
}

void UIEvents::OnWebsiteButtonClicked() {
    UrlOpener::OpenURL(!websiteURL.empty() ? websiteURL : GameSettings::Get().linksHost);
}

// Gives 0 when there is no sound manager or no click clip, so the scene changes that use it as
// their delay still go ahead.
float UIEvents::ClickSoundLength() const {
    SoundFxManager* sound = SoundFxManager::GetInstance();
    return sound != nullptr && sound->buttonClickSound ? sound->buttonClickSound->Length() : 0.0f;
}

void UIEvents::LoadWorldsScene() {
    PlayClickSound();
    // The load waits for the length of the click sound, so that leaving the scene doesn't cut it
    // short.
    Invoke("LoadWorldsSceneStep2", ClickSoundLength());
}

void UIEvents::LoadHowToPlayScene() {
    PlayClickSound();
    Invoke("LoadHowToPlaySceneStep2", ClickSoundLength());
}

void UIEvents::LoadWorldsSceneStep2() {
    // The target must be stored before the loading scene is started, since that name is all this
    // method hands over to it.
    LoadingScreenController::nextSceneName = "WorldSelectScene";
    SceneManager::LoadScene(LoadingScreenController::SCENE);
}

void UIEvents::LoadHowToPlaySceneStep2() {
    // Loads the help scene directly, without going through the loading scene.
    SceneManager::LoadScene("HelpScene");
}

// The name is taken by value because a coroutine keeps its parameters in its own frame; a
// reference could outlive the caller's string. An empty name ends the routine without loading
// anything.
Routine UIEvents::LoadSceneAsync(std::string sceneName) {
    if (sceneName.empty())
        co_return;
    AsyncOperation load = SceneManager::LoadSceneAsync(sceneName);
    // Named, not written inside the co_await: GCC 12 destroys such a lambda's captures twice.
    std::function<bool()> loaded = [load] { return load.isDone(); };
    // The routine stays suspended until the load reports that it is done, so whoever waits on the
    // routine waits for the scene.
    co_await WaitUntil(loaded);
}

} // namespace wb
