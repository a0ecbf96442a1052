/*
 * Plays the consent dialog from the fetch of its configuration to the stored choice and the ad
 * requests that follow from it. A test sets the server's route, makes a screen, steps frames until
 * the dialog shows, and then taps or presses keys through the input system. Results are read from
 * three places: the dialog's objects in the scene, the stored preference under CHOICE_KEY, and the
 * requests the ad SDK recorded. The route has to be in place before the screen is made, because
 * the screen's start leads to the fetch.
 */
#include "consent/GDPRDialogController.h"
#include "consent/PolicyLink.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/GameSettings.h"
#include "platform/UrlOpener.h"
#include "screens/GenericButton.h"
#include "screens/ScreenController.h"
#include "support/AdsFixture.h"
#include "support/ErrorWatch.h"
#include "support/LoopbackHttpServer.h"

#include <chrono>
#include <thread>

using namespace wb;
using test::LoopbackHttpServer;

namespace {

// The blanks, tabs and line breaks around the texts are there to be trimmed by the dialog.
// enableCheck goes in without padding, so the dialog gets exactly the value a test passes.
std::string Config(const std::string& enableCheck, const std::string& title = "  Hello there \n") {
    return "<?xml version=\"1.0\"?>\n<gdpr>\n  <titleText>" + title +
           "</titleText>\n  <text1>\n\tMay we?\t\n</text1>\n  <text2> Plain ads then. </text2>\n"
           "  <yesText> Sure </yesText>\n  <noText>Rather not  </noText>\n  <enableCheck>" +
           enableCheck + "</enableCheck>\n</gdpr>\n";
}

// A scene with a screen, an event system and the configuration served from a loopback server; the
// consent dialog fetches it over real HTTP.
class ConsentDialogTest : public test::AdsTest {
protected:
    ConsentDialogTest() {
        server.Set("/gdpr/cst.xml", {200, Config("yes")});
        GameSettings::SetConsentUrlOverride(server.Url("/gdpr/cst.xml"));
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }
    // The override is static and would outlive this fixture, so it is emptied again for whatever
    // test runs next.
    ~ConsentDialogTest() override { GameSettings::SetConsentUrlOverride(""); }

    // The constructor runs once per test, so a test that restarts inside a loop needs its event
    // system made again, after the base class has begun the new run.
    void Restart() {
        AdsTest::Restart();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    ScreenController* MakeScreen(const std::string& name = "ScreenController") {
        auto* screen = GameObject::Create(name)->AddComponent<ScreenController>();
        Step();
        return screen;
    }
    // Frames as the game runs them, with a little real time for the network between them, until the
    // condition holds (false after 10 s of real time).
    bool StepUntil(const std::function<bool()>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!condition()) {
            // The limit is looked at only while the condition is false, so a condition that
            // already holds returns true without a frame being stepped.
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            Step();
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return true;
    }
    // Waits for the dialog and its page's entrance.
    bool Shown() {
        if (!StepUntil([] { return GDPRDialogController::isVisible.get(); }))
            return false;
        // isVisible turns true before the page has finished coming in; a tap aimed at a button
        // that is still moving could miss it.
        Step(12);
        return true;
    }
    // An empty path gives the dialog's root, any other path is looked up below it. The result is
    // null both when there is no dialog and when the path leads nowhere.
    GameObject* Dialog(const std::string& path = "") {
        GameObject* root = GameObject::Find("GDPRDialogController");
        if (root == nullptr || path.empty())
            return root;
        Transform* t = root->transform().Find(path);
        return t != nullptr ? t->gameObject() : nullptr;
    }
    std::string TextAt(const std::string& path) {
        GameObject* o = Dialog(path);
        // A missing object gives a text that fails the comparison and says why, instead of a
        // crash. An object that is found must carry a Text.
        return o != nullptr ? o->GetComponent<Text>()->text : "(missing)";
    }
    // Goes through the pointer at the middle of the button's screen rectangle, so layout and input
    // routing are tested along with the handler. A failed ASSERT leaves only this function; the
    // calling test carries on with its next line.
    void Tap(const std::string& path) {
        GameObject* button = Dialog(path);
        ASSERT_NE(button, nullptr) << path;
        ASSERT_TRUE(button->activeInHierarchy()) << path;
        const Vec2 at = button->GetComponent<RectTransform>()->GetScreenRect().center();
        InputSystem& in = Input::State();
        in.InjectMousePosition(at);
        in.InjectMouseButton(0, true);
        // The press needs a frame of its own: with down and up injected before the same step, the
        // event system would have no frame in which the button is held.
        Step();
        in.InjectMouseButton(0, false);
        Step(12); // the page animations
    }
    size_t AdLoads() const {
        return sdk->Requests(AdFormat::Banner).size() + sdk->Requests(AdFormat::Interstitial).size();
    }
    bool Stored() const { return Preferences::HasKey(GDPRDialogController::CHOICE_KEY); }

    LoopbackHttpServer server;
};

TEST_F(ConsentDialogTest, TheConfigurationsTrimmedTextsFillThePagesAndNoAdLoadsBeforeAChoice) {
    MakeScreen();
    ASSERT_TRUE(Shown());
    EXPECT_EQ(TextAt("GDPRDialog1/TitleText"), "Hello there");
    EXPECT_EQ(TextAt("GDPRDialog1/Text"), "May we?");
    EXPECT_EQ(TextAt("GDPRDialog1/YesButton/Text"), "Sure");
    EXPECT_EQ(TextAt("GDPRDialog1/NoButton/Text"), "Rather not");
    EXPECT_EQ(TextAt("GDPRDialog2/Text"), "Plain ads then.");
    EXPECT_EQ(GDPRDialogController::titleText.get(), "Hello there");
    // Exactly one request also proves that the configuration is fetched once, and makes index 0
    // below the fetch itself.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].headers.at("Accept"), "*/*");
    EXPECT_EQ(server.Requests()[0].headers.at("User-Agent"), "WordBurrow/0.1");
    EXPECT_EQ(AdLoads(), 0u);
    EXPECT_FALSE(Stored());
    // The dialog takes all input: the game reads no key while it shows.
    Input::State().InjectKey(KeyCode::Space, true);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST_F(ConsentDialogTest, WithTheCheckSwitchedOffNoDialogShowsAndNothingIsStoredOrLoaded) {
    // The upper-case YES belongs to the values that switch the check off: the comparison heeds
    // case. An empty element switches it off as well.
    for (const std::string off : {"no", "YES", ""}) {
        Restart();
        server.Set("/gdpr/cst.xml", {200, Config(off)});
        MakeScreen();
        ASSERT_TRUE(StepUntil([] { return !GDPRDialogController::IsPending(); })) << off;
        // Three seconds are well past the half second of SHOW_DELAY, so a dialog that was merely
        // late would be visible by now.
        StepSeconds(3);
        EXPECT_FALSE(GDPRDialogController::isVisible.get()) << off;
        EXPECT_NE(Dialog(), nullptr) << "it stays in place, hidden";
        EXPECT_FALSE(Stored()) << off;
        EXPECT_EQ(AdLoads(), 0u) << off;
        EXPECT_TRUE(Debug::Contains("the dialog stays hidden")) << off;
    }
}

TEST_F(ConsentDialogTest, AnyFailureShowsTheDialogHalfASecondLaterWithItsOwnTexts) {
    wb::test::ExpectError("GDPRDialogController: the configuration has no <text1>");
    wb::test::ExpectError("GDPRDialogController: the configuration is not XML");
    struct Case {
        std::string what;
        LoopbackHttpServer::Route route;
    };
    // The missing file still carries a valid configuration as its body, so the status alone has to
    // rule it out. The oversized reply puts 2 << 20 = 2097152 blanks before the configuration. The
    // silent server makes the dialog give up by itself, which has to happen within the 10 s
    // StepUntil allows.
    const std::vector<Case> cases = {
        {"a reply that is not XML", {200, "<html><body>Gateway"}},
        {"a reply without its elements", {200, "<gdpr><titleText>Only this</titleText></gdpr>"}},
        {"a missing file", {404, Config("yes")}},
        {"a reply over the size cap", {200, std::string(2 << 20, ' ') + Config("yes")}},
        {"a server that never answers", {200, "", {}, LoopbackHttpServer::Behaviour::NeverAnswer}},
    };
    for (const Case& c : cases) {
        Restart();
        server.Set("/gdpr/cst.xml", c.route);
        MakeScreen();
        // Read anew in each round, after the restart and the new screen, since a pointer from the
        // round before would belong to a dialog that is gone.
        GDPRDialogController* dialog = GDPRDialogController::instance.get().get();
        ASSERT_NE(dialog, nullptr) << c.what;
        ASSERT_TRUE(StepUntil([dialog] { return !dialog->waitingForConfiguration; })) << c.what;
        // Timing starts when the fetch has ended, so the wait for the network, long in the case of
        // the silent server, does not count towards the delay.
        const float fetched = Time::realtimeSinceStartup();
        ASSERT_TRUE(StepUntil([] { return GDPRDialogController::isVisible.get(); })) << c.what;
        EXPECT_NEAR(Time::realtimeSinceStartup() - fetched, GDPRDialogController::SHOW_DELAY, 0.05f)
            << c.what;
        Step(12);
        // The incomplete reply has a title of its own, "Only this", yet the built-in one shows: a
        // configuration with parts missing is dropped whole, not mixed with the dialog's own
        // texts.
        EXPECT_EQ(TextAt("GDPRDialog1/TitleText"), "Your privacy") << c.what;
        EXPECT_EQ(TextAt("GDPRDialog1/YesButton/Text"), "Yes, please") << c.what;
        EXPECT_FALSE(Stored()) << c.what;
        EXPECT_EQ(AdLoads(), 0u) << c.what;
    }
}

TEST_F(ConsentDialogTest, NoThenBackThenYesStoresPersonalisedAds) {
    MakeScreen();
    ASSERT_TRUE(Shown());
    Tap("GDPRDialog1/NoButton");
    EXPECT_TRUE(Dialog("GDPRDialog2")->activeInHierarchy());
    EXPECT_FALSE(Stored()) << "No alone decides nothing";
    Tap("GDPRDialog2/BackButton");
    EXPECT_FALSE(Stored());
    Tap("GDPRDialog1/YesButton");
    // The choice is kept in two forms: the preference says "pa" or "npa", while the ad controller
    // holds "0" for personalised ads. The request then leaves the extra out altogether instead of
    // sending a zero.
    EXPECT_EQ(Preferences::GetString(GDPRDialogController::CHOICE_KEY), "pa");
    EXPECT_EQ(AdMobController::npa.get(), "0");
    // The screen set its ads up at once, with the new consent.
    ASSERT_EQ(sdk->Requests(AdFormat::Banner).size(), 1u);
    EXPECT_FALSE(sdk->Requests(AdFormat::Banner)[0].HasExtra("npa"));
    // Gone a second later; the next screen start needs no dialog.
    StepSeconds(1.1);
    EXPECT_EQ(GDPRDialogController::instance.get().get(), nullptr);
    EXPECT_FALSE(GDPRDialogController::isVisible.get());
    // The first screen's start may have logged the same line, so the log is emptied to make the
    // check below speak of the second screen only.
    Debug::ClearCapture();
    MakeScreen("NextScreen");
    EXPECT_FALSE(Debug::Contains("GDPRDialogController::CreateInstance"));
}

TEST_F(ConsentDialogTest, AgreeStoresNonPersonalisedAdsAndEveryScreenHearsIt) {
    MakeScreen();
    MakeScreen("Board");
    ASSERT_TRUE(Shown());
    Debug::ClearCapture();
    // The agree button is on the second page, and Tap insists on an active button, so the way to
    // it leads through No.
    Tap("GDPRDialog1/NoButton");
    Tap("GDPRDialog2/AgreeButton");
    EXPECT_EQ(Preferences::GetString(GDPRDialogController::CHOICE_KEY), "npa");
    int screensHeard = 0;
    for (const LogLine& line : Debug::Captured())
        screensHeard += line.text == "ScreenController::OnGDPRChanged" ? 1 : 0;
    EXPECT_EQ(screensHeard, 2);
    ASSERT_FALSE(sdk->Requests(AdFormat::Interstitial).empty());
    EXPECT_EQ(sdk->Requests(AdFormat::Interstitial)[0].Extra("npa"), "1");
}

TEST_F(ConsentDialogTest, ThePrivacyControlAsksAgainAndYesLiftsTheNonPersonalisedExtra) {
    StoreConsent("npa");
    ScreenController* screen = MakeScreen();
    sdk->Complete(AdFormat::Banner);
    // Held on to because Latest gives the newer banner once the consent has changed, and the last
    // check is about this one.
    const auto firstBanner = sdk->Latest(AdFormat::Banner);
    ASSERT_EQ(sdk->Requests(AdFormat::Banner).size(), 1u);
    EXPECT_EQ(sdk->Requests(AdFormat::Banner)[0].Extra("npa"), "1");

    screen->OnGDPRButtonClicked();
    EXPECT_TRUE(sdk->Latest(AdFormat::Banner)->hidden) << "the banner makes way for the dialog";
    ASSERT_TRUE(Shown()) << "shown although a choice is stored";
    // The keyboard reaches it: the first button is selected and Enter presses it.
    Input::State().InjectKey(KeyCode::Return, true);
    Step();
    Input::State().InjectKey(KeyCode::Return, false);
    Step();
    EXPECT_EQ(Preferences::GetString(GDPRDialogController::CHOICE_KEY), "pa");
    ASSERT_EQ(sdk->Requests(AdFormat::Banner).size(), 2u);
    EXPECT_FALSE(sdk->Requests(AdFormat::Banner)[1].HasExtra("npa"));
    EXPECT_TRUE(firstBanner->destroyed) << "the ads built under the old consent are gone";
}

// A TV remote has only arrows and Enter: every button of both pages is reached, and the one that
// Enter would press is marked.
TEST_F(ConsentDialogTest, ArrowsReachEveryButtonOfBothPagesAndMarkTheSelectedOne) {
    MakeScreen();
    ASSERT_TRUE(Shown());
    // Presses and releases a key over separate frames, then waits out a possible page change. The
    // selected button's name comes back, with " unmarked" added when its Highlighter is absent or
    // inactive, so one comparison covers both selection and mark.
    auto press = [this](KeyCode key) {
        Input::State().InjectKey(key, true);
        Step();
        Input::State().InjectKey(key, false);
        Step(12);
        const GameObject* selected = EventSystem::current()->currentSelectedGameObject();
        if (selected == nullptr)
            return std::string("none");
        const Transform* mark = selected->transform().Find("Highlighter");
        return selected->name() +
               (mark != nullptr && mark->gameObject()->activeInHierarchy() ? "" : " unmarked");
    };
    // Each row starts from where the one before ended, so the order matters. Up from
    // LearnMoreButton leads to YesButton even though the way down began at NoButton, and Return on
    // NoButton opens the second page with AgreeButton selected.
    const struct {
        KeyCode key;
        std::string selected;
    } moves[] = {
        {KeyCode::RightArrow, "NoButton"},    {KeyCode::DownArrow, "LearnMoreButton"},
        {KeyCode::UpArrow, "YesButton"},      {KeyCode::RightArrow, "NoButton"},
        {KeyCode::LeftArrow, "YesButton"},    {KeyCode::RightArrow, "NoButton"},
        {KeyCode::Return, "AgreeButton"},     {KeyCode::LeftArrow, "BackButton"},
        {KeyCode::RightArrow, "AgreeButton"},
    };
    for (const auto& m : moves)
        EXPECT_EQ(press(m.key), m.selected) << KeyName(m.key) << " towards " << m.selected;
    EXPECT_FALSE(Stored());
    press(KeyCode::Return);
    EXPECT_EQ(Preferences::GetString(GDPRDialogController::CHOICE_KEY), "npa");
}

TEST_F(ConsentDialogTest, WithAChoiceStoredADialogThatIsNotForcedRemovesItself) {
    StoreConsent("pa");
    GDPRDialogController::CreateInstance(false);
    // Removal is waited for, not expected at once, because it may take some frames after creation.
    ASSERT_TRUE(StepUntil([] { return GDPRDialogController::instance.get().get() == nullptr; }));
    EXPECT_FALSE(GDPRDialogController::isVisible.get());
}

TEST_F(ConsentDialogTest, PolicyLinksOpenThePagesAndWaitWhileTheDialogShows) {
    UrlOpener::Set(nullptr); // a fresh recording opener
    // The cast to a reference throws if the opener is of another type, which ends the test here
    // instead of checking an empty list.
    auto& opened = dynamic_cast<RecordingUrlOpener&>(UrlOpener::Get());
    GameObject* links = GameObject::Create("Links");
    auto* policy = links->AddComponent<PolicyLink>();
    struct Case {
        std::string button;
        std::vector<std::string> pages;
    };
    const GameSettings& s = GameSettings::Get();
    const std::string policyPage = s.linksHost + "/links/policy.html?" + s.appIdentifier;
    const std::vector<Case> cases = {
        {"PrivacyButton", {policyPage}},
        {"RateButton", {s.storeLink}},
        {"PrivacyRateButton", {policyPage, s.storeLink}},
        {"CloseButton", {}},
    };
    for (const Case& c : cases) {
        opened.Clear();
        GameObject* b = GameObject::Create(c.button);
        // The handler tells the buttons apart by their object's name, which is why each one is
        // created under the name in its case. PrivacyRateButton opens the policy before the store,
        // and the comparison holds it to that order.
        policy->HandleButtonClick(b->AddComponent<GenericButton>());
        EXPECT_EQ(opened.opened(), c.pages) << c.button;
    }
    EXPECT_EQ(Preferences::GetString(PolicyLink::RATED_KEY), "yes");

    // While the dialog shows, a policy button does nothing; its Learn more opens the ads page.
    MakeScreen();
    ASSERT_TRUE(Shown());
    opened.Clear();
    // This is the button object made in the loop above, which opened the policy page then; only
    // the visible dialog makes the difference now.
    policy->HandleButtonClick(GameObject::Find("PrivacyButton")->GetComponent<GenericButton>());
    EXPECT_TRUE(opened.opened().empty());
    Tap("GDPRDialog1/LearnMoreButton");
    EXPECT_EQ(opened.opened(),
              (std::vector<std::string>{s.linksHost + "/links/ads.html?" + s.appIdentifier}));
    EXPECT_TRUE(GDPRDialogController::isVisible.get()) << "Learn more leaves the dialog as it is";
    EXPECT_FALSE(Stored());
}

} // namespace
