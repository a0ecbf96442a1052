/*
 * Drives the arcade scene through text commands and reads the answers back as JSON. The free
 * functions walk the menus with whatever command sender they are given, so tests with their own
 * session type can share them, and StartGame passes its own Ok. State is read in two ways: Get
 * asks the running game at that moment, while Box and TopmostAt look at the last stored dump and
 * see nothing that changed after it. Game time is moved on by step commands, so the waits here are
 * bounded loops of steps.
 */
#include "e2e/ArcadeGame.h"

namespace wb::e2e {

std::ostream& operator<<(std::ostream& out, const ScreenBox& b) {
    return out << "[" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << "]";
}

namespace {
// A reply that is no object or has no "value" becomes null, which compares unequal to true, so the
// menu waits take it as "not yet" and go on stepping.
nlohmann::json ValueOf(const nlohmann::json& reply) {
    return reply.is_object() ? reply.value("value", nlohmann::json()) : nlohmann::json();
}
} // namespace

namespace {
struct Menus {
    // Held by reference: a Menus must not outlive the function it was made from.
    const std::function<nlohmann::json(const std::string&)>& ok;

    bool Active(const std::string& path) const {
        return ValueOf(ok("get " + path + " GameObject.active")) == true;
    }
    bool Sliding() const { return ValueOf(ok("get ScreenManager TRVScreenUIManager.transitioning")) == true; }
    // Steps at most 100 x 3 = 300 frames. The condition is tested before each step, so one that
    // already holds costs no game time, and once more at the end to count the last step.
    bool WaitFor(const std::function<bool()>& done) const {
        for (int i = 0; i < 100 && !done(); ++i)
            ok("step 3");
        return done();
    }
};
} // namespace

bool ChooseLengthToAGame(const std::function<nlohmann::json(const std::string&)>& ok, int length) {
    const Menus menus{ok};
    // A tap during the slide between screens could miss the entry, so the list must be both active
    // and at rest.
    if (!menus.WaitFor([&] { return menus.Active("Arcade/LevelListScreen") && !menus.Sliding(); }))
        return false;
    ok("tap @Arcade/LevelListScreen/Content/Lengths/Length" + std::to_string(length));
    // The first game waits for the word list behind the loading panel.
    if (!menus.WaitFor([&] {
            return menus.Active("Arcade/BoardScreen/StartPanel") && !menus.Active("Arcade/LoadingScreen") &&
                   !menus.Sliding();
        }))
        return false;
    ok("tap @Arcade/BoardScreen/StartPanel/Room/Card/GoButton");
    return menus.WaitFor(
        [&] { return ValueOf(ok("get GameController TRVGameController.timeRunning")) == true; });
}

bool PlayArcadeMenusToAGame(const std::function<nlohmann::json(const std::string&)>& ok, int length) {
    const Menus menus{ok};
    if (!menus.WaitFor(
            [&] { return menus.Active("Arcade/TitleScreen") && !menus.Active("Arcade/LoadingScreen"); }))
        return false;
    ok("tap @Arcade/TitleScreen/Room/Content/PlayButton");
    return ChooseLengthToAGame(ok, length);
}

void ArcadeGame::StartGame(const std::string& size, int seed, int length) {
    Launch("ArcadeGameScene", size, {"--seed", std::to_string(seed)});
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for the
    // failure itself.
    ASSERT_TRUE(PlayArcadeMenusToAGame([this](const std::string& command) { return Ok(command); }, length))
        << "the menus never led to a game";
}

void ArcadeGame::StartRoundOf(int letters) {
    Ok("call GameController TRVGameController.StartGame " + std::to_string(letters));
    Ok("step 2");
    Ok("tap @" + std::string(BOARD) + "/StartPanel/Room/Card/GoButton");
}

std::string ArcadeGame::Row() {
    std::string row;
    for (const std::string& tile : Tiles())
        row += Get(tile + " TRVTile.character").get<std::string>();
    return row;
}

std::string ArcadeGame::Selected() {
    const nlohmann::json selected = Get("EventSystem EventSystem.currentSelectedGameObject");
    return selected.is_string() ? selected.get<std::string>() : "";
}

// Puts the word right from left to right, one swap per pass. For the word "cat" and the row "tca",
// p is 0 and q is 1, giving "cta"; then p is 1 and q is 2, giving "cat".
bool ArcadeGame::SolveWord(const std::function<void()>& onLastSwap) {
    const float before = Score();
    const std::string word = Word();
    for (int swaps = 0; swaps < 12; ++swaps) {
        // Read again on each pass because a swap changes the order. Using p and q for both lists
        // relies on one character per tile.
        const std::vector<std::string> tiles = Tiles();
        const std::string row = Row();
        size_t p = 0;
        while (p < row.size() && p < word.size() && row[p] == word[p])
            ++p;
        if (p >= word.size())
            break;
        // The search starts after p, so letters already in place are not taken away again. Not
        // finding the letter means the row cannot spell the word.
        const size_t q = row.find(word[p], p + 1);
        if (q == std::string::npos)
            return false;
        Ok("tap @" + tiles[p]);
        Ok("tap @" + tiles[q]);
        // Row is asked for only when there is a callback, and before the steps below let the row
        // be judged.
        if (onLastSwap && Row() == word)
            onLastSwap();
        Ok("step 40"); // the tiles glide to their places and the row is judged
        if (Score() > before)
            return true;
    }
    // The row may spell the word before its score arrives, so up to 20 x 5 = 100 more steps are
    // allowed.
    for (int i = 0; i < 20 && Score() <= before; ++i)
        Ok("step 5");
    return Score() > before;
}

void ArcadeGame::WaitForGameOverPanel() {
    for (int i = 0; i < 200 && !Get("GameController TRVGameController.isGameOver").get<bool>(); ++i)
        Ok("step 30");
    for (int i = 0; i < 10 && !Active("GameOverPanel"); ++i)
        Ok("step 30");
    ASSERT_TRUE(Active("GameOverPanel"));
}

std::vector<std::string> ArcadeGame::Sounds() {
    std::vector<std::string> clips;
    const nlohmann::json reply = Ok("sounds");
    for (const auto& s : reply["sounds"])
        clips.push_back(s.value("clip", ""));
    return clips;
}

std::optional<ScreenBox> ArcadeGame::Box(const std::string& path) const {
    for (const auto& o : dump["objects"]) {
        if (o.value("path", "") != path)
            continue;
        const auto& r = o["rect"];
        // The first object with the path decides: without a four-number rectangle the answer is
        // empty, and later objects of the same path are not tried.
        if (!r.is_array() || r.size() != 4)
            return std::nullopt;
        return ScreenBox{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
    }
    return std::nullopt;
}

std::string ArcadeGame::TopmostAt(double x, double y) const {
    std::string top;
    int topOrder = -1;
    for (const auto& o : dump["objects"]) {
        const auto& r = o["rect"];
        if (!o.value("active", false) || !o["drawOrder"].is_number() || !r.is_array() || r.size() != 4)
            continue;
        const ScreenBox box{r[0].get<double>(), r[1].get<double>(), r[2].get<double>(), r[3].get<double>()};
        // The order must be strictly greater, so of two objects with equal order the earlier in
        // the dump is kept. Starting from -1 lets order 0 count.
        if (box.Contains(x, y) && o["drawOrder"].get<int>() > topOrder) {
            topOrder = o["drawOrder"].get<int>();
            top = o.value("path", "");
        }
    }
    return top;
}

} // namespace wb::e2e
