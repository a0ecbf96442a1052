/*
 * Keeps a map from lower-case entries to a flag that is true for "!" entries, and matches words
 * and their plain inflections against it. FromLines parses the text form and hands each entry to
 * Add, which lowers its case. Questions about a word go through Find, which changes no case, so
 * callers must pass lower-case words.
 */
#include "words/Blocklist.h"

#include <cctype>

namespace wb::wordtools {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        // The cast matters because std::tolower is undefined for negative values other than EOF,
        // and char may be signed.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

} // namespace

Blocklist Blocklist::FromLines(const std::vector<std::string>& lines) {
    Blocklist list;
    for (std::string_view line : lines) {
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
            line.remove_suffix(1);
        }
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) {
            line.remove_prefix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const bool neverOnTiles = line.front() == '!';
        if (neverOnTiles) {
            line.remove_prefix(1);
        }
        // A lone "!" leaves nothing and adds no entry.
        if (!line.empty()) {
            list.Add(line, neverOnTiles);
        }
    }
    return list;
}

void Blocklist::Add(std::string_view entry, bool neverOnTiles) {
    // A new entry starts as false, and a flag once set stays set, so duplicates may come in either
    // order.
    bool& strong = entries[Lower(entry)];
    strong = strong || neverOnTiles;
}

bool Blocklist::Blocks(std::string_view lowerWord) const {
    return Find(lowerWord) != nullptr;
}

bool Blocklist::IsNeverOnTiles(std::string_view lowerWord) const {
    const bool* strong = Find(lowerWord);
    return strong != nullptr && *strong;
}

std::vector<std::string> Blocklist::NeverOnTilesEntries() const {
    std::vector<std::string> out;
    for (const auto& [entry, strong] : entries) {
        if (strong) {
            out.push_back(entry);
        }
    }
    return out;
}

const bool* Blocklist::Find(std::string_view lowerWord) const {
    const auto lookUp = [this](std::string_view stem) -> const bool* {
        auto it = entries.find(std::string(stem));
        return it == entries.end() ? nullptr : &it->second;
    };
    // An exact entry comes first, so its own flag wins over that of a stem.
    if (const bool* strong = lookUp(lowerWord)) {
        return strong;
    }
    // The first suffix that leads to an entry decides: "boxes" tries "boxe", then finds "box". The
    // size test keeps the stem from being empty.
    for (std::string_view suffix : {"s", "es", "ed", "ing"}) {
        if (lowerWord.size() > suffix.size() && lowerWord.ends_with(suffix)) {
            if (const bool* strong = lookUp(lowerWord.substr(0, lowerWord.size() - suffix.size()))) {
                return strong;
            }
        }
    }
    // Stems ending in "e": "raped" and "raping" come from "rape".
    if (lowerWord.size() > 2 && lowerWord.ends_with("ed")) {
        // Drops just the "d": "baked" gives "bake".
        const std::string_view stem = lowerWord.substr(0, lowerWord.size() - 1);
        if (const bool* strong = lookUp(stem)) {
            return strong;
        }
    }
    if (lowerWord.size() > 3 && lowerWord.ends_with("ing")) {
        // Puts back the lost "e": "baking" gives "bak", then "bake".
        const std::string stem = std::string(lowerWord.substr(0, lowerWord.size() - 3)) + "e";
        if (const bool* strong = lookUp(stem)) {
            return strong;
        }
    }
    return nullptr;
}

} // namespace wb::wordtools
