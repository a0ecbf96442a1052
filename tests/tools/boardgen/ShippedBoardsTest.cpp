/*
 * Holds the committed boards, scene data and themes against the generator's rules and against each
 * other. Board files are parsed and run through CheckBoard, then the prefab's categories are
 * walked level by level and matched to board files by the id that FormatBoardId builds. The themes
 * are checked last, against the list of accepted words. Minimum counts close the directory walks,
 * so a folder that lost its files cannot pass just because there was nothing to loop over.
 */
#include "board/GameManager.h"
#include "board/WordBoard.h"
#include "boardgen/BoardChecker.h"
#include "boardgen/ThemeFile.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace boardgen {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error here, so callers see the trouble
// when they parse the text.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Words are split at any whitespace; a list that cannot be opened gives an empty set.
std::set<std::string> Dictionary() {
    std::ifstream in(fs::path(WB_ASSET_DIR) / "words" / "AcceptanceWords.txt");
    std::set<std::string> words;
    std::string word;
    while (in >> word)
        words.insert(word);
    return words;
}

// Every committed board keeps the promise that no order of finding its words strands the player.
TEST(ShippedBoardsTest, EveryBoardHasOnePathPerWordCoveringEveryCell) {
    int boards = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(WB_ASSET_DIR) / "boards")) {
        std::string error;
        const auto board = wb::WordBoard::Parse(ReadFile(entry.path()), error);
        ASSERT_TRUE(board) << entry.path() << ": " << error;
        // The file name must follow from the id, because the scene data test finds boards by id +
        // ".txt".
        EXPECT_EQ(board->id + ".txt", entry.path().filename().string());
        for (const std::string& problem : CheckBoard(*board))
            ADD_FAILURE() << problem;
        ++boards;
    }
    // Ten categories of at least 12 boards and the hidden one with 24 make 144.
    EXPECT_GE(boards, 10 * 12 + 24);
}

// The generated scene data and the board files agree level for level.
TEST(ShippedBoardsTest, TheSceneDataNamesTheBoardsThatShip) {
    const auto prefab =
        nlohmann::json::parse(ReadFile(fs::path(WB_ASSET_DIR) / "prefabs" / "BoardCategories.json"));
    const auto& manager = prefab["components"][0];
    ASSERT_EQ(manager["type"], "GameManager");
    const std::string folder = manager["boardFilesDirectory"];
    const auto& categories = manager["categoryInfos"];
    ASSERT_GE(categories.size(), 11u);
    // Collects the highest order of all categories, to be compared with that of the last one after
    // the loop.
    int hiddenOrder = -1;
    for (const auto& category : categories) {
        const std::string name = category["name"];
        EXPECT_EQ(name.find_first_of("\"\\;"), std::string::npos) << name;
        const auto& levels = category["levelInfos"];
        EXPECT_GE(levels.size(), 12u) << name;
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string id = wb::GameManager::FormatBoardId(name, static_cast<int>(i));
            std::string error;
            const auto board =
                wb::WordBoard::Parse(ReadFile(fs::path(WB_ASSET_DIR) / folder / (id + ".txt")), error);
            ASSERT_TRUE(board) << id << ": " << error;
            // Compares as vectors, so the words must match in order as well as in content.
            EXPECT_EQ(levels[i]["words"].get<std::vector<std::string>>(), board->words) << id;
            EXPECT_FALSE(levels[i]["hint"].get<std::string>().empty()) << id;
        }
        hiddenOrder = std::max(hiddenOrder, category["order"].get<int>());
    }

    // The hidden category sorts last: 24 timed boards growing from 3 x 3 to 6 x 6.
    const auto& hidden = categories.back();
    EXPECT_EQ(hidden["order"].get<int>(), hiddenOrder);
    ASSERT_EQ(hidden["levelInfos"].size(), 24u);
    // Sizes may repeat but not shrink; with the first fixed at 3 and the last at 6, the whole
    // range is pinned.
    int lastSize = 0;
    for (size_t i = 0; i < 24; ++i) {
        std::string error;
        const auto board = wb::WordBoard::Parse(
            ReadFile(fs::path(WB_ASSET_DIR) / folder /
                     (wb::GameManager::FormatBoardId(hidden["name"], static_cast<int>(i)) + ".txt")),
            error);
        ASSERT_TRUE(board) << error;
        EXPECT_GE(board->size, lastSize);
        lastSize = board->size;
        // A level without a parTime reads as 0.0 and fails.
        EXPECT_GT(hidden["levelInfos"][i].value("parTime", 0.0), 0.0) << i;
        if (i == 0) {
            EXPECT_EQ(board->size, 3);
        }
    }
    EXPECT_EQ(lastSize, 6);
}

// Every themed word is a word the game accepts, and the themes pass the generator's own rules.
TEST(ShippedBoardsTest, TheThemesUseOnlyAcceptedWords) {
    const std::set<std::string> dictionary = Dictionary();
    // Stops early on a missing or cut-off word list, before the themes are judged against it.
    ASSERT_GT(dictionary.size(), 1000u);
    int themes = 0;
    // Two levels above the fixtures lies the source root: /r/tests/fixtures leads to
    // /r/tools/boardgen/themes.
    for (const auto& entry : fs::directory_iterator(fs::path(WB_TEST_FIXTURES).parent_path().parent_path() /
                                                    "tools" / "boardgen" / "themes")) {
        Theme theme;
        std::string error;
        ASSERT_TRUE(ReadTheme(entry.path().string(), theme, error)) << error;
        for (const std::string& problem : CheckTheme(theme, dictionary))
            ADD_FAILURE() << problem;
        ++themes;
    }
    EXPECT_GE(themes, 11);
}

} // namespace
} // namespace boardgen
