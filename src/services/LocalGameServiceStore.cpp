/*
 * Keeps leaderboards and unlocked achievements as JSON text in the preferences. Nothing is cached:
 * each write reads the stored record, changes it in memory and puts the whole record back. Reading
 * checks the shape and turns a damaged record into an empty one, so the next successful write
 * replaces it. Boards are held in descending order, which both the ranking and the trimming rely
 * on.
 */
#include "services/LocalGameServiceStore.h"

#include "engine/Log.h"
#include "engine/Preferences.h"
#include "engine/Value.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace wb {

namespace {

std::string BoardKey(const std::string& id) {
    return LocalGameServiceStore::BOARD_KEY_PREFIX + id;
}

// The stored text under the key, parsed into out; false when there is none, and when there is text
// that is not JSON (logged).
bool ReadStored(const std::string& key, Value& out) {
    const std::string text = Preferences::GetString(key);
    if (text.empty())
        return false;
    std::string error;
    if (!Value::Parse(text, out, error)) {
        Debug::LogError("LocalGameServiceStore: the stored \"", key, "\" is damaged (", error,
                        "); reading it as empty");
        return false;
    }
    return true;
}

// The score must be a finite number, since a NaN would break the ordering the board is sorted by.
// A missing date, or one that is not text, is tolerated and becomes empty.
bool ReadScore(const Value& item, LocalScore& out) {
    const Value* score = item.Find("score");
    const Value* date = item.Find("date");
    if (score == nullptr || !score->isNumber() || !std::isfinite(score->asDouble()))
        return false;
    out.score = score->asFloat();
    out.date = date != nullptr && date->isString() ? date->asString() : "";
    return true;
}

} // namespace

std::vector<LocalScore> LocalGameServiceStore::ReadBoard(const std::string& leaderboardId) {
    const std::string key = BoardKey(leaderboardId);
    Value stored;
    if (!ReadStored(key, stored))
        return {};
    std::vector<LocalScore> board;
    bool damaged = !stored.isArray();
    // The loop ends at the first bad item, and that one item makes the whole board read as empty.
    // The half-filled entry pushed for it is dropped with the rest.
    for (size_t i = 0; !damaged && i < stored.size(); ++i) {
        LocalScore entry;
        damaged = !ReadScore(stored.items()[i], entry);
        board.push_back(std::move(entry));
    }
    if (damaged) {
        Debug::LogError("LocalGameServiceStore: the stored \"", key,
                        "\" is not a list of scores with dates; reading it as empty");
        return {};
    }
    // AddScore() searches this list by halving, which needs descending order whatever the stored
    // text holds. A stable sort keeps equal scores in their stored order, so the earlier one stays
    // ahead.
    std::stable_sort(board.begin(), board.end(),
                     [](const auto& a, const auto& b) { return a.score > b.score; });
    if (board.size() > BOARD_SIZE)
        board.resize(BOARD_SIZE);
    return board;
}

int LocalGameServiceStore::AddScore(const std::string& leaderboardId, float score, const std::string& date) {
    if (!std::isfinite(score)) {
        Debug::LogError("LocalGameServiceStore: a score that is not a number is not recorded");
        return -1;
    }
    std::vector<LocalScore> board = ReadBoard(leaderboardId);
    // Finds the first entry strictly lower than the new score, which puts a tie below its equals:
    // 30 added to 50, 30, 30, 10 gets rank 3, just before the 10.
    const auto at = std::upper_bound(board.begin(), board.end(), score,
                                     [](float s, const LocalScore& e) { return s > e.score; });
    // Taken before the insert, which invalidates the iterator.
    const int rank = static_cast<int>(at - board.begin());
    // On a full board a score equal to or below the tenth ends up at rank 10, and nothing is
    // written.
    if (rank >= BOARD_SIZE)
        return -1;
    board.insert(at, LocalScore{score, date});
    // Inserting into a full board makes eleven entries; the lowest falls off.
    if (board.size() > BOARD_SIZE)
        board.resize(BOARD_SIZE);
    Value list = Value::MakeArray();
    for (const LocalScore& e : board) {
        Value item = Value::MakeObject();
        item.Set("score", e.score);
        item.Set("date", e.date);
        list.PushBack(std::move(item));
    }
    Preferences::SetString(BoardKey(leaderboardId), list.ToJson());
    return rank;
}

std::map<std::string, std::string> LocalGameServiceStore::ReadAchievements() {
    Value stored;
    if (!ReadStored(ACHIEVEMENTS_KEY, stored))
        return {};
    std::map<std::string, std::string> unlocked;
    if (stored.isObject()) {
        for (const auto& [id, date] : stored.members()) {
            if (!date.isString()) {
                unlocked.clear();
                break;
            }
            unlocked[id] = date.asString();
        }
        // An empty table is valid and returned without an error. An empty result from a table that
        // has members means a date was not text, and goes on to the log.
        if (!unlocked.empty() || stored.members().empty())
            return unlocked;
    }
    Debug::LogError("LocalGameServiceStore: the stored \"", ACHIEVEMENTS_KEY,
                    "\" is not a table of achievements with dates; reading it as empty");
    return {};
}

bool LocalGameServiceStore::Unlock(const std::string& achievementId, const std::string& date) {
    std::map<std::string, std::string> unlocked = ReadAchievements();
    // emplace leaves an existing entry untouched, so a repeated unlock keeps its first day and
    // skips the write.
    if (!unlocked.emplace(achievementId, date).second)
        return false;
    Value table = Value::MakeObject();
    for (const auto& [id, day] : unlocked)
        table.Set(id, day);
    Preferences::SetString(ACHIEVEMENTS_KEY, table.ToJson());
    return true;
}

std::string LocalGameServiceStore::Today() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // The date takes ten characters and a terminator, as in 2025-06-01.
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

} // namespace wb
