#include "e2e/ArcadeGame.h"

namespace wb::e2e {

std::ostream& operator<<(std::ostream& out, const ScreenBox& b) {
    return out << "[" << b.x << ", " << b.y << ", " << b.w << " x " << b.h << "]";
}

void ArcadeGame::StartGame(const std::string& size, int seed) {
    Launch("ArcadeGameScene", size, {"--seed", std::to_string(seed)});
    // The word list loads over frames, then the quick start deals a three-letter word.
    for (int i = 0; i < 60 && Word().empty(); ++i)
        Ok("step 5");
    ASSERT_FALSE(Word().empty()) << "no word was dealt";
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

bool ArcadeGame::SolveWord(const std::function<void()>& onLastSwap) {
    const float before = Score();
    const std::string word = Word();
    for (int swaps = 0; swaps < 12; ++swaps) {
        const std::vector<std::string> tiles = Tiles();
        const std::string row = Row();
        size_t p = 0;
        while (p < row.size() && p < word.size() && row[p] == word[p])
            ++p;
        if (p >= word.size())
            break;
        const size_t q = row.find(word[p], p + 1);
        if (q == std::string::npos)
            return false;
        Ok("tap @" + tiles[p]);
        Ok("tap @" + tiles[q]);
        if (onLastSwap && Row() == word)
            onLastSwap();
        Ok("step 40"); // the tiles glide to their places and the row is judged
        if (Score() > before)
            return true;
    }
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
        if (box.Contains(x, y) && o["drawOrder"].get<int>() > topOrder) {
            topOrder = o["drawOrder"].get<int>();
            top = o.value("path", "");
        }
    }
    return top;
}

} // namespace wb::e2e
