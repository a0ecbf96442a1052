/*
 * Builds the prefab's JSON text by hand from generated categories. PrefabText walks the packs,
 * then each pack's boards, and reads the hint and par time by the same level index, so those lists
 * must run parallel to the boards. Free text reaches the output through JsonQuote.
 */
#include "boardgen/PackWriter.h"

#include "board/WordBoard.h"

#include <cstdio>
#include <sstream>

namespace boardgen {

std::string JsonQuote(const std::string& text) {
    std::string out = "\"";
    // Where char is signed, a UTF-8 byte such as 0xc3 would be negative and pass for a control
    // character; the unsigned cast below keeps it unescaped.
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string PrefabText(const std::vector<CategoryPack>& packs, const std::string& boardFilesDirectory) {
    std::ostringstream out;
    out << "{ \"name\": \"GameManager\",\n"
        << "  \"components\": [\n"
        << "    { \"type\": \"GameManager\", \"boardFilesDirectory\": " << JsonQuote(boardFilesDirectory)
        << ",\n"
        << "      \"categoryInfos\": [\n";
    for (size_t p = 0; p < packs.size(); ++p) {
        const CategoryPack& pack = packs[p];
        // The pack only points at its theme, so the theme must be set and still alive here.
        const Theme& theme = *pack.theme;
        out << "        { \"name\": " << JsonQuote(theme.name) << ", \"order\": " << theme.order
            << ", \"description\": " << JsonQuote(theme.description) << ",\n"
            << "          \"icon\": " << (theme.icon.empty() ? std::string("null") : JsonQuote(theme.icon))
            << ",\n"
            << "          \"levelInfos\": [\n";
        for (size_t l = 0; l < pack.boards.size(); ++l) {
            out << "            { \"words\": [";
            const auto& words = pack.boards[l].words;
            for (size_t w = 0; w < words.size(); ++w)
                out << (w == 0 ? "" : ", ") << JsonQuote(words[w]);
            out << "], \"hint\": " << JsonQuote(pack.hints[l]);
            // Pars are all or nothing: an empty list omits the field, otherwise index l must
            // exist.
            if (!theme.pars.empty())
                out << ", \"parTime\": " << theme.pars[l];
            out << " }" << (l + 1 < pack.boards.size() ? "," : "") << "\n";
        }
        out << "          ] }" << (p + 1 < packs.size() ? "," : "") << "\n";
    }
    out << "      ] } ] }\n";
    return out.str();
}

} // namespace boardgen
