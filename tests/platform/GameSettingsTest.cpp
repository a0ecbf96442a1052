/*
 * Checks how the game's settings are read from a JSON file: the form of the shipped values, the
 * fall back to built-in ones when the file is damaged or absent, and the override of the consent
 * address. Settings are loaded when GameSettings::Get() is called under an engine, from that
 * engine's asset roots. The fallback test therefore replaces the fixture's engine whenever it
 * needs a new load.
 */
#include "platform/GameSettings.h"
#include "support/EngineFixture.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>

using namespace wb;

namespace {

class GameSettingsTest : public test::EngineTest {};

TEST_F(GameSettingsTest, TheShippedFileIsReadAndHoldsEverySettingInItsForm) {
    // Get() has to come before the look at the log, since loading is what would write a complaint
    // there.
    const GameSettings& s = GameSettings::Get();
    EXPECT_FALSE(Debug::Contains("GameSettings:")) << "no complaint about the shipped file";
    // An app id has a tilde between its two numbers and an ad unit has a slash, so an id put into
    // the wrong kind of field fails its match.
    const std::regex appId(R"(ca-app-pub-\d{16}~\d{10})"), unit(R"(ca-app-pub-\d{16}/\d{10})");
    for (const std::string* id : {&s.AdMobAndroidAppId, &s.AdMobIOSAppId})
        EXPECT_TRUE(std::regex_match(*id, appId)) << *id;
    for (const std::string* id :
         {&s.AdMobAndroidBannerId, &s.AdMobAndroidInterstitialId, &s.AdMobAndroidRewardedId,
          &s.AdMobIOSBannerId, &s.AdMobIOSInterstitialId, &s.AdMobIOSRewardedId})
        EXPECT_TRUE(std::regex_match(*id, unit)) << *id;
    ASSERT_EQ(s.testDevices.size(), 31u);
    for (const std::string& device : s.testDevices) {
        // The id must be 32 hex digits. The cast below is needed because isxdigit is undefined for
        // negative char values.
        EXPECT_EQ(device.size(), 32u);
        EXPECT_TRUE(std::all_of(device.begin(), device.end(),
                                [](char c) { return std::isxdigit(static_cast<unsigned char>(c)); }));
    }
    EXPECT_FALSE(s.adsTestMode);
    // The consent host must not exist, so every player gets the dialog's own texts.
    EXPECT_TRUE(std::regex_match(s.consentUrl, std::regex(R"(https://[a-z.]+\.invalid/gdpr/cst\.xml)")))
        << s.consentUrl;
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // test for the prefix.
    EXPECT_EQ(s.linksHost.rfind("https://", 0), 0u);
    EXPECT_EQ(s.storeLink, "market://details?id=" + s.appIdentifier);
    EXPECT_EQ(s.userAgent, "WordBurrow/0.1");
}

TEST_F(GameSettingsTest, ADamagedFileFallsBackToTheBuiltInSettings) {
    wb::test::ExpectError("using the built-in settings");
    struct Case {
        // The error is a piece of the message expected from Parse(), not the whole of it.
        std::string what, text, error;
    };
    const std::vector<Case> cases = {
        {"not JSON", "{ \"appIdentifier\": ", "line"},
        {"not an object", "[1, 2]", "expected an object"},
        {"a value of the wrong kind", R"({ "consentUrl": 7 })", "\"consentUrl\": expected a text"},
        {"ads that are not an object", R"({ "ads": "none" })", "\"ads\": expected an object"},
        {"a test device that is no text", R"({ "ads": { "testDevices": ["A", 3] } })", "\"testDevices\""},
        {"a flag that is no flag", R"({ "ads": { "testMode": "yes" } })",
         "\"testMode\": expected true or false"},
    };
    const auto dir = std::filesystem::temp_directory_path() / ("wb-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    for (const Case& c : cases) {
        GameSettings parsed;
        std::string error;
        EXPECT_FALSE(GameSettings::Parse(c.text, parsed, error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;

        // In the game: logged, and every value is the built-in one, even those the file got right.
        engine.reset();
        // Without this, the message logged for the case before would satisfy the check for this
        // one.
        Debug::ClearCapture();
        EngineOptions options;
        // The temporary folder is the sole asset root, so the shipped file cannot be picked up
        // instead.
        options.assetRoots = {dir};
        engine = std::make_unique<Engine>(options);
        // The first character of the case is replaced by an opening brace and a valid
        // appIdentifier, so { "consentUrl": 7 } becomes an object with one good and one bad entry.
        // The good one must be dropped as well. The unnamed stream closes at the end of this
        // statement, so the file is complete before Get() reads it.
        std::ofstream(dir / GameSettings::FILE)
            << R"({ "appIdentifier": "com.other.game", )" + c.text.substr(1);
        const GameSettings& s = GameSettings::Get();
        EXPECT_TRUE(Debug::Contains("using the built-in settings")) << c.what;
        EXPECT_EQ(s.appIdentifier, GameSettings{}.appIdentifier) << c.what;
        EXPECT_EQ(s.consentUrl, GameSettings{}.consentUrl) << c.what;
        EXPECT_TRUE(s.AdMobAndroidBannerId.empty()) << c.what << ": no ad unit without the file";
    }
    // No file at all: the same.
    std::filesystem::remove(dir / GameSettings::FILE);
    engine.reset();
    EngineOptions options;
    options.assetRoots = {dir};
    engine = std::make_unique<Engine>(options);
    EXPECT_EQ(GameSettings::Get().consentUrl, GameSettings{}.consentUrl);
    EXPECT_TRUE(Debug::Contains("GameSettings: no GameSettings.json"));
    std::filesystem::remove_all(dir);
}

TEST_F(GameSettingsTest, TheConsentUrlCanBeOverridden) {
    // Held as a copy, not a reference, so the override cannot change the value compared at the
    // end.
    const std::string shipped = GameSettings::Get().consentUrl;
    GameSettings::SetConsentUrlOverride("http://127.0.0.1:9/gdpr/cst.xml");
    EXPECT_EQ(GameSettings::Get().consentUrl, "http://127.0.0.1:9/gdpr/cst.xml");
    EXPECT_EQ(GameSettings::Get().appIdentifier, "com.burrowworks.wordburrow") << "the rest is the file's";
    // An empty text lifts the override and brings the file's address back.
    GameSettings::SetConsentUrlOverride("");
    EXPECT_EQ(GameSettings::Get().consentUrl, shipped);
}

} // namespace
