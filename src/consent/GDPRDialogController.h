#pragma once

#include "engine/Component.h"
#include "engine/RunStatic.h"

#include <string>

namespace wb {

class Animator;
class GDPRDialog;

// The consent question: personalised ads or not, asked in a two-page dialog before any ad is
// requested. Screens call CheckIfPlayerHasMadeChoice() when they start and, without a choice,
// CreateInstance(false), which builds the dialog from its prefab ("GDPRDialogController") in the scene
// in play; a privacy control calls CreateInstance(true) to ask again.
//
// The dialog fetches its texts from the studio's configuration file (an XML file at `url`, the
// settings' consent endpoint unless set), waiting for it frame by frame with a 2-second time-out.
// The file can also keep the dialog hidden (enableCheck other than "yes"); on any failure it shows
// with its built-in texts. Yes stores "pa"; No leads to the second page, whose Agree stores "npa" and
// whose Back returns to the first. A choice is stored under "GDPR_npa", handed to the ad coordinator
// (old ads are disposed), and broadcast as "OnGDPRChanged" to every object, on which every screen
// sets its ads up again. The dialog is above everything and takes all input while it shows.
class GDPRDialogController : public Component {
    WB_COMPONENT(GDPRDialogController, Component)
public:
    static void Describe(ClassInfo<GDPRDialogController>& c);

    static constexpr const char* PREFAB = "prefabs/GDPRDialogController";
    static constexpr const char* CHOICE_KEY = "GDPR_npa";
    static constexpr const char* NO_CHOICE = "-1";
    static constexpr const char* PERSONALISED = "pa";
    static constexpr const char* NON_PERSONALISED = "npa";
    static constexpr int TIMEOUT_MS = 2000;
    static constexpr float SHOW_DELAY = 0.5f;   // seconds from the decision to the first page
    static constexpr float REMOVE_DELAY = 1.0f; // seconds from the choice to the removal
    // The longest body written to the log in full.
    static constexpr size_t LOGGED_BODY_LIMIT = 4096;

    // --- Class-level, for the whole run -------------------------------------------------------------
    static RunStatic<std::string> gdprChoice; // "-1" while none is stored
    static RunStatic<bool> playerHasMadeChoice;
    static RunStatic<bool> isVisible; // the dialog is on screen
    // The configuration's texts, once one has been read.
    static RunStatic<std::string> titleText, text1, text2, yesText, noText;
    static RunStatic<Ref<GDPRDialogController>> instance; // the live dialog, if any

    // --- Set in the prefab ----------------------------------------------------------------------------
    Ref<GDPRDialog> gdprDialog1;     // the question (Yes, No, Learn more); else the child "GDPRDialog1"
    Ref<GDPRDialog> gdprDialog2;     // non-personalised ads explained (Agree, Back); else "GDPRDialog2"
    Ref<Animator> blackAreaAnimator; // the dimming backdrop; else the animator of "BlackArea"
    bool alwaysShow = false;         // show even with a choice stored
    std::string url;                 // the configuration; empty: the settings' consent endpoint

    // --- State ----------------------------------------------------------------------------------------
    bool waitingForConfiguration = false; // from creation until the fetch is over
    bool showScheduled = false;           // decided to show, the delay still running
    bool isClosing = false;               // a choice was made; removal follows

    // --- Screens --------------------------------------------------------------------------------------
    // Reads the stored choice into gdprChoice and playerHasMadeChoice, and returns the latter.
    static bool CheckIfPlayerHasMadeChoice();
    // Builds the dialog unless one is live.
    static void CreateInstance(bool alwaysShow);
    // A dialog is fetching its texts, about to show or on screen: the first screen waits for it.
    static bool IsPending();

    // --- The dialog's buttons -------------------------------------------------------------------------
    void OnGDPRYes();
    void OnGDPRNo();
    void OnGDPR2Agree();
    void OnGDPR2Back();
    void OnLearnMoreButtonClicked();

    // --- Engine ---------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine FetchConfiguration();
    // Reads the configuration; false (and a logged error) when it is not XML or lacks an element.
    bool ApplyConfiguration(const std::string& body, std::string& enableCheck);
    void SetPageText(GDPRDialog* page, const char* path, const std::string& text);
    void DecideToShow();
    Routine ShowAfterDelay();
    void ShowDialog();
    void BroadcastChoice();
    void CloseDialog();
    Routine RemoveAfterDelay();
    bool TakesClicks() const;
};

} // namespace wb
