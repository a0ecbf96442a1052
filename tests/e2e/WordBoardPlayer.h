#pragma once

#include <nlohmann/json.hpp>

#include <functional>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace wb::e2e {

// Plays the letter board of the running game as a player would: reads the board in play from the
// game, finds a path of neighbouring free letters for a word and swipes it over the tiles' places on
// the screen.
class WordBoardPlayer {
public:
    struct Board {
        int size = 0;
        std::vector<std::string> words;
        std::vector<bool> found;
        std::string letters;                       // row-major, "." for no letter
        std::map<int, std::pair<int, int>> centre; // free cell -> screen point of its tile
    };

    // Sends one automation command and gives back its reply.
    using Ask = std::function<nlohmann::json(const std::string& command)>;

    // tilePath: where the board's tiles stand in the scene ("Board/Tile" in a challenge world).
    explicit WordBoardPlayer(Ask ask, std::string tilePath = "Board/Tile")
        : ask_(std::move(ask))
        , tilePath_(std::move(tilePath)) {}

    // The board in play; no words when none is (the board was completed).
    Board Read();
    // A path of neighbouring free cells that spells the word, or nothing.
    static bool PathOf(const Board& b, const std::string& word, std::vector<int>& path);
    void Swipe(const Board& b, const std::vector<int>& path);
    // Swipes the first word not found yet; false when there is none (or it has no path).
    bool SwipeNextWord();
    // Every word left, each given the frames to land in the answer grid.
    int SwipeAllWords();

private:
    static std::string At(const Board& b, int cell);
    Ask ask_;
    std::string tilePath_;
};

} // namespace wb::e2e
