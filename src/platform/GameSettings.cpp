/*
 * Turns the JSON settings file into one settings object that is cached for the run. Get() starts
 * from the built-in values, lets Parse() write the file's values over them, falls back to the
 * built-in ones if anything was wrong, and applies the consent address override last. Parsing
 * reports through a single error text, whose emptiness is also the success result.
 */
#include "platform/GameSettings.h"

#include "engine/Engine.h"
#include "engine/FileBytes.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RunStatic.h"
#include "engine/Value.h"

#include <memory>

namespace wb {

namespace {

// A plain static and not a RunStatic: the override outlasts a run, while the cached settings below
// belong to one.
std::string& ConsentUrlOverride() {
    static std::string url;
    return url;
}

RunStatic<std::shared_ptr<const GameSettings>> current;

// Reads one member when it is there; a value of the wrong kind keeps the built-in one and is noted.
class Reader {
public:
    // Both arguments are held by reference and must outlive the reader. Two readers may share one
    // error text, as the top level and the "ads" object do.
    Reader(const Value& object, std::string& error)
        : object_(object)
        , error_(error) {}

    // A missing key is no error and leaves the value in out as it was.
    void Text(const char* key, std::string& out) {
        if (const Value* v = object_.Find(key)) {
            if (v->isString())
                out = v->asString();
            else
                Problem(key, "a text", *v);
        }
    }
    void Flag(const char* key, bool& out) {
        if (const Value* v = object_.Find(key)) {
            if (v->isBool())
                out = v->asBool();
            else
                Problem(key, "true or false", *v);
        }
    }
    // The list is replaced whole or not at all: items gather in a local vector, and a single item
    // that is not a text leaves out untouched.
    void Texts(const char* key, std::vector<std::string>& out) {
        const Value* v = object_.Find(key);
        if (v == nullptr)
            return;
        std::vector<std::string> read;
        // A value that is not an array is looped over as an empty one, so it reaches the kind
        // check after the loop.
        for (const Value& item : v->isArray() ? v->items() : Value::Array{}) {
            if (!item.isString())
                return Problem(key, "a list of texts", *v);
            read.push_back(item.asString());
        }
        if (!v->isArray())
            return Problem(key, "a list of texts", *v);
        out = std::move(read);
    }

private:
    void Problem(const char* key, const char* expected, const Value& got) {
        // Only the first problem is kept. A number under "testMode" gives a message starting
        // "testMode": expected true or false, got, followed by the value's description.
        if (error_.empty())
            error_ = std::string("\"") + key + "\": expected " + expected + ", got " + got.Describe();
    }

    const Value& object_;
    std::string& error_;
};

} // namespace

// Good values are written even when another one is bad, so after a false result out can hold a
// mixture. A caller that wants all or nothing has to reset it, as Get() does.
bool GameSettings::Parse(const std::string& text, GameSettings& out, std::string& error) {
    error.clear();
    Value document;
    if (!Value::Parse(text, document, error))
        return false;
    if (!document.isObject()) {
        error = "expected an object, got " + document.Describe();
        return false;
    }
    using Text = std::string GameSettings::*;
    // Each key is paired with a pointer to its member, so a new text setting needs one row here.
    // Rows are read in this order, which decides the problem reported when several values are
    // wrong, whatever their order in the file.
    const std::pair<const char*, Text> texts[] = {
        {"appIdentifier", &GameSettings::appIdentifier}, {"productName", &GameSettings::productName},
        {"storeLink", &GameSettings::storeLink},         {"userAgent", &GameSettings::userAgent},
        {"consentUrl", &GameSettings::consentUrl},       {"linksHost", &GameSettings::linksHost},
        {"twitterUrl", &GameSettings::twitterUrl},       {"facebookUrl", &GameSettings::facebookUrl},
        {"appsPageUrl", &GameSettings::appsPageUrl},
    };
    const std::pair<const char*, Text> adTexts[] = {
        {"AdMobAndroidAppId", &GameSettings::AdMobAndroidAppId},
        {"AdMobAndroidBannerId", &GameSettings::AdMobAndroidBannerId},
        {"AdMobAndroidInterstitialId", &GameSettings::AdMobAndroidInterstitialId},
        {"AdMobAndroidRewardedId", &GameSettings::AdMobAndroidRewardedId},
        {"AdMobIOSAppId", &GameSettings::AdMobIOSAppId},
        {"AdMobIOSBannerId", &GameSettings::AdMobIOSBannerId},
        {"AdMobIOSInterstitialId", &GameSettings::AdMobIOSInterstitialId},
        {"AdMobIOSRewardedId", &GameSettings::AdMobIOSRewardedId},
    };
    Reader r(document, error);
    for (const auto& [key, member] : texts)
        r.Text(key, out.*member);
    if (const Value* ads = document.Find("ads")) {
        if (!ads->isObject()) {
            // A problem found among the top-level texts takes precedence over this one.
            if (error.empty())
                error = "\"ads\": expected an object, got " + ads->Describe();
        } else {
            Reader a(*ads, error);
            for (const auto& [key, member] : adTexts)
                a.Text(key, out.*member);
            a.Flag("testMode", out.adsTestMode);
            a.Texts("testDevices", out.testDevices);
        }
    }
    // Both readers write to error, so this covers the top level and the ads section alike. Unknown
    // keys do not count as problems.
    return error.empty();
}

const GameSettings& GameSettings::Get() {
    std::shared_ptr<const GameSettings>& settings = current.get();
    if (!settings) {
        auto read = std::make_shared<GameSettings>();
        std::string error;
        const auto file = Engine::Current().resources().Locate(FILE);
        const std::optional<std::string> text = file ? ReadFileBytes(*file) : std::nullopt;
        // Three outcomes meet here: no file, a file that cannot be read or parsed, and success.
        // The first two are logged and still yield usable settings, so callers need no error path.
        if (!file) {
            Debug::LogError("GameSettings: no ", FILE, " in the assets; using the built-in settings");
        } else if (!text || !Parse(*text, *read, error)) {
            // An empty error means the bytes could not be read, since Parse() was then not
            // reached.
            Debug::LogError("GameSettings: ", file->string(), ": ", error.empty() ? "cannot be read" : error,
                            "; using the built-in settings");
            *read = GameSettings{};
        }
        // Applied after the fallback, so the override also holds when the file is missing or
        // damaged.
        if (!ConsentUrlOverride().empty())
            read->consentUrl = ConsentUrlOverride();
        settings = std::move(read);
    }
    return *settings;
}

void GameSettings::SetConsentUrlOverride(const std::string& url) {
    ConsentUrlOverride() = url;
    // Dropping the cache makes the next Get() read the file again with the new address. References
    // from earlier Get() calls should not be used past this point.
    current = nullptr;
}

} // namespace wb
