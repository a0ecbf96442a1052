/*
 * Builds a board in two separate steps. PickWords draws words whose lengths add up to exactly the
 * number of cells, and PackBoard lays those words out as paths of neighbouring cells. Both are
 * backtracking searches over a randomly shuffled order, and both stop when a budget of steps runs
 * out. In the packer, Place picks a start for a word and Walk lays its letters, calling Place
 * again for the next word once the last letter is down.
 */
#include "boardgen/BoardPacker.h"

#include "board/WordBoard.h"

#include <algorithm>
#include <numeric>

namespace boardgen {

namespace {

// Shuffles with the project's generator (std::shuffle's draws differ between standard libraries).
template <class T> void Shuffle(std::vector<T>& items, Rng& rng) {
    // Each position from the back swaps with one at or before it. This relies on Below(i)
    // returning a value under i.
    for (size_t i = items.size(); i > 1; --i)
        std::swap(items[i - 1], items[rng.Below(static_cast<std::uint32_t>(i))]);
}

// Depth-first search for words that fill remaining exactly. The budget is passed by reference, so
// the whole search shares it and not just one branch. When it returns false, chosen is as it was
// on entry.
bool ChooseWords(const std::vector<const std::string*>& order, size_t from, int remaining, int minCount,
                 int maxCount, std::vector<std::string>& chosen, long& budget) {
    if (remaining == 0)
        return static_cast<int>(chosen.size()) >= minCount;
    if (static_cast<int>(chosen.size()) >= maxCount || --budget < 0)
        return false;
    for (size_t i = from; i < order.size(); ++i) {
        const int length = static_cast<int>(order[i]->size());
        // With 9 cells remaining, a seven-letter word would leave 2 and is passed over, while a
        // six-letter one leaves 3 and is tried.
        if (length > remaining || remaining - length == 1 || remaining - length == 2)
            continue; // nothing of fewer than three letters can fill what would be left
        chosen.push_back(*order[i]);
        // Continuing from i + 1 uses each entry at most once and avoids trying the same set in
        // another order.
        if (ChooseWords(order, i + 1, remaining - length, minCount, maxCount, chosen, budget))
            return true;
        chosen.pop_back();
    }
    return false;
}

// Holds one packing attempt. The words and the generator are kept by reference and must outlive
// it.
class Packer {
public:
    Packer(const std::string& id, const std::vector<std::string>& words, int size, Rng& rng, long budget)
        : words_(words)
        , size_(size)
        , rng_(rng)
        , budget_(budget) {
        board_.id = id;
        board_.size = size;
        board_.words = words;
        board_.wordTiles.assign(static_cast<size_t>(size * size), wb::WordTile{});
        // Sorting indices instead of the words leaves board_.words in the caller's order.
        order_.resize(words.size());
        std::iota(order_.begin(), order_.end(), 0);
        // Long words first: they need the room that short ones can do without.
        std::stable_sort(order_.begin(), order_.end(),
                         [&](size_t a, size_t b) { return words_[a].size() > words_[b].size(); });
    }

    std::optional<wb::WordBoard> Run() {
        if (Place(0))
            return board_;
        return std::nullopt;
    }

private:
    bool Free(int cell) const { return !board_.wordTiles[static_cast<size_t>(cell)].hasLetter; }

    int FreeNeighbours(int cell) const {
        int count = 0;
        ForNeighbours(cell, [&](int n) { count += Free(n) ? 1 : 0; });
        return count;
    }

    // Visits up to eight cells, diagonals included. The column check stops a path from wrapping
    // round the edge: on a board of size 4, cell 3 reaches 2, 6 and 7 but not 4.
    template <class Fn> void ForNeighbours(int cell, Fn fn) const {
        const int row = cell / size_, col = cell % size_;
        for (int r = row - 1; r <= row + 1; ++r) {
            for (int c = col - 1; c <= col + 1; ++c) {
                if (r >= 0 && c >= 0 && r < size_ && c < size_ && (r != row || c != col))
                    fn(r * size_ + c);
            }
        }
    }

    // Free cells by how boxed in they are, the most boxed in first (so no cell is left stranded),
    // ties in a random order.
    std::vector<int> ByFewestFreeNeighbours(std::vector<int> cells) {
        // Shuffling first and sorting stably afterwards is what leaves ties random; an unstable
        // sort would lose that.
        Shuffle(cells, rng_);
        std::stable_sort(cells.begin(), cells.end(),
                         [&](int a, int b) { return FreeNeighbours(a) < FreeNeighbours(b); });
        return cells;
    }

    // A letter of 0 empties the cell again, which is how Walk takes back a step.
    void SetLetter(int cell, char letter) {
        wb::WordTile& tile = board_.wordTiles[static_cast<size_t>(cell)];
        tile.used = tile.hasLetter = letter != 0;
        tile.letter = static_cast<char16_t>(letter);
    }

    // Every free region must still take a word: none smaller than the shortest word left.
    bool FreeRegionsFit(size_t placed) const {
        // Larger than the words expected here, and not compared at all once the last word is down,
        // because the board is then full and has no free region.
        size_t shortest = 100;
        for (size_t k = placed; k < order_.size(); ++k)
            shortest = std::min(shortest, words_[order_[k]].size());
        std::vector<char> seen(board_.wordTiles.size(), 0);
        for (int start = 0; start < size_ * size_; ++start) {
            if (!Free(start) || seen[static_cast<size_t>(start)])
                continue;
            size_t region = 0;
            std::vector<int> stack{start};
            // Cells are marked when pushed, not when popped, so one reached from two sides is
            // counted once.
            seen[static_cast<size_t>(start)] = 1;
            while (!stack.empty()) {
                const int cell = stack.back();
                stack.pop_back();
                ++region;
                ForNeighbours(cell, [&](int n) {
                    if (Free(n) && !seen[static_cast<size_t>(n)]) {
                        seen[static_cast<size_t>(n)] = 1;
                        stack.push_back(n);
                    }
                });
            }
            if (region < shortest)
                return false;
        }
        return true;
    }

    // Letters only add paths, so a word with a second path among the letters placed so far keeps it.
    bool PlacedWordsUnique(size_t placed) const {
        // Earlier words are checked again along with the new one, since its letters may have
        // opened a second path for them.
        for (size_t k = 0; k < placed; ++k) {
            if (board_.CountPaths(words_[order_[k]], 2) != 1)
                return false;
        }
        return true;
    }

    // Places word k and all after it. On failure the board is as it was on entry, because Walk
    // clears what it set.
    bool Place(size_t k) {
        if (k == order_.size())
            return true;
        std::vector<int> free;
        for (int cell = 0; cell < size_ * size_; ++cell) {
            if (Free(cell))
                free.push_back(cell);
        }
        std::vector<int> starts = ByFewestFreeNeighbours(free);
        // A few starts tried in depth; a packing that fails this way is better retried afresh.
        if (starts.size() > 4)
            starts.resize(4);
        for (int start : starts) {
            if (Walk(k, start, 0))
                return true;
            if (budget_ < 0)
                return false;
        }
        return false;
    }

    // Puts letter depth of word k on a free cell and tries to finish the word from there. On
    // success the letters stay; on failure the cell is emptied.
    bool Walk(size_t k, int cell, size_t depth) {
        // Spent before the letter is set, so this early return has nothing to undo.
        if (--budget_ < 0)
            return false;
        const std::string& word = words_[order_[k]];
        SetLetter(cell, word[depth]);
        if (depth + 1 == word.size()) {
            if (FreeRegionsFit(k + 1) && PlacedWordsUnique(k + 1) && Place(k + 1))
                return true;
        } else {
            std::vector<int> next;
            ForNeighbours(cell, [&](int n) {
                if (Free(n))
                    next.push_back(n);
            });
            for (int n : ByFewestFreeNeighbours(next)) {
                if (Walk(k, n, depth + 1))
                    return true;
                // Breaks instead of returning, so the letter is still cleared below.
                if (budget_ < 0)
                    break;
            }
        }
        SetLetter(cell, 0);
        return false;
    }

    const std::vector<std::string>& words_;
    int size_;
    Rng& rng_;
    long budget_;
    wb::WordBoard board_;
    std::vector<size_t> order_;
};

} // namespace

std::optional<std::vector<std::string>> PickWords(const std::vector<std::string>& pool,
                                                  const std::map<std::string, int>& uses, int size, Rng& rng,
                                                  bool preferUnused) {
    // Pointers into pool avoid copying the words while shuffling and sorting; pool must stay
    // unchanged until the chosen ones are copied.
    std::vector<const std::string*> order;
    for (const std::string& word : pool)
        order.push_back(&word);
    Shuffle(order, rng);
    auto usesOf = [&uses](const std::string* w) {
        const auto it = uses.find(*w);
        return it == uses.end() ? 0 : it->second;
    };
    if (preferUnused) {
        // The stable sort keeps the shuffled order among words used equally often. A word missing
        // from uses counts as 0 and comes first.
        std::stable_sort(order.begin(), order.end(),
                         [&](const std::string* a, const std::string* b) { return usesOf(a) < usesOf(b); });
    }
    std::vector<std::string> chosen;
    long budget = 200000;
    // For size 4 this asks for 3 to 6 words with 16 letters in total.
    if (ChooseWords(order, 0, size * size, size - 1, size + 2, chosen, budget))
        return chosen;
    return std::nullopt;
}

std::optional<wb::WordBoard> PackBoard(const std::string& id, const std::vector<std::string>& words, int size,
                                       Rng& rng, long budget) {
    int letters = 0;
    for (const std::string& w : words)
        letters += static_cast<int>(w.size());
    // The packer relies on this equality: once all words are placed, no cell can be left empty.
    if (letters != size * size || words.empty())
        return std::nullopt;
    // An empty result does not prove the words cannot be packed, since the budget may have run out
    // and few starts are tried. Another call with the same generator can take a different course.
    return Packer(id, words, size, rng, budget).Run();
}

} // namespace boardgen
