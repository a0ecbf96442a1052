/*
 * Tests the dialogs that stand in a scene as world objects: how they pop up and hide, which one is
 * recorded as visible, what they tell a receiver on closing, and what the in-game options do to
 * the clock, sound, music and scene. Each test loads the dialog gallery, except the last, which
 * writes a small scene of its own. A dialog is fetched through the fixture's lookups, driven by
 * calls, taps or keys, and given frames to finish growing, hiding or clicking. The visible-dialog
 * record and the banner are shared between dialogs, so several tests open two at once.
 */
#include "game/screens/DialogsTestSupport.h"

#include "ads/AdMobController.h"
#include "audio/MusicManager.h"
#include "audio/SoundFxManager.h"
#include "board/GameEventManager.h"
#include "engine/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "screens/ButtonController.h"
#include "screens/GenericButton.h"
#include "screens/LoadingScreenController.h"
#include "screens/MessageDialogController.h"
#include "screens/OptionsDialogController.h"
#include "screens/ToggleButton.h"
#include "screens/YesNoDialogController.h"
#include "support/RecordingAdsSdk.h"
#include "util/Util.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace wb::test {
namespace {

// Hears a dialog's closed notification, and reads the yes/no answer as it arrives.
class ClosedReceiver : public Component {
    WB_COMPONENT(ClosedReceiver, Component)
public:
    // Makes DialogClosed callable by name. The dialog holds its closed function as a string, so
    // the name given here has to match the one the tests put in dialogClosedFunction.
    static void Describe(ClassInfo<ClosedReceiver>& c) { WB_OPERATION(c, DialogClosed); }
    std::vector<std::string> heard;
    Ref<YesNoDialogController> question;
    void DialogClosed(float parameter) {
        std::string entry = "closed " + std::to_string(static_cast<int>(parameter));
        // Optional: without a question the entry is just "closed 7". Reading isYes here, not after
        // the click, shows that the answer is already stored when the notification goes out.
        if (question)
            entry += question->isYes ? " yes" : " no";
        heard.push_back(entry);
    }
};

// Listens on the game event bus for pauses.
class PauseListener : public Component {
    WB_COMPONENT(PauseListener, Component)
public:
    std::vector<std::string> heard;
    void OnPause() { heard.push_back("pause"); }
    void OnUnpause() { heard.push_back("unpause"); }
};

// The dialog lookups search again at every call and keep nothing, so after a scene is loaded anew
// they give the new scene's dialogs. A pointer taken before a load must not be used after it.
class ScreenDialogsTest : public DialogsTest {
protected:
    // Finds the holder by name and the dialog as its child, which also works for a dialog that is
    // still hidden. A missing child or component gives null without a report. An ASSERT cannot be
    // used in a function that returns a value, hence the EXPECT with null checks.
    template <class T> T* ScreenDialog(const std::string& holder, const std::string& dialog) {
        GameObject* h = GameObject::Find(holder);
        EXPECT_NE(h, nullptr) << holder;
        Transform* t = h != nullptr ? h->transform().Find(dialog) : nullptr;
        return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
    }
    YesNoDialogController* Question() {
        return ScreenDialog<YesNoDialogController>("ScreenYesNoDialog", "YesNoDialog");
    }
    MessageDialogController* Message() {
        return ScreenDialog<MessageDialogController>("ScreenMessageDialog", "MessageDialog");
    }
    OptionsDialogController* Options() {
        return ScreenDialog<OptionsDialogController>("InGameOptionsDialog", "OptionsDialog");
    }
    // The dialog finds its receiver by tag, so the tag has to equal the targetTag of the test's
    // dialogClosedFunction; the object's name plays no part.
    static ClosedReceiver* MakeReceiver(const std::string& tag) {
        GameObject* target = GameObject::Create("Receiver");
        target->SetTag(tag);
        return target->AddComponent<ClosedReceiver>();
    }
    // Gives null both when the dialog has no child of that name and when the child carries no
    // GenericButton.
    static GenericButton* ButtonOf(Component* dialog, const std::string& name) {
        Transform* t = dialog->transform().Find(name);
        return t != nullptr ? t->gameObject()->GetComponent<GenericButton>() : nullptr;
    }
    // A tap on a world button, then time for its bounce and click.
    void TapButton(GenericButton* button) {
        // A failed ASSERT leaves just this helper; the calling test runs on with the tap not made.
        ASSERT_NE(button, nullptr);
        const Vec3 at = button->transform().position();
        // Uses the button's place at this moment. While a dialog grows from zero scale its buttons
        // are still moving out from its centre, so tests wait 0.55 seconds after Show before they
        // tap.
        TapAt(Camera::main()->WorldToScreenPoint(at).xy());
        StepRealSeconds(0.4);
    }
    // Frames of real time, whatever the game clock does.
    void StepRealSeconds(double seconds) { Step(static_cast<int>(seconds * 30 + 0.5)); }
    // A dialog without renderers also gives true, so this tells something only for dialogs that
    // have artwork.
    static bool AllRenderersOn(Component* dialog) {
        for (Renderer* r : dialog->gameObject()->GetComponentsInChildren<Renderer>(true)) {
            if (!r->enabled())
                return false;
        }
        return true;
    }
};

TEST_F(ScreenDialogsTest, APopGrowsAtTheScreenCentreAndAHideWaitsHalfASecond) {
    LoadGallery();
    YesNoDialogController* dialog = Question();
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->gameObject()->activeSelf()) << "a dialog starts hidden";
    // Taken before Show sets the scale to zero; this is the size the pop has to end at.
    const Vec3 fullSize = dialog->originalScaling;

    dialog->Show(true, true);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_TRUE(AllRenderersOn(dialog));
    EXPECT_EQ(GenericDialogController::CurrentlyVisibleDialog(), dialog);
    EXPECT_TRUE(GenericDialogController::isDialogVisible.get());
    EXPECT_EQ(dialog->transform().localScale(), Vec3(0, 0, 0));
    // The expected point takes (640, 400) as the middle of the screen, so the check holds for a
    // 1280 x 800 screen.
    const Vec3 centre = Camera::main()->ScreenToWorldPoint(Vec3(640, 400, 1));
    EXPECT_NEAR(dialog->transform().position().x, centre.x, 1e-4f);
    EXPECT_NEAR(dialog->transform().position().y, centre.y, 1e-4f);
    // 0.55 seconds become 17 frames (0.55 * 30 + 0.5 = 17), a little more than half a second, by
    // which time the pop must be complete.
    StepRealSeconds(0.55);
    EXPECT_EQ(dialog->transform().localScale(), fullSize);
    EXPECT_NEAR(dialog->transform().localEulerAngles().x, 0, 1e-4f);

    dialog->Show(false, true);
    EXPECT_FALSE(GenericDialogController::isDialogVisible.get()) << "the record follows at once";
    EXPECT_EQ(GenericDialogController::CurrentlyVisibleDialog(), nullptr);
    // The two steps stand on either side of the half second: 0.4 leaves the dialog up, and 0.4 +
    // 0.15 = 0.55 has taken it down.
    StepSeconds(0.4);
    EXPECT_TRUE(dialog->gameObject()->activeSelf()) << "still on screen for half a second";
    StepSeconds(0.15);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
}

// Asked again right after an answer (the player taps the offer again at once), the dialog stays open:
// the hide that was still waiting does not take it away.
TEST_F(ScreenDialogsTest, ADialogShownAgainWhileItsHideWaitsStaysOpen) {
    LoadGallery();
    YesNoDialogController* dialog = Question();
    ASSERT_NE(dialog, nullptr);
    dialog->Show(true, true);
    StepRealSeconds(0.55);
    dialog->Show(false, true);
    // The first hide would fall due 0.5 seconds after its call. Showing again at 0.2 and stepping
    // to 1.2 passes that moment, so a hide still pending would be seen.
    StepSeconds(0.2);
    dialog->Show(true, true);
    StepSeconds(1.0);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_TRUE(GenericDialogController::isDialogVisible.get());
    EXPECT_EQ(GenericDialogController::CurrentlyVisibleDialog(), dialog);
}

TEST_F(ScreenDialogsTest, HidingOneDialogClearsTheRecordEvenWhileAnotherWasTheVisibleOne) {
    LoadGallery();
    Question()->Show(true, true);
    Message()->Show(true, true);
    EXPECT_EQ(GenericDialogController::CurrentlyVisibleDialog(), Message());
    // The question is no longer the recorded dialog here, yet hiding it empties the record
    // although the message is still open. Destroying a dialog behaves differently: that clears the
    // record only for the dialog it names.
    Question()->ShowWithoutAnimation(false, nullptr);
    EXPECT_EQ(GenericDialogController::CurrentlyVisibleDialog(), nullptr);
    EXPECT_FALSE(GenericDialogController::isDialogVisible.get());
}

// The banner's canvas draws over every world object: left up, it would cover a screen dialog's backdrop
// and take taps meant for nothing behind the dialog.
TEST_F(ScreenDialogsTest, AnOpenScreenDialogKeepsTheBannerOffTheScreenUntilTheLastOneCloses) {
    auto sdk = std::make_shared<RecordingAdsSdk>();
    AdsSdk::Install(sdk);
    LoadGallery();
    AdMobController::ShowBannerAd();
    // The recording SDK leaves loading to the test: the banner comes up once its load is completed
    // here.
    sdk->Complete(AdFormat::Banner);
    std::shared_ptr<RecordingAdsSdk::Ad> banner = sdk->Latest(AdFormat::Banner);
    ASSERT_TRUE(banner && banner->showing);

    // Two dialogs over each other: the banner returns only when both have closed.
    Question()->Show(true, true);
    EXPECT_FALSE(banner->showing);
    Message()->Show(true, true);
    // This hide empties the visible-dialog record while the message is still up. The banner
    // therefore cannot go by the record; it has to follow which dialogs are really open.
    Question()->Show(false, true);
    StepRealSeconds(0.6);
    EXPECT_FALSE(banner->showing) << "the message is still open";
    Message()->ShowWithoutAnimation(false, nullptr);
    EXPECT_TRUE(banner->showing);

    // A screen that takes the banner away while a dialog is open keeps it away after the close.
    Question()->Show(true, true);
    // The banner is already off the screen, so nothing changes yet. What matters is that the
    // request is remembered, or the close below would bring the banner back.
    AdMobController::HideBannerAd();
    Question()->ShowWithoutAnimation(false, nullptr);
    EXPECT_FALSE(banner->showing);
    AdMobController::ShowBannerAd();
    EXPECT_TRUE(banner->showing);

    // A banner that finishes loading under an open dialog waits for it to close.
    AdMobController::DisposeBannerAd();
    Options()->Show(true, true);
    AdMobController::ShowBannerAd();
    sdk->Complete(AdFormat::Banner);
    // The earlier pointer belongs to the disposed banner, so the newly loaded one has to be
    // fetched.
    banner = sdk->Latest(AdFormat::Banner);
    EXPECT_FALSE(banner->showing);
    // No frame runs before the check: the banner returns with the call to hide, not after the half
    // second the dialog stays on screen.
    Options()->Show(false, true);
    EXPECT_TRUE(banner->showing);

    // A dialog destroyed while open (its scene is left) gives the banner back.
    Question()->Show(true, true);
    EXPECT_FALSE(banner->showing);
    // Destroying the holder takes the dialog child with it, without any Show(false). The frame
    // after it lets the destruction take effect before the check.
    Destroy(GameObject::Find("ScreenYesNoDialog"));
    Step();
    EXPECT_TRUE(banner->showing);
}

// A scene left with its dialog open takes the record with it; one that was not the visible dialog
// leaves the record alone.
TEST_F(ScreenDialogsTest, ADialogDestroyedWhileOpenTakesTheRecordWithIt) {
    LoadGallery();
    Question()->Show(true, true);
    // The message, shown last, is now the recorded dialog, so destroying the question must not
    // touch the record, while destroying the message must empty it.
    Message()->Show(true, true);
    Destroy(GameObject::Find("ScreenYesNoDialog"));
    Step();
    EXPECT_TRUE(GenericDialogController::isDialogVisible.get()) << "the message still stands";
    Destroy(GameObject::Find("ScreenMessageDialog"));
    Step();
    EXPECT_FALSE(GenericDialogController::isDialogVisible.get());
    EXPECT_EQ(GenericDialogController::CurrentlyVisibleDialog(), nullptr);
}

TEST_F(ScreenDialogsTest, TheClosedNotificationNeedsBothATagAndAName) {
    LoadGallery();
    ClosedReceiver* receiver = MakeReceiver("Player");
    MessageDialogController* dialog = Message();
    struct Case {
        const char* functionName;
        const char* targetTag;
        bool sent;
    };
    const Case cases[] = {
        {"DialogClosed", "Player", true},
        {"", "Player", false},
        {"DialogClosed", "", false},
        {"DialogClosed", "Nobody", false}, // no object of that tag: logged, nothing sent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.functionName) + " / " + c.targetTag);
        // One receiver serves all four cases, so what it heard in the case before has to go first.
        receiver->heard.clear();
        dialog->dialogClosedFunction = {c.functionName, c.targetTag, 7};
        dialog->Show(true, true);
        // The click is handed straight to the dialog and no frame runs before the check, so the
        // notification has to be sent within the call.
        dialog->HandleButtonClick(ButtonOf(dialog, "OkButton"));
        EXPECT_EQ(receiver->heard,
                  c.sent ? std::vector<std::string>{"closed 7"} : std::vector<std::string>{});
    }
}

TEST_F(ScreenDialogsTest, TheAnswerOfAQuestionIsReadableWhenTheReceiverHearsIt) {
    LoadGallery();
    ClosedReceiver* receiver = MakeReceiver("GameController");
    YesNoDialogController* dialog = Question();
    receiver->question = dialog;
    dialog->dialogClosedFunction = {"DialogClosed", "GameController", 0};
    // The order matters: the yes of the first pass would still stand in the second if Show did not
    // set isYes back to false. The receiver's list is not cleared between passes and ends with
    // both answers.
    for (const char* answer : {"YesButton", "NoButton"}) {
        SCOPED_TRACE(answer);
        dialog->SetText("Leave the level?");
        dialog->Show(true, true, "ignored");
        EXPECT_FALSE(dialog->isYes) << "showing asks afresh";
        EXPECT_EQ(dialog->textField->text, "Leave the level?") << "the three-argument Show keeps the text";
        StepRealSeconds(0.55);
        TapButton(ButtonOf(dialog, answer));
        EXPECT_FALSE(GenericDialogController::isDialogVisible.get()) << "an answer closes the question";
        StepSeconds(0.6);
        EXPECT_FALSE(dialog->gameObject()->activeSelf());
    }
    EXPECT_EQ(receiver->heard, (std::vector<std::string>{"closed 0 yes", "closed 0 no"}));
}

TEST_F(ScreenDialogsTest, AMessageShowsItsTextAndOkClosesItWithItsRecord) {
    LoadGallery();
    MessageDialogController* dialog = Message();
    // Here the third argument becomes the text, whereas a question keeps what SetText gave it.
    dialog->Show(true, true, "Your burrow is full of carrots!");
    EXPECT_EQ(dialog->textField->text, "Your burrow is full of carrots!");
    StepRealSeconds(0.55);
    TapButton(ButtonOf(dialog, "OkButton"));
    // A message logs its clicks under the name YesNoDialogController, so that is the text to
    // search for.
    EXPECT_TRUE(Debug::Contains("YesNoDialogController::HandleButtonClick OkButton"));
    EXPECT_EQ(GenericDialogController::CurrentlyVisibleDialog(), nullptr)
        << "closed, the screen behind navigates again";
    StepSeconds(0.6);
    EXPECT_FALSE(dialog->gameObject()->activeSelf());
}

TEST_F(ScreenDialogsTest, EnterDismissesTheVisibleDialogOnlyWithoutAButtonController) {
    LoadGallery();
    MessageDialogController* dialog = Message();
    dialog->Show(true, true);
    StepRealSeconds(0.55);
    Key(KeyCode::Return);
    StepRealSeconds(0.3);
    EXPECT_TRUE(Debug::Contains("YesNoDialogController::HandleButtonClick OkButton"))
        << "with its navigation Enter presses the highlighted OK";

    // Opened by a tap: the navigation waits for an arrow, but Enter still presses the marked button.
    Debug::ClearCapture();
    Util::SetTouchDetected(true);
    // Only about 0.3 seconds have passed since Enter closed the dialog, so its hide may still be
    // waiting; showing it again relies on that hide being dropped.
    dialog->Show(true, true);
    StepRealSeconds(0.55);
    Key(KeyCode::Return);
    StepRealSeconds(0.3);
    EXPECT_TRUE(Debug::Contains("YesNoDialogController::HandleButtonClick OkButton")) << "after a tap";
    Util::SetTouchDetected(false);

    Destroy(dialog->GetComponent<ButtonController>());
    Step();
    // The dialog goes by this flag, so removing the component is not enough; the flag is cleared
    // by hand to put the dialog on its own Enter handling.
    dialog->hasButtonController = false;
    dialog->Show(true, true);
    // Pressed right after Show, while the dialog is still growing. Enter must work then too, and
    // the dialog goes without the half-second wait.
    Key(KeyCode::Return);
    EXPECT_FALSE(dialog->gameObject()->activeSelf()) << "without it Enter dismisses the dialog at once";
    EXPECT_EQ(GenericDialogController::CurrentlyVisibleDialog(), nullptr);
}

TEST_F(ScreenDialogsTest, TheContinueButtonOfAPlainDialogGoesToTheLoadingRelay) {
    LoadGallery();
    auto* dialog = GameObject::Create("ResultsDialog")->AddComponent<GenericDialogController>();
    Step();
    // The handler goes by the name of the button's object, so a bare object named "ContinueButton"
    // will do. The frame after it lets the requested scene load happen.
    dialog->HandleButtonClick(GameObject::Create("ContinueButton")->AddComponent<GenericButton>());
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoadingScene");
}

TEST_F(ScreenDialogsTest, TheOptionsPauseTheGameClockAndTheBusWhileOpen) {
    LoadGallery();
    auto* listener = GameObject::Create("Listener")->AddComponent<PauseListener>();
    GameEventManager::GamePause->Add(GameEventManager::GameEvent::Bind<&PauseListener::OnPause>(listener));
    GameEventManager::GameUnpause->Add(
        GameEventManager::GameEvent::Bind<&PauseListener::OnUnpause>(listener));
    OptionsDialogController* options = Options();
    // The scale to return to is already held before the dialog opens. Read after the pause it
    // would be 0, and closing would leave the game frozen.
    EXPECT_FLOAT_EQ(options->mOriginalTimeScale, 1);

    options->Show(true);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pause"}));
    StepRealSeconds(0.55);
    EXPECT_EQ(options->transform().localScale(), options->originalScaling) << "it pops up on the real clock";
    // Compared for exact equality below: at time scale 0 a frame adds nothing to the game clock,
    // so not even a rounding difference is allowed.
    const double paused = Time::time();
    StepRealSeconds(0.5);
    EXPECT_EQ(Time::time(), paused) << "the game clock stands still behind it";

    // The tap comes while the game clock stands still, so the button's bounce and click have to
    // run on real time or the dialog could not be closed.
    TapButton(ButtonOf(options, "CloseButton"));
    EXPECT_EQ(Time::timeScale(), 1);
    // Two unpauses answer one pause, so listeners on the bus must bear an unpause when nothing is
    // paused.
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"pause", "unpause", "unpause"}))
        << "the press resumes first, then the closing";
    EXPECT_FALSE(GenericDialogController::isDialogVisible.get());
    StepSeconds(0.6);
    EXPECT_FALSE(options->gameObject()->activeSelf());
}

TEST_F(ScreenDialogsTest, TheOptionsTogglesAndSwitchesStoreSoundAndMusic) {
    LoadGallery();
    OptionsDialogController* options = Options();
    options->Show(true);
    StepRealSeconds(0.55);
    TapButton(ButtonOf(options, "SoundToggle"));
    TapButton(ButtonOf(options, "MusicToggle"));
    // The settings are stored as the words "true" and "false". The fallback "?" is neither, so a
    // key that was not written fails the check.
    EXPECT_EQ(Preferences::GetString("soundIsOn", "?"), "false");
    EXPECT_EQ(Preferences::GetString("musicIsOn", "?"), "false");
    EXPECT_FALSE(SoundFxManager::GetInstance()->IsOn());
    EXPECT_FALSE(MusicManager::IsOn());

    struct Switch {
        const char* button;
        const char* key;
        const char* stored;
    };
    // Both settings start from the "false" left by the toggles, so each switch in turn has to
    // change its stored value: false to true, then back to false.
    const Switch switches[] = {{"TurnOnSoundButton", "soundIsOn", "true"},
                               {"TurnOffSoundButton", "soundIsOn", "false"},
                               {"TurnOnMusicButton", "musicIsOn", "true"},
                               {"TurnOffMusicButton", "musicIsOn", "false"}};
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.button);
        // Each switch closes the dialog and resumes the clock, so the dialog is opened again for
        // the next one.
        options->Show(true);
        GameObject* named = GameObject::Create(s.button);
        options->HandleButtonClick(named->AddComponent<GenericButton>());
        EXPECT_EQ(Preferences::GetString(s.key, "?"), s.stored);
        EXPECT_FALSE(GenericDialogController::isDialogVisible.get()) << "each switch closes the dialog";
        EXPECT_EQ(Time::timeScale(), 1);
    }
    EXPECT_FALSE(options->mMusicToggle->IsOn()) << "the toggle follows the switch";
}

TEST_F(ScreenDialogsTest, QuitGoesToTheTitleThroughTheRelayAndRestartReloads) {
    LoadGallery();
    OptionsDialogController* options = Options();
    ASSERT_NE(options, nullptr);
    options->Show(true);
    options->HandleButtonClick(GameObject::Create("QuitButton")->AddComponent<GenericButton>());
    // The relay scene loads first and finds its target in nextSceneName. Target and clock are
    // checked before any frame runs, so the click itself has to set both.
    EXPECT_EQ(LoadingScreenController::nextSceneName.get(), "TitleScene");
    EXPECT_EQ(Time::timeScale(), 1);
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoadingScene");

    LoadGallery();
    // The gallery was loaded again, so the options are looked up anew; the pointer from above
    // belongs to the scene that was left.
    Options()->Show(true);
    Options()->HandleButtonClick(GameObject::Create("RestartButton")->AddComponent<GenericButton>());
    // A restart ends in a scene of the same name, which proves nothing by itself. The marker is
    // put into the old scene before the frame that reloads it, so its absence shows the reload.
    GameObject::Create("Marker");
    Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "DialogGallery");
    EXPECT_EQ(GameObject::Find("Marker"), nullptr) << "the scene was loaded afresh";
}

// Calls Show on a dialog built after it, from its own creation step.
class EarlyCaller : public Component {
    WB_COMPONENT(EarlyCaller, Component)
public:
    // Registers the field so that the scene text can fill it: "dialog": "Dialog" points to the
    // object of that name.
    static void Describe(ClassInfo<EarlyCaller>& c) { WB_FIELD(c, dialog); }
    Ref<GenericDialogController> dialog;
    // Starts true so that the test also fails if Awake did not run at all.
    bool wasReady = true;
    void Awake() override {
        wasReady = dialog->isReady;
        dialog->Show(true, false);
    }
};

TEST_F(ScreenDialogsTest, ASlidingDialogShownBeforeItsCreationStaysPutButShowsAndRecords) {
    // The scene text names EarlyCaller as a type, so it has to be registered before the scene is
    // loaded.
    TypeRegistry::Global().Register<EarlyCaller>();
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const auto folder = std::filesystem::temp_directory_path() / ("wb-dialogs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "scenes");
    // Caller is listed before Dialog, so its Awake runs while the dialog is not ready. The card's
    // renderer starts disabled, so finding it on later proves that Show did its work. The
    // temporary stream closes at the end of the statement, which puts the text on disk before the
    // load.
    std::ofstream(folder / "scenes" / "Early.json") << R"({ "name": "Early", "objects": [
        { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10], "components": [ { "type": "Camera" } ] },
        { "name": "Caller", "components": [ { "type": "EarlyCaller", "dialog": "Dialog" } ] },
        { "name": "Dialog", "position": [0, 20, 0],
          "components": [ { "type": "GenericDialogController", "useSlidingAnimation": true } ],
          "children": [ { "name": "Card", "components": [ { "type": "SpriteRenderer", "sprite": "panel_dialog", "enabled": false } ] } ] } ] })";
    std::vector<std::filesystem::path> roots = engine->resources().roots();
    // The test's folder joins the existing roots and does not replace them, so the engine's other
    // assets can still be found.
    roots.insert(roots.begin(), folder);
    engine->resources().SetRoots(roots);
    ASSERT_TRUE(engine->scenes().LoadNow("Early")) << engine->scenes().lastError();
    std::filesystem::remove_all(folder);

    auto* caller = GameObject::Find("Caller")->GetComponent<EarlyCaller>();
    auto* dialog = GameObject::Find("Dialog")->GetComponent<GenericDialogController>();
    EXPECT_FALSE(caller->wasReady);
    EXPECT_TRUE(dialog->gameObject()->activeSelf());
    EXPECT_TRUE(AllRenderersOn(dialog));
    EXPECT_EQ(GenericDialogController::CurrentlyVisibleDialog(), dialog);
    // Ten frames give a slide that had been started the time to move the dialog away from (0, 20,
    // 0).
    Step(10);
    EXPECT_EQ(dialog->transform().position(), Vec3(0, 20, 0)) << "no slide before it was ready";
}

} // namespace
} // namespace wb::test
