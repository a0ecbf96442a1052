#pragma once

#include "e2e/AutomationSession.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace wb::e2e {

// The arcade's menus as a player goes through them to a game: Play on the arcade's title, the entry
// of the word length, Go on the round's start panel; then steps until the first word is dealt. `ok`
// sends one command and gives its reply. False when a step of the way never came.
bool PlayArcadeMenusToAGame(const std::function<nlohmann::json(const std::string&)>& ok, int length = 3);
// The same from the word-length list on (after an end panel's new game).
bool ChooseLengthToAGame(const std::function<nlohmann::json(const std::string&)>& ok, int length = 3);

// A screen rectangle from a dump: pixels from the top-left corner, as in a screenshot.
struct ScreenBox {
    double x = 0, y = 0, w = 0, h = 0;

    double right() const { return x + w; }
    double bottom() const { return y + h; }
    double midX() const { return x + w / 2; }
    double midY() const { return y + h / 2; }
    bool Contains(double px, double py) const {
        return px >= x && px <= right() && py >= y && py <= bottom();
    }
    bool Overlaps(const ScreenBox& o) const {
        return x < o.right() && o.x < right() && y < o.bottom() && o.y < bottom();
    }
    // Inside the width x height screen, to a pixel of rounding.
    bool InsideScreen(double width, double height) const {
        return x >= -1 && y >= -1 && right() <= width + 1 && bottom() <= height + 1;
    }
};
std::ostream& operator<<(std::ostream& out, const ScreenBox& b);

// The arcade scene as a player gets it, headless and driven through the automation protocol, on a
// game of `length` letters chosen through its menus.
class ArcadeGame : public SceneSession {
protected:
    static constexpr const char* BOARD = "Arcade/BoardScreen";

    void StartGame(const std::string& size = "1280x800", int seed = 11, int length = 3);

    // Another game on the board, of `letters` letters, started past its start panel.
    void StartRoundOf(int letters);

    std::string Word() { return Get("GameController TRVGameController.currentWord").get<std::string>(); }
    float Score() { return Get("GameController TRVGameController.score").get<float>(); }
    float TimeLeft() { return Get("GameController TRVGameController.timeLeft").get<float>(); }
    int Hints() { return Get("GameController TRVGameController.numberOfAvailableHint").get<int>(); }
    bool Active(const std::string& path) { return Get(path + " GameObject.active").get<bool>(); }
    std::string TextOf(const std::string& path) { return Get(path + " Text.text").get<std::string>(); }
    // The tiles' paths, left to right, and the letters they spell.
    std::vector<std::string> Tiles() {
        return Get("Board TRVGameBoard.tilesList").get<std::vector<std::string>>();
    }
    std::string Row();
    // The path of the control the keyboard has selected; "" for none.
    std::string Selected();

    // Swaps tiles by taps until the row spells the dealt word (or the round takes another arrangement
    // first); true once the score has risen. `onLastSwap`, when given, runs right after the tap that
    // completes the word.
    bool SolveWord(const std::function<void()>& onLastSwap = {});
    // Steps until the game is over and its panel is shown.
    void WaitForGameOverPanel();
    // The clip names started since the last call.
    std::vector<std::string> Sounds();

    // --- From a dump ---------------------------------------------------------------------------
    void Dump() { dump = Ok("dump"); }
    std::optional<ScreenBox> Box(const std::string& path) const;
    // The path of the object drawn last (on top) of those whose rectangles hold the point.
    std::string TopmostAt(double x, double y) const;
    int ScreenWidth() const { return dump["screen"][0].get<int>(); }
    int ScreenHeight() const { return dump["screen"][1].get<int>(); }

    nlohmann::json dump;
};

} // namespace wb::e2e
