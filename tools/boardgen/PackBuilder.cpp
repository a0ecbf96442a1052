#include "boardgen/PackBuilder.h"

#include "board/WordBoard.h"
#include "boardgen/BoardChecker.h"
#include "boardgen/BoardPacker.h"
#include "boardgen/Rng.h"

#include <map>

namespace boardgen {

namespace {
constexpr int ATTEMPTS_PER_LEVEL = 2000;
// The words used least so far can be a set that packs badly (letters that repeat next to each other);
// after this many attempts any words of the pool may come.
constexpr int ATTEMPTS_PREFERRING_UNUSED = 50;
constexpr long PACKING_BUDGET = 4000; // search steps of one packing attempt
} // namespace

std::optional<CategoryPack> BuildCategory(const Theme& theme, std::string& error) {
    CategoryPack pack;
    pack.theme = &theme;
    std::map<std::string, int> uses;
    for (size_t level = 0; level < theme.sizes.size(); ++level) {
        const int size = theme.sizes[level];
        const std::string id = wb::WordBoard::IdFor(theme.name, static_cast<int>(level));
        Rng rng(Rng::Seed(theme.name, level));
        std::optional<wb::WordBoard> board;
        for (int attempt = 0; attempt < ATTEMPTS_PER_LEVEL && !board; ++attempt) {
            const auto words = PickWords(theme.words, uses, size, rng, attempt < ATTEMPTS_PREFERRING_UNUSED);
            if (!words)
                break;
            board = PackBoard(id, *words, size, rng, PACKING_BUDGET);
            if (board && !CheckBoard(*board).empty())
                board.reset();
        }
        if (!board) {
            error = theme.file + ": level " + std::to_string(level + 1) + " (" + id + ", " +
                    std::to_string(size) + "x" + std::to_string(size) +
                    ") found no board whose words each have one path";
            return std::nullopt;
        }
        for (const std::string& word : board->words)
            ++uses[word];
        pack.hints.push_back(LevelHint(theme, board->words.size()));
        pack.boards.push_back(std::move(*board));
    }
    return pack;
}

} // namespace boardgen
