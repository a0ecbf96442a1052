/*
 * Builds the word-board packs: assets/boards/<Category>_<n>.txt (one board per level, four-field
 * format, lower-case words) and assets/prefabs/BoardCategories.json (the GameManager's categories,
 * levels, hints and par times), from the theme files in tools/boardgen/themes. Every board is checked
 * before anything is written: each word has exactly one path on the starting board and the paths cover
 * every cell once. Nothing is written when a theme or a board fails.
 *
 * Generation is seeded by each category's name and level number, so running it again gives the same
 * files. To regenerate after changing a theme, build wb_boardgen and run from the repository root:
 *   build/tools/boardgen/wb_boardgen --themes tools/boardgen/themes \
 *     --dictionary assets/words/AcceptanceWords.txt --boards assets/boards \
 *     --prefab assets/prefabs/BoardCategories.json
 * then run the tests (ctest -R Board) and commit the themes with what they produced.
 */

#include "board/WordBoard.h"
#include "boardgen/PackBuilder.h"
#include "boardgen/PackWriter.h"
#include "boardgen/ThemeFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Options {
    std::string themes, dictionary, boards, prefab;
};

int Usage() {
    std::cerr << "usage: wb_boardgen --themes DIR --dictionary FILE --boards DIR --prefab FILE\n";
    return 2;
}

bool ReadOptions(int argc, char** argv, Options& o) {
    std::map<std::string, std::string*> keys = {{"--themes", &o.themes},
                                                {"--dictionary", &o.dictionary},
                                                {"--boards", &o.boards},
                                                {"--prefab", &o.prefab}};
    for (int i = 1; i < argc; ++i) {
        const auto it = keys.find(argv[i]);
        if (it == keys.end() || i + 1 >= argc)
            return false;
        *it->second = argv[++i];
    }
    return !o.themes.empty() && !o.dictionary.empty() && !o.boards.empty() && !o.prefab.empty();
}

bool WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out.flush());
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ReadOptions(argc, argv, options))
        return Usage();

    std::set<std::string> dictionary;
    {
        std::ifstream in(options.dictionary);
        if (!in) {
            std::cerr << options.dictionary << ": cannot be read\n";
            return 1;
        }
        std::string word;
        while (in >> word)
            dictionary.insert(word);
    }

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(options.themes)) {
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());

    std::vector<boardgen::Theme> themes(files.size());
    std::vector<std::string> problems;
    std::set<std::string> names;
    for (size_t i = 0; i < files.size(); ++i) {
        std::string error;
        if (!boardgen::ReadTheme(files[i].string(), themes[i], error)) {
            problems.push_back(error);
            continue;
        }
        for (const std::string& p : boardgen::CheckTheme(themes[i], dictionary))
            problems.push_back(p);
        if (!names.insert(themes[i].name).second)
            problems.push_back(files[i].string() + ": a second category named \"" + themes[i].name + "\"");
    }
    // The category sorted last is the hidden one; it must be last without doubt.
    std::stable_sort(themes.begin(), themes.end(),
                     [](const boardgen::Theme& a, const boardgen::Theme& b) { return a.order < b.order; });
    if (themes.size() >= 2 && themes[themes.size() - 1].order == themes[themes.size() - 2].order)
        problems.push_back("two categories share the highest order; which one is hidden would be unclear");
    if (!problems.empty()) {
        for (const std::string& p : problems)
            std::cerr << p << "\n";
        return 1;
    }

    std::vector<boardgen::CategoryPack> packs;
    for (const boardgen::Theme& theme : themes) {
        std::string error;
        auto pack = boardgen::BuildCategory(theme, error);
        if (!pack) {
            std::cerr << error << "\n";
            return 1;
        }
        std::cout << theme.name << ": " << pack->boards.size() << " boards\n";
        packs.push_back(std::move(*pack));
    }

    fs::create_directories(options.boards);
    std::set<std::string> written;
    for (const boardgen::CategoryPack& pack : packs) {
        for (const wb::WordBoard& board : pack.boards) {
            const std::string name = board.id + ".txt";
            if (!WriteFile(fs::path(options.boards) / name, board.ToText() + "\n")) {
                std::cerr << name << ": cannot be written\n";
                return 1;
            }
            written.insert(name);
        }
    }
    const std::string directory = fs::path(options.boards).filename().string();
    if (!WriteFile(options.prefab, boardgen::PrefabText(packs, directory))) {
        std::cerr << options.prefab << ": cannot be written\n";
        return 1;
    }
    for (const auto& entry : fs::directory_iterator(options.boards)) {
        if (written.count(entry.path().filename().string()) == 0)
            std::cout << "not made by this run (remove it if it is stale): " << entry.path().string() << "\n";
    }
    std::cout << written.size() << " boards written\n";
    return 0;
}
