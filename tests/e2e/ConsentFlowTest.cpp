/*
 * Drives the privacy dialog from a first launch through to the ad requests that follow the answer.
 * The fixture starts the game, sends it automation commands and gathers its log into a list that
 * the tests search. StepUntilLogged alternates between reading the log and stepping frames, so the
 * tests wait for events instead of for fixed times. One test accepts the dialog and launches again
 * on the same preferences folder; the other serves the dialog's texts from a local server,
 * refuses, and makes the ads fail.
 */
#include "e2e/AutomationSession.h"
#include "support/LoopbackHttpServer.h"

#include <thread>

namespace wb::e2e {
namespace {

// The game as a player first launches it: on the splash, with nothing stored.
class ConsentFlow : public SceneSession {
protected:
    // Can be called again within a test: the preferences folder stays the same, so a second launch
    // sees what the first one stored. A failed ASSERT here returns from this helper and not from
    // the calling test.
    void Start(std::vector<std::string> extra = {}) {
        answeredConsent = false;
        std::vector<std::string> args = {"--headless", "--automation", "--size",
                                         "1280x800",   "--prefs-dir",  prefs.path().string()};
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(game.Start(args)) << game.error();
    }
    std::string Scene() { return Ok("scene").value("scene", ""); }
    // Takes the log lines written since the last look into `lines`.
    void ReadLog() {
        // The reply needs a name of its own because the loop refers into it; a temporary indexed
        // in the loop header would be destroyed before the first pass.
        const nlohmann::json reply = Ok("log");
        for (const auto& line : reply["lines"])
            lines.push_back(line.value("text", ""));
    }
    // Steps a few frames at a time, with a moment of real time for the network in between, until a
    // log line holds the text.
    bool StepUntilLogged(const std::string& text, int limit = 600) {
        // The log is read before stepping, so a text that is already there returns without
        // advancing the game. The default limit allows up to 1200 frames and at least three
        // seconds of sleeping.
        for (int i = 0; i < limit; ++i) {
            ReadLog();
            if (Logged(text))
                return true;
            Ok("step 2");
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }
    bool Logged(const std::string& text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
    // Returns the first match in log order, or an empty string, in which case a later search for a
    // required part fails normally.
    std::string LineWith(const std::string& text) const {
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos)
                return line;
        }
        return "";
    }

    // Grows across calls, so Logged and LineWith also find older lines. A test that launches twice
    // has to clear it in between, or the first launch's lines would satisfy the checks on the
    // second.
    std::vector<std::string> lines;
};

TEST_F(ConsentFlow, AFirstLaunchAsksOnTheSplashShowsNoAdBeforeTheAnswerAndNeverAsksAgain) {
    Start();
    EXPECT_EQ(Scene(), "Splash");
    ASSERT_TRUE(StepUntilLogged("GDPRDialogController shown"))
        << "the built-in texts come up after the configuration host fails";
    EXPECT_TRUE(Logged("GDPRDialogController error:"));
    Ok("step 60");
    EXPECT_EQ(Scene(), "Splash") << "the splash waits for the answer";
    EXPECT_EQ(Get("GDPRDialogController/GDPRDialog1/TitleText Text.text"), "Your privacy");
    // Fetches what the 60 frames logged; without it the check below would miss an ad request made
    // during them.
    ReadLog();
    EXPECT_FALSE(Logged("HouseAdsSdk request")) << "no ad is asked for before the answer";

    Ok("tap @GDPRDialogController/GDPRDialog1/YesButton");
    ASSERT_TRUE(StepUntilLogged("HouseAdsSdk banner loaded"));
    const std::string request = LineWith("HouseAdsSdk request banner");
    EXPECT_NE(request.find("extras=max_ad_content_rating=T"), std::string::npos) << request;
    // Accepting must leave "npa" out of the request; the refusal in the next test expects "npa=1".
    EXPECT_EQ(request.find("npa"), std::string::npos) << request;
    EXPECT_EQ(Get("HouseAdBanner GameObject.activeSelf"), true);

    ASSERT_TRUE(StepUntilLogged("SceneManager: loaded TitleScene", 100));
    EXPECT_EQ(Scene(), "TitleScene");
    EXPECT_EQ(Get("HouseAdBanner GameObject.activeSelf"), true) << "the banner stays on the title";
    Ok("quit");
    // The first process has to be gone before the next launch uses the same preferences folder.
    game.Wait();

    // The answer is kept: the next launch goes to the title without asking.
    lines.clear();
    Start();
    ASSERT_TRUE(StepUntilLogged("SceneManager: loaded TitleScene", 100));
    EXPECT_FALSE(Logged("GDPRDialogController::CreateInstance"));
    EXPECT_TRUE(Logged("HouseAdsSdk request banner"));

    // The title's buttons lead on through the loading relay.
    Ok("tap @TitleBoard/ButtonsPlane/PuzzlesButton");
    ASSERT_TRUE(StepUntilLogged("SceneManager: loaded GameScene", 100));
    EXPECT_TRUE(Logged("SceneManager: loaded LoadingScene"));
    EXPECT_TRUE(Logged("LoadingScreenController nextSceneName=GameScene"));
}

TEST_F(ConsentFlow, TheConsentUrlOptionAsksAnotherServerAndAdsFailOnRequest) {
    test::LoopbackHttpServer server;
    // The title is padded with a newline and spaces, and the dialog is expected to show it
    // trimmed, as "Local title".
    server.Set("/gdpr/cst.xml", {200, "<gdpr><titleText>\n  Local title  </titleText><text1>One</text1>"
                                      "<text2>Two</text2><yesText>Y</yesText><noText>N</noText>"
                                      "<enableCheck>yes</enableCheck></gdpr>"});
    Start({"--consent-url", server.Url("/gdpr/cst.xml"), "--ads-fail"});
    ASSERT_TRUE(StepUntilLogged("GDPRDialogController shown"));
    EXPECT_EQ(Get("GDPRDialogController/GDPRDialog1/TitleText Text.text"), "Local title");
    EXPECT_EQ(Get("GDPRDialogController/GDPRDialog1/YesButton/Text Text.text"), "Y");
    // Exactly one request is expected; the check is fatal because the next line indexes it.
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].headers.at("User-Agent"), "WordBurrow/0.1");

    Ok("tap @GDPRDialogController/GDPRDialog1/NoButton");
    Ok("step 10");
    // Refusing leads to a second dialog, and its own button has to be pressed before the ad
    // request is made.
    Ok("tap @GDPRDialogController/GDPRDialog2/AgreeButton");
    ASSERT_TRUE(StepUntilLogged("AdMobController banner failed to load"));
    EXPECT_NE(LineWith("HouseAdsSdk request banner").find("extras=npa=1 max_ad_content_rating=T"),
              std::string::npos);
    EXPECT_TRUE(Logged("No fill (ads are set to fail)"));
}

} // namespace
} // namespace wb::e2e
