/*
 * Asks the player for the ad consent choice, stores it and announces it. CreateInstance makes the
 * dialog; Awake reads the stored choice and finds the pages, and Start fetches a configuration
 * that supplies the texts and can keep the dialog hidden. DecideToShow then either removes the
 * object or schedules ShowDialog. The buttons lead through one or two pages to BroadcastChoice and
 * CloseDialog, which removes the object after a delay. The choice, the texts and the visible flag
 * are static, so they are shared beyond one controller object.
 */
#include "consent/GDPRDialogController.h"

#include "ads/AdMobController.h"
#include "consent/GDPRDialog.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Routine.h"
#include "engine/RunStatic.h"
#include "engine/SceneManager.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "platform/GameSettings.h"
#include "platform/HttpRequest.h"
#include "platform/XmlDocument.h"

#include <memory>

namespace wb {

RunStatic<std::string> GDPRDialogController::gdprChoice{std::string(NO_CHOICE)};
RunStatic<bool> GDPRDialogController::playerHasMadeChoice(false);
RunStatic<bool> GDPRDialogController::isVisible(false);
RunStatic<std::string> GDPRDialogController::titleText;
RunStatic<std::string> GDPRDialogController::text1;
RunStatic<std::string> GDPRDialogController::text2;
RunStatic<std::string> GDPRDialogController::yesText;
RunStatic<std::string> GDPRDialogController::noText;
RunStatic<Ref<GDPRDialogController>> GDPRDialogController::instance;

namespace {

// For "  yes\n" first is 2 and the last kept character is at 4, so 4 - 2 + 1 = 3 characters
// remain. A blank string returns early, before npos could enter that sum.
std::string Trimmed(const std::string& s) {
    const char* space = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

GDPRDialog* PageAt(GameObject& root, const char* name) {
    Transform* t = root.transform().Find(name);
    return t != nullptr ? t->gameObject()->GetComponent<GDPRDialog>() : nullptr;
}

} // namespace

void GDPRDialogController::Describe(ClassInfo<GDPRDialogController>& c) {
    WB_FIELD(c, gdprDialog1);
    WB_FIELD(c, gdprDialog2);
    WB_FIELD(c, blackAreaAnimator);
    WB_FIELD(c, alwaysShow);
    WB_FIELD(c, url);
    WB_STATE(c, waitingForConfiguration);
    WB_STATE(c, showScheduled);
    WB_STATE(c, isClosing);
    WB_OPERATION(c, OnGDPRYes);
    WB_OPERATION(c, OnGDPRNo);
    WB_OPERATION(c, OnGDPR2Agree);
    WB_OPERATION(c, OnGDPR2Back);
    WB_OPERATION(c, OnLearnMoreButtonClicked);
}

// --- Screens ------------------------------------------------------------------------------------------

bool GDPRDialogController::CheckIfPlayerHasMadeChoice() {
    gdprChoice = Preferences::GetString(CHOICE_KEY, NO_CHOICE);
    playerHasMadeChoice = gdprChoice.get() != NO_CHOICE;
    Debug::Log("GDPRDialogController::CheckIfPlayerHasMadeChoice gdprChoice=", gdprChoice.get(),
               " playerHasMadeChoice=", playerHasMadeChoice ? "true" : "false");
    return playerHasMadeChoice;
}

void GDPRDialogController::CreateInstance(bool alwaysShow) {
    Debug::Log("GDPRDialogController::CreateInstance alwaysShow=", alwaysShow ? "true" : "false");
    // A dialog that already exists is left as it is, and the alwaysShow passed in is then ignored.
    if (instance.get())
        return;
    GameObject* dialog = SceneManager::Instantiate(PREFAB);
    if (dialog == nullptr)
        return;
    auto* controller = dialog->GetComponent<GDPRDialogController>();
    if (controller == nullptr) {
        Debug::LogError("GDPRDialogController: the prefab ", PREFAB, " has no GDPRDialogController");
        Destroy(dialog);
        return;
    }
    instance = Ref<GDPRDialogController>(controller);
    // Replaces the value the prefab came with. DecideToShow reads it, at the end of the fetch that
    // Start begins.
    controller->alwaysShow = alwaysShow;
}

// True from Awake until the dialog is gone or turns out not to be needed. The three flags cover
// the fetch, the delay before showing and the time on screen, closing included. Each hands over to
// the next without a co_await between them, so a caller polling per frame sees no gap.
bool GDPRDialogController::IsPending() {
    const GDPRDialogController* dialog = instance.get().get();
    return dialog != nullptr && (dialog->waitingForConfiguration || dialog->showScheduled || isVisible);
}

// --- Engine -------------------------------------------------------------------------------------------

void GDPRDialogController::Awake() {
    CheckIfPlayerHasMadeChoice();
    if (!gdprDialog1)
        gdprDialog1 = PageAt(*gameObject(), "GDPRDialog1");
    if (!gdprDialog2)
        gdprDialog2 = PageAt(*gameObject(), "GDPRDialog2");
    if (!blackAreaAnimator) {
        if (Transform* black = transform().Find("BlackArea"))
            blackAreaAnimator = black->gameObject()->GetComponent<Animator>();
    }
    for (GDPRDialog* page : {gdprDialog1.get(), gdprDialog2.get()}) {
        if (page != nullptr)
            page->Hide();
    }
    // Raised here and not in the coroutine, so IsPending already holds before Start has run.
    waitingForConfiguration = true;
}

void GDPRDialogController::Start() {
    StartCoroutine(FetchConfiguration());
}

void GDPRDialogController::OnDestroy() {
    // Another controller's end must not clear the registered one. isVisible stays true through the
    // closing delay and drops here.
    if (instance.get().get() == this) {
        instance = Ref<GDPRDialogController>();
        isVisible = false;
    }
}

// --- The configuration --------------------------------------------------------------------------------

Routine GDPRDialogController::FetchConfiguration() {
    const GameSettings& settings = GameSettings::Get();
    const std::string address = url.empty() ? settings.consentUrl : url;
    Debug::Log("GDPRDialogController fetching the configuration from ", address);
    const std::unique_ptr<HttpRequest> request =
        HttpRequest::Get(address, {{"Accept", "*/*"}, {"User-Agent", settings.userAgent}}, TIMEOUT_MS);
    // The request is owned by the coroutine's frame, which lives across the wait, so the raw
    // pointer in the lambda stays valid.
    HttpRequest* r = request.get();
    co_await WaitUntil([r] { return r->Poll(); });
    waitingForConfiguration = false;

    // A failed fetch does not suppress the question: the pages keep the texts they already have
    // and the stored choice decides.
    if (!request->succeeded()) {
        Debug::Log("GDPRDialogController error: ", request->error());
        DecideToShow();
        co_return;
    }
    const std::string& body = request->text();
    if (body.size() <= LOGGED_BODY_LIMIT)
        Debug::Log("GDPRDialogController body: ", body);
    else
        Debug::Log("GDPRDialogController body (", body.size(), " bytes): ", body.substr(0, LOGGED_BODY_LIMIT),
                   "...");
    std::string enableCheck;
    if (!ApplyConfiguration(body, enableCheck)) {
        DecideToShow();
        co_return;
    }
    // The match is exact after trimming: " yes " shows the dialog, "Yes" does not. With another
    // value the object stays, hidden, and IsPending turns false.
    if (enableCheck == "yes") {
        DecideToShow();
    } else {
        Debug::Log("GDPRDialogController enableCheck=", enableCheck, ": the dialog stays hidden");
    }
}

// All or nothing: the six values are gathered first, so bad XML or a missing element returns false
// before a static, a label or enableCheck has changed. The order of names fixes the indices used
// below, so values[3] is yesText; a new element needs both arrays and the loop bound extended.
bool GDPRDialogController::ApplyConfiguration(const std::string& body, std::string& enableCheck) {
    XmlDocument document;
    std::string error;
    if (!document.Parse(body, error)) {
        Debug::LogError("GDPRDialogController: the configuration is not XML: ", error);
        return false;
    }
    const char* names[] = {"titleText", "text1", "text2", "yesText", "noText", "enableCheck"};
    std::string values[6];
    for (int i = 0; i < 6; ++i) {
        const std::optional<std::string> text = document.FirstElementText(names[i]);
        if (!text) {
            Debug::LogError("GDPRDialogController: the configuration has no <", names[i], ">");
            return false;
        }
        values[i] = Trimmed(*text);
    }
    titleText = values[0];
    text1 = values[1];
    text2 = values[2];
    yesText = values[3];
    noText = values[4];
    enableCheck = values[5];
    Debug::Log("GDPRDialogController titleText=", titleText.get());
    Debug::Log("GDPRDialogController text1=", text1.get());
    Debug::Log("GDPRDialogController text2=", text2.get());
    SetPageText(gdprDialog1.get(), "TitleText", titleText);
    SetPageText(gdprDialog1.get(), "Text", text1);
    SetPageText(gdprDialog2.get(), "Text", text2);
    SetPageText(gdprDialog1.get(), "YesButton/Text", yesText);
    SetPageText(gdprDialog1.get(), "NoButton/Text", noText);
    return true;
}

void GDPRDialogController::SetPageText(GDPRDialog* page, const char* path, const std::string& text) {
    if (page == nullptr)
        return;
    Transform* t = page->transform().Find(path);
    Text* label = t != nullptr ? t->gameObject()->GetComponent<Text>() : nullptr;
    if (label == nullptr) {
        // A page without this label costs a warning, and the remaining texts are still set.
        Debug::LogWarning("GDPRDialogController: no text at ", page->gameObject()->path(), "/", path);
        return;
    }
    label->text = text;
}

// --- Showing ------------------------------------------------------------------------------------------

void GDPRDialogController::DecideToShow() {
    // The dialog shows without a stored choice, or with one when alwaysShow is set. Otherwise the
    // object is destroyed, and OnDestroy frees the instance for a later CreateInstance.
    if (!playerHasMadeChoice || alwaysShow) {
        showScheduled = true;
        StartCoroutine(ShowAfterDelay());
        return;
    }
    Debug::Log("GDPRDialogController: a choice is stored; the dialog goes");
    Destroy(gameObject());
}

Routine GDPRDialogController::ShowAfterDelay() {
    // Real time: a paused game still gets its question.
    co_await WaitForSecondsRealtime(SHOW_DELAY);
    ShowDialog();
}

void GDPRDialogController::ShowDialog() {
    showScheduled = false;
    if (Canvas* canvas = GetComponent<Canvas>())
        canvas->modal = true;
    if (Animator* black = blackAreaAnimator.get()) {
        black->gameObject()->SetActive(true);
        black->SetBool("Running", true);
        black->SetTrigger("Running");
    }
    if (GDPRDialog* page = gdprDialog1.get())
        page->Show();
    isVisible = true;
    Debug::Log("GDPRDialogController shown");
}

// Clicks count from ShowDialog until CloseDialog. Without the isClosing part, a second press while
// the page plays out would store and broadcast the choice again.
bool GDPRDialogController::TakesClicks() const {
    return isVisible && !isClosing;
}

// --- The buttons --------------------------------------------------------------------------------------

void GDPRDialogController::OnGDPRYes() {
    if (!TakesClicks())
        return;
    Debug::Log("GDPRDialogController::OnGDPRYes");
    // Set before BroadcastChoice, which takes the value to store from this static.
    gdprChoice = PERSONALISED;
    if (GDPRDialog* page = gdprDialog1.get())
        page->Hide();
    BroadcastChoice();
    CloseDialog();
}

void GDPRDialogController::OnGDPRNo() {
    if (!TakesClicks())
        return;
    Debug::Log("GDPRDialogController::OnGDPRNo");
    // Held in memory only: nothing is stored or broadcast until OnGDPR2Agree, and
    // playerHasMadeChoice is not touched here. If the player goes back, the next answer on the
    // first page overwrites it.
    gdprChoice = NON_PERSONALISED;
    if (GDPRDialog* page = gdprDialog1.get())
        page->Hide();
    if (GDPRDialog* page = gdprDialog2.get())
        page->Show();
}

void GDPRDialogController::OnGDPR2Agree() {
    if (!TakesClicks())
        return;
    Debug::Log("GDPRDialogController::OnGDPR2Agree");
    if (GDPRDialog* page = gdprDialog2.get())
        page->Hide();
    BroadcastChoice();
    CloseDialog();
}

void GDPRDialogController::OnGDPR2Back() {
    if (!TakesClicks())
        return;
    Debug::Log("GDPRDialogController::OnGDPR2Back");
    if (GDPRDialog* page = gdprDialog1.get())
        page->Show();
    if (GDPRDialog* page = gdprDialog2.get())
        page->Hide();
}

void GDPRDialogController::OnLearnMoreButtonClicked() {
    if (!TakesClicks())
        return;
    Debug::Log("GDPRDialogController::OnLearnMoreButtonClicked");
    // Only a message goes out; the page stays open and the choice is unchanged.
    SceneManager::BroadcastToAll("OnGDPRLearnMoreClicked");
}

// --- The choice ---------------------------------------------------------------------------------------

void GDPRDialogController::BroadcastChoice() {
    const std::string choice = gdprChoice;
    Preferences::SetString(CHOICE_KEY, choice);
    // The one answer the game must not lose: on disk now, not within the second.
    Preferences::Save();
    // The new consent is set before the existing ads are disposed of, so an ad requested after
    // that meets the new value. The broadcast comes last, when the stored choice, the flag and the
    // ad consent already agree for the listeners.
    AdMobController::SetConsent(choice);
    playerHasMadeChoice = true;
    AdMobController::DisposeAllAds();
    Debug::Log("GDPRDialogController broadcasting OnGDPRChanged ", choice);
    SceneManager::BroadcastToAll("OnGDPRChanged", choice);
}

void GDPRDialogController::CloseDialog() {
    // Not lowered again, because the object is on its way out. The canvas stops being modal at
    // once, while the pages and the black area still have REMOVE_DELAY to play out.
    isClosing = true;
    if (Canvas* canvas = GetComponent<Canvas>())
        canvas->modal = false;
    if (Animator* black = blackAreaAnimator.get())
        black->SetBool("Running", false);
    StartCoroutine(RemoveAfterDelay());
}

Routine GDPRDialogController::RemoveAfterDelay() {
    // Real time again, so a paused game does not keep the closed dialog alive. Destroying it leads
    // to OnDestroy, which ends IsPending.
    co_await WaitForSecondsRealtime(REMOVE_DELAY);
    Destroy(gameObject());
}

} // namespace wb
