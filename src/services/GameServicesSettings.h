#pragma once

#include <memory>
#include <string>
#include <vector>

namespace wb {

// One leaderboard or achievement of the game's entry in the game service, with the words the game
// shows for it.
struct GameServiceEntry {
    std::string id;
    std::string title;
    std::string description;
};

// The ids the game knows its game-service entry by: its leaderboards (the first is the arcade's) and
// its score achievements (in the order of the scores that unlock them). Read once a run from the
// section "gameServices" of the game's settings file:
//   "gameServices": { "leaderboards": [ {"id": "...", "title": "Arcade"} ],
//                     "achievements": [ {"id": "...", "title": "Sprout", "description": "Score 10 ..."} ] }
// A missing or damaged file or section, or a bad entry, is logged as an error; what could be read is
// kept.
struct GameServicesSettings {
    static constexpr const char* FILE = "GameSettings.json";
    static constexpr const char* SECTION = "gameServices";
    // The length of the game service's achievement ids.
    static constexpr size_t ACHIEVEMENT_ID_LENGTH = 18;

    std::vector<GameServiceEntry> leaderboards;
    std::vector<GameServiceEntry> achievements;

    // The run's settings, read from the file the first time they are asked for.
    static const GameServicesSettings& Get();
    // Settings from the text of a settings file (its section); `source` names it in the errors.
    static GameServicesSettings Parse(const std::string& text, const std::string& source);

    const GameServiceEntry* FindLeaderboard(const std::string& id) const;
    const GameServiceEntry* FindAchievement(const std::string& id) const;
};

} // namespace wb
