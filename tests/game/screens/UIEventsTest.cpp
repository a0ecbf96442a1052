/*
 * Tests the hub that opens the dialogs, using a gallery scene that LoadGallery provides together
 * with the `hub` pointer. Dialogs are opened through the hub and answered by taps, keys or direct
 * calls, and the tests then compare what is on screen with the hub's count of visible dialogs.
 * That count rises once per open dialog and falls at once through a Hide call, but only half a
 * second after an answer. Taps behind a dialog must reach nothing until then.
 */
#include "game/screens/DialogsTestSupport.h"

#include "engine/Camera.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "platform/GameSettings.h"
#include "platform/UrlOpener.h"
#include "screens/GenericDialogController.h"
#include "screens/HelpDialog.h"
#include "screens/LoadingScreenController.h"

#include <functional>
#include <string>
#include <vector>

namespace wb::test {
namespace {

// Hears the hub's volume broadcasts.
class VolumeProbe : public Component {
    WB_COMPONENT(VolumeProbe, Component)
public:
    // Makes both handlers known to the engine by name. The probe has no other link to the hub, so
    // the broadcast has to find them through this.
    static void Describe(ClassInfo<VolumeProbe>& c) {
        WB_OPERATION(c, OnSoundVolumeChanged);
        WB_OPERATION(c, OnMusicVolumeChanged);
    }
    std::vector<std::string> heard;
    void OnSoundVolumeChanged(float v) {
        // Adding 0.5 before the cast rounds to the nearest whole number: 49.99 is recorded as 50,
        // where the cast alone would give 49.
        heard.push_back("sound " + std::to_string(static_cast<int>(v + 0.5f)));
    }
    void OnMusicVolumeChanged(float v) {
        heard.push_back("music " + std::to_string(static_cast<int>(v + 0.5f)));
    }
};

class UIEventsTest : public DialogsTest {
protected:
    // A tap on the world button behind the dialogs; true when its handler heard the click.
    bool WorldButtonClicks() {
        // Clearing ties the match to this tap, but it also drops all earlier lines, so a test must
        // check older log output before calling this.
        Debug::ClearCapture();
        const Vec3 at = GameObject::Find("Behind")->transform().position();
        TapAt(Camera::main()->WorldToScreenPoint(at).xy());
        StepSeconds(0.3);
        return Debug::Contains("HandleButtonClick Behind");
    }
    // A tap on the HUD button, which switches "Handler" off; true when it did.
    bool HudButtonClicks() {
        // Fetched before the tap, because once the button has switched the object off it can no
        // longer be found by name and could not be switched on again.
        GameObject* handlerObject = GameObject::Find("Handler");
        TapAt(GameObject::Find("Hud/HudButton")->GetComponent<RectTransform>()->GetScreenRect().center());
        const bool clicked = GameObject::Find("Handler") == nullptr;
        handlerObject->SetActive(true);
        return clicked;
    }
    bool BackdropShown() {
        GameObject* dim = Child("BlackArea/Dim");
        return dim != nullptr && dim->activeInHierarchy();
    }
};

TEST_F(UIEventsTest, NoOnTheExitConfirmationKeepsInputBlockedForHalfASecond) {
    LoadGallery();
    // Shows that both buttons answer without a dialog, so a false result later means blocked and
    // not broken.
    ASSERT_TRUE(WorldButtonClicks());
    ASSERT_TRUE(HudButtonClicks());

    hub->ShowExitConfirmDialog();
    StepSeconds(0.4);
    EXPECT_TRUE(Shown("ExitConfirmDialog"));
    EXPECT_TRUE(BackdropShown());
    EXPECT_EQ(UIEvents::VisibleDialogCount(), 1);
    EXPECT_EQ(SelectedName(), "NoButton") << "keys start on the safe answer";
    EXPECT_FALSE(WorldButtonClicks()) << "taps behind the dialog reach nothing";
    EXPECT_FALSE(HudButtonClicks());

    TapUi("ExitConfirmDialog/Panel/Card/NoButton");
    EXPECT_TRUE(Debug::Contains("Exit Confirm Dialog : No button clicked"));
    // The dialog's own flag drops with the answer while the hub's count stays up; the two are
    // separate states.
    EXPECT_FALSE(Dialog("ExitConfirmDialog")->isVisible);
    StepSeconds(0.4);
    EXPECT_EQ(UIEvents::VisibleDialogCount(), 1) << "still blocked right after the answer";
    // Together with the 0.4 seconds before, this makes up the half second.
    StepSeconds(0.1);
    EXPECT_EQ(UIEvents::VisibleDialogCount(), 0);
    EXPECT_FALSE(Shown("ExitConfirmDialog"));
    EXPECT_FALSE(BackdropShown());
    EXPECT_TRUE(WorldButtonClicks());
    EXPECT_TRUE(HudButtonClicks());
    EXPECT_FALSE(engine->quitRequested());
}

TEST_F(UIEventsTest, TheAnswerDelayRunsOnTheGameClock) {
    LoadGallery();
    hub->ShowExitConfirmDialog();
    Step();
    // With the game clock stopped, the 30 frames below add nothing to the hub's delay, so the
    // count stays at 1.
    Time::SetTimeScale(0);
    hub->ExitConfirmDialogEvent(Child("ExitConfirmDialog/Panel/Card/NoButton"));
    Step(30);
    EXPECT_EQ(hub->visibleDialogCount, 1);
    EXPECT_FALSE(Shown("ExitConfirmDialog"))
        << "the dialog itself still closes: its animation runs on real time";
    // Only now does the half second start to run down.
    Time::SetTimeScale(1);
    StepSeconds(0.5);
    EXPECT_EQ(hub->visibleDialogCount, 0);
}

TEST_F(UIEventsTest, YesOnTheExitConfirmationLeavesTheGame) {
    LoadGallery();
    hub->ShowExitConfirmDialog();
    StepSeconds(0.4);
    TapUi("ExitConfirmDialog/Panel/Card/YesButton");
    EXPECT_TRUE(Debug::Contains("Exit Confirm Dialog : Yes button clicked"));
    EXPECT_TRUE(Debug::Contains("Util::CustomApplicationQuit"));
    // Quitting is only a request that the engine records, so the test can go on and read it.
    EXPECT_TRUE(engine->quitRequested());
}

// One row per dialog, with pointers to the hub methods that open and close it. A null `show`
// stands for the message dialog, whose call takes a text and does not fit the pointer type.
struct CountedDialog {
    const char* name;
    void (UIEvents::*show)();
    void (UIEvents::*hide)();
};

void ShowMessage(UIEvents& hub) {
    hub.ShowMessageDialog("A message");
}

TEST_F(UIEventsTest, ACountedDialogCountsOnceWhileOpenAndNeverBelowZero) {
    LoadGallery();
    const CountedDialog dialogs[] = {
        {"ExitConfirmDialog", &UIEvents::ShowExitConfirmDialog, &UIEvents::HideExitGameDialog},
        {"ResetGameConfirmDialog", &UIEvents::ShowResetGameConfirmDialog,
         &UIEvents::HideResetGameConfirmDialog},
        {"AcknowledgementDialog", &UIEvents::ShowAcknowlegmentDialog, &UIEvents::HideAcknowlegmentDialog},
        {"DemoPromptDialog", &UIEvents::ShowDemoPromptDialog, &UIEvents::HideDemoPromptDialog},
        {"DeadEndDialog", &UIEvents::ShowDeadEndDialog, &UIEvents::HideDeadEndDialog},
        {"ToolkitMessageDialog", nullptr, &UIEvents::HideMessageDialog},
    };
    // From here to the end of the test the log may hold only info lines, which the last loop
    // checks.
    Debug::ClearCapture();
    for (const CountedDialog& d : dialogs) {
        SCOPED_TRACE(d.name);
        UIEvents& events = *hub;
        const auto show = [&events, &d] {
            if (d.show != nullptr)
                (events.*d.show)();
            else
                ShowMessage(events);
        };
        show();
        show(); // a repeated request for an open dialog
        StepSeconds(0.4);
        EXPECT_TRUE(Shown(d.name));
        EXPECT_EQ(hub->visibleDialogCount, 1);
        (events.*d.hide)();
        // A Hide call lowers the count on the spot, without the half second that follows an
        // answer.
        EXPECT_EQ(hub->visibleDialogCount, 0);
        (events.*d.hide)(); // closing one that is not open
        // A direct decrease at zero must leave the count there. Below zero, the next dialog opened
        // would bring it only to 0 and would not count as visible.
        hub->DecreaseVisibleDialogCount();
        EXPECT_EQ(hub->visibleDialogCount, 0);
        // Lets the closing animation end, since the dialog stays on screen for a while after the
        // count has dropped.
        StepSeconds(0.4);
        EXPECT_FALSE(Shown(d.name));
        show();
        EXPECT_EQ(hub->visibleDialogCount, 1) << "it opens again after closing";
        (events.*d.hide)();
        // Leaves the dialog closed and the count at 0 for the next row.
        StepSeconds(0.4);
    }
    for (const LogLine& line : Debug::Captured())
        EXPECT_EQ(line.level, LogLevel::Info) << line.text; // every animator knows its parameters
}

TEST_F(UIEventsTest, EachAnswerClosesItsDialogAndUnblocksHalfASecondLater) {
    struct Answer {
        const char* dialog;
        const char* button;
        const char* logged;      // null: nothing particular
        bool marksScreenDialogs; // shown with GenericDialogController::isDialogVisible set
    };
    const Answer answers[] = {
        {"ExitConfirmDialog", "NoButton", "Exit Confirm Dialog : No button clicked", false},
        {"ResetGameConfirmDialog", "NoButton", "Reset Game Confirm Dialog : No button clicked", true},
        {"ResetGameConfirmDialog", "YesButton", "Reset Game Confirm Dialog : Yes button clicked", true},
        {"AcknowledgementDialog", "OkButton", nullptr, true},
    };
    LoadGallery();
    for (const Answer& a : answers) {
        SCOPED_TRACE(std::string(a.dialog) + " " + a.button);
        Debug::ClearCapture();
        if (std::string(a.dialog) == "ExitConfirmDialog")
            hub->ShowExitConfirmDialog();
        else if (std::string(a.dialog) == "ResetGameConfirmDialog")
            hub->ShowResetGameConfirmDialog();
        else
            hub->ShowAcknowlegmentDialog();
        StepSeconds(0.4);
        // The exit confirmation leaves this flag unset, while the other two dialogs set it, so the
        // expected value comes from the row.
        EXPECT_EQ(GenericDialogController::isDialogVisible.get(), a.marksScreenDialogs);
        TapUi(std::string(a.dialog) + "/Panel/Card/" + a.button);
        if (a.logged != nullptr) {
            EXPECT_TRUE(Debug::Contains(a.logged));
        }
        // The flag falls with the answer, half a second before the count does.
        EXPECT_FALSE(GenericDialogController::isDialogVisible.get());
        EXPECT_EQ(hub->visibleDialogCount, 1);
        StepSeconds(0.55);
        EXPECT_EQ(hub->visibleDialogCount, 0);
        EXPECT_FALSE(Shown(a.dialog));
    }
    hub->ShowResetGameConfirmDialog();
    // A null button must change nothing, so the dialog stays open and counted even after the delay
    // has passed.
    hub->ResetGameConfirmDialogEvent(nullptr);
    StepSeconds(0.6);
    EXPECT_EQ(hub->visibleDialogCount, 1) << "an answer without a button is no answer";
    EXPECT_TRUE(Dialog("ResetGameConfirmDialog")->isVisible);
}

TEST_F(UIEventsTest, TheMessageDialogShowsItsMessageInsideTheCard) {
    LoadGallery();
    hub->ShowMessageDialog("Carrots arrive once the video ends.");
    StepSeconds(0.4);
    auto* message = Child("ToolkitMessageDialog/Panel/Card/Message")->GetComponent<Text>();
    EXPECT_EQ(message->text, "Carrots arrive once the video ends.");
}

TEST_F(UIEventsTest, KeysStayInsideTheOpenDialogAndGoBackWhereTheyWere) {
    LoadGallery();
    GameObject* hudButton = GameObject::Find("Hud/HudButton");
    // What is selected before the dialog opens is what must be selected again after it closes.
    EventSystem::current()->SetSelectedGameObject(hudButton);
    hub->ShowExitConfirmDialog();
    StepSeconds(0.4);
    EXPECT_EQ(SelectedName(), "NoButton");
    // The selection stops at the ends: a second right stays on YesButton, up finds no neighbour,
    // and a second left stays on NoButton. No key leads out to the HUD button.
    const std::vector<std::pair<KeyCode, std::string>> moves = {{KeyCode::RightArrow, "YesButton"},
                                                                {KeyCode::RightArrow, "YesButton"},
                                                                {KeyCode::UpArrow, "YesButton"},
                                                                {KeyCode::LeftArrow, "NoButton"},
                                                                {KeyCode::LeftArrow, "NoButton"}};
    // The comma operator presses the key first and then reads the selection, so each row checks
    // the result of its own move.
    for (const auto& [key, expected] : moves)
        EXPECT_EQ((Key(key), SelectedName()), expected) << KeyName(key);
    EXPECT_TRUE(Child("ExitConfirmDialog/Panel/Card/NoButton/Highlighter")->activeSelf());
    // Return presses the button that is selected, which the last move left on NoButton.
    Key(KeyCode::Return);
    EXPECT_TRUE(Debug::Contains("Exit Confirm Dialog : No button clicked"));
    EXPECT_EQ(Selected(), hudButton) << "the selection goes back to where it was";
}

TEST_F(UIEventsTest, TheCountStartsOverWithEverySceneAndAMissingDialogIsNotCounted) {
    // Both errors are announced up front; the hub without dialogs at the end of the test logs
    // them.
    ExpectError("UIEvents: no exit confirmation in the scene");
    ExpectError("UIEvents: no message dialog in the scene");
    LoadGallery();
    hub->ShowExitConfirmDialog();
    EXPECT_EQ(UIEvents::VisibleDialogCount(), 1);
    // Reloads with the dialog still open, so a count carried over from the old scene would show up
    // as 1.
    LoadGallery();
    EXPECT_EQ(UIEvents::VisibleDialogCount(), 0) << "the new scene's hub starts at 0";
    hub->ShowDeadEndDialog();
    ASSERT_TRUE(engine->scenes().LoadNow("Other"));
    Step();
    EXPECT_EQ(UIEvents::VisibleDialogCount(), 0) << "a scene without a hub counts nothing";

    // A hub on its own, with no dialogs to open. A request it cannot meet must not be counted, or
    // a dialog that nobody can see or close would stay on the count.
    auto* bare = GameObject::Create("UIEvents")->AddComponent<UIEvents>();
    Step();
    bare->ShowExitConfirmDialog();
    bare->ShowMessageDialog("nowhere to show it");
    EXPECT_EQ(bare->visibleDialogCount, 0);
    EXPECT_TRUE(Debug::Contains("UIEvents: no exit confirmation in the scene"));
}

TEST_F(UIEventsTest, ASecondHubRemovesItselfAndTheFirstStays) {
    LoadGallery();
    GameObject* second = GameObject::Create("SecondHub");
    second->AddComponent<UIEvents>();
    // The second hub gets a frame to find that one exists already. Its whole object is gone
    // afterwards, not just the component.
    Step();
    EXPECT_EQ(GameObject::Find("SecondHub"), nullptr);
    EXPECT_EQ(UIEvents::instance.get().get(), hub);
}

TEST_F(UIEventsTest, HelpAndOptionsPanelsOpenUncountedAndCloseWithTheirButton) {
    LoadGallery();
    for (const char* panel : {"HelpDialog", "ToolkitOptionsDialog"}) {
        SCOPED_TRACE(panel);
        if (std::string(panel) == "HelpDialog")
            hub->ShowHelpDialog();
        else
            hub->ShowOptionsDialog();
        StepSeconds(0.4);
        EXPECT_TRUE(Shown(panel));
        // The count stays at 0 although taps are held back, so the panel's hold on taps does not
        // depend on the count.
        EXPECT_EQ(hub->visibleDialogCount, 0);
        EXPECT_FALSE(WorldButtonClicks()) << "uncounted, but still in front of everything";
        TapUi(std::string(panel) + "/Panel/Card/CloseButton");
        StepSeconds(0.4);
        EXPECT_FALSE(Shown(panel));
    }
    // The panel is closed by now, yet its texts can still be set and read.
    auto* help = Child("HelpDialog")->GetComponent<HelpDialog>();
    help->SetTitleText("Page 2");
    help->SetText("Hints reveal letters.");
    EXPECT_EQ(Child("HelpDialog/Panel/Card/Ribbon/TitleText")->GetComponent<Text>()->text, "Page 2");
    EXPECT_EQ(Child("HelpDialog/Panel/Card/Text")->GetComponent<Text>()->text, "Hints reveal letters.");
}

TEST_F(UIEventsTest, TheOptionsSlidersBroadcastPercentagesToTheScene) {
    LoadGallery();
    auto* probe = GameObject::Create("Probe")->AddComponent<VolumeProbe>();
    hub->ShowOptionsDialog();
    StepSeconds(0.4);
    // Sliders run from 0 to 1 and the scene hears percentages: 0.5 arrives as 50 and 0.25 below as
    // 25.
    Child("ToolkitOptionsDialog/Panel/Card/SoundSlider")->GetComponent<Slider>()->SetValue(0.5f);
    Child("ToolkitOptionsDialog/Panel/Card/MusicSlider")->GetComponent<Slider>()->SetValue(0.25f);
    // Comparing the whole list also shows that each slider sends one broadcast, and only its own
    // kind.
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"sound 50", "music 25"}));
}

TEST_F(UIEventsTest, SmallActionsOpenTheSiteAndLoadScenes) {
    LoadGallery();
    auto recorder = std::make_unique<RecordingUrlOpener>();
    // Ownership passes to UrlOpener in the next line, so this plain pointer is kept for reading
    // the record. It may be used only until the opener is replaced.
    RecordingUrlOpener* opened = recorder.get();
    UrlOpener::Set(std::move(recorder));
    // The first click uses the hub as the scene set it up and opens the links host from the
    // settings. Once websiteURL is set, that is opened instead.
    hub->OnWebsiteButtonClicked();
    hub->websiteURL = "https://example.org/burrow";
    hub->OnWebsiteButtonClicked();
    EXPECT_EQ(opened->opened(),
              (std::vector<std::string>{GameSettings::Get().linksHost, "https://example.org/burrow"}));
    UrlOpener::Set(nullptr);

    hub->LoadWorldsScene();
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "GameScene")
        << "not before the click has sounded";
    // The load waits for the click sound, so the target changes only after this pause.
    StepSeconds(0.5);
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "WorldSelectScene")
        << "the world list, through the relay";
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "WorldSelectScene");
    // Loading the world list replaced the gallery and its hub, so both are needed afresh for the
    // last part.
    LoadGallery();

    // The coroutine is started by name with the scene's name as its argument. An empty one must
    // leave the gallery in place, so the same hub can run it again below.
    hub->StartCoroutine("LoadSceneAsync", std::string());
    Step(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "DialogGallery") << "an empty name loads nothing";
    hub->StartCoroutine("LoadSceneAsync", std::string("Other"));
    Step(3);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other");
}

} // namespace
} // namespace wb::test
