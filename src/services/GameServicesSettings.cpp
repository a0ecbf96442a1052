/*
 * Turns the text of the settings file into the lists of leaderboards and achievements that the
 * rest of the game looks ids up in. Get() loads the file on first use and hands it to Parse(),
 * which checks the section and has ReadEntries() fill one list at a time. Damage costs as little
 * as possible: a bad item loses only itself, a bad list only that list. The result is then shared,
 * read-only, through runSettings.
 */
#include "services/GameServicesSettings.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RunStatic.h"
#include "engine/Value.h"

#include <algorithm>

namespace wb {

namespace {

RunStatic<std::shared_ptr<const GameServicesSettings>> runSettings;

// Appends the usable items in file order. A skipped item leaves no gap, so the ones after it move
// up: with the second of three lacking an id, the third lands at index 1. Callers that pick
// entries by index depend on this order.
void ReadEntries(const Value& root, const char* member, const std::string& source,
                 std::vector<GameServiceEntry>& out) {
    const Value* list = root.Find(member);
    if (list == nullptr || !list->isArray()) {
        Debug::LogError("GameServicesSettings: ", source, " has no list \"", member, "\"");
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Value& item = list->items()[i];
        const Value* id = item.Find("id");
        if (id == nullptr || !id->isString() || id->asString().empty()) {
            Debug::LogError("GameServicesSettings: ", source, " ", member, " item ", i, " has no id");
            continue;
        }
        GameServiceEntry entry;
        entry.id = id->asString();
        if (const Value* title = item.Find("title"); title != nullptr && title->isString())
            entry.title = title->asString();
        if (const Value* text = item.Find("description"); text != nullptr && text->isString())
            entry.description = text->asString();
        // Screens and popups show the title, so an entry without one falls back to its id.
        if (entry.title.empty())
            entry.title = entry.id;
        // A wrong length only warns; the entry is still added, and lookups by its id work.
        if (std::string_view(member) == "achievements" &&
            entry.id.size() != GameServicesSettings::ACHIEVEMENT_ID_LENGTH) {
            Debug::LogWarning("GameServicesSettings: ", source, " achievement id \"", entry.id, "\" is not ",
                              GameServicesSettings::ACHIEVEMENT_ID_LENGTH,
                              " characters long; the game service will not know it");
        }
        out.push_back(std::move(entry));
    }
}

// The pointer leads into the vector itself, so it holds only while that vector lives unchanged.
// With duplicate ids the first entry wins.
const GameServiceEntry* FindIn(const std::vector<GameServiceEntry>& entries, const std::string& id) {
    auto it = std::find_if(entries.begin(), entries.end(), [&id](const auto& e) { return e.id == id; });
    return it != entries.end() ? &*it : nullptr;
}

} // namespace

const GameServicesSettings& GameServicesSettings::Get() {
    std::shared_ptr<const GameServicesSettings>& settings = runSettings.get();
    if (!settings) {
        const std::optional<std::string> text = Resources::LoadText(FILE);
        if (!text)
            Debug::LogError("GameServicesSettings: no settings file ", FILE,
                            "; no leaderboards or achievements");
        // Empty settings are stored too, so a missing file is logged once and not looked for again
        // at the next call.
        settings =
            std::make_shared<const GameServicesSettings>(text ? Parse(*text, FILE) : GameServicesSettings{});
    }
    return *settings;
}

GameServicesSettings GameServicesSettings::Parse(const std::string& text, const std::string& source) {
    GameServicesSettings settings;
    Value root;
    std::string error;
    // Text that parses but is not an object leaves the error empty, hence the substitute wording
    // in the log.
    if (!Value::Parse(text, root, error) || !root.isObject()) {
        Debug::LogError("GameServicesSettings: cannot read ", source, ": ",
                        error.empty() ? "expected an object" : error);
        return settings;
    }
    const Value* section = root.Find(SECTION);
    if (section == nullptr || !section->isObject()) {
        Debug::LogError("GameServicesSettings: ", source, " has no section \"", SECTION,
                        "\"; no leaderboards or achievements");
        return settings;
    }
    ReadEntries(*section, "leaderboards", source, settings.leaderboards);
    ReadEntries(*section, "achievements", source, settings.achievements);
    return settings;
}

const GameServiceEntry* GameServicesSettings::FindLeaderboard(const std::string& id) const {
    return FindIn(leaderboards, id);
}

const GameServiceEntry* GameServicesSettings::FindAchievement(const std::string& id) const {
    return FindIn(achievements, id);
}

} // namespace wb
