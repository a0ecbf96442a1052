/*
 * Builds the arcade's word lists into assets/words. The acceptance list (the words a row of tiles may
 * spell) is wamerican's list through the filter; the playable list (the words the arcade deals) takes
 * every form of SCOWL's most common size and of our familiar.txt, and the new stems of SCOWL's next
 * size. To regenerate, install Debian's wamerican and scowl packages, build wb_wordlists and run from
 * the repository root:
 *   wb_wordlists --base /usr/share/dict/american-english --common tools/words/familiar.txt \
 *     --common /usr/share/dict/scowl/english-words.10 --common /usr/share/dict/scowl/american-words.10 \
 *     --more /usr/share/dict/scowl/english-words.20 --more /usr/share/dict/scowl/american-words.20 \
 *     --blocklist tools/words/blocklist.txt --exclude tools/words/excluded.txt --out assets/words
 * then check the printed counts and the words dropped for sharing letters with a blocked word.
 */

#include "words/Blocklist.h"
#include "words/WordFilter.h"
#include "words/WordListBuilder.h"
#include "words/WordListFiles.h"

#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Both bounds are inclusive and apply to both lists, since each is built through the same filter.
constexpr std::size_t MIN_LENGTH = 3;
constexpr std::size_t MAX_LENGTH = 8;

// The vectors gather repeated flags in command-line order; for the plain strings the last use
// wins. An empty string means the option was not given.
struct Options {
    std::string base;
    std::vector<std::string> common;
    std::vector<std::string> more;
    std::string blocklist;
    std::string exclude;
    std::string out;
};

int Usage() {
    std::cerr << "usage: wb_wordlists --base FILE --common FILE... [--more FILE...] --blocklist FILE\n"
                 "                    [--exclude FILE] --out DIR\n";
    return 2;
}

// Reads flag and value pairs. A missing value or an unknown flag prints its own message before the
// false; a missing required option does not, and main's usage text is then the sole hint.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        // Runs before the flag is recognised, as every option takes a value. A last argument with
        // nothing after it is therefore reported as needing one, whatever it is.
        if (i + 1 >= argc) {
            std::cerr << "wb_wordlists: " << flag << " needs a value\n";
            return false;
        }
        // Steps i past the value, so the loop's own ++i lands on the next flag. The value is taken
        // as it stands: "--base --out" sets base to "--out".
        const std::string value = argv[++i];
        if (flag == "--base") {
            options.base = value;
        } else if (flag == "--common") {
            options.common.push_back(value);
        } else if (flag == "--more") {
            options.more.push_back(value);
        } else if (flag == "--blocklist") {
            options.blocklist = value;
        } else if (flag == "--exclude") {
            options.exclude = value;
        } else if (flag == "--out") {
            options.out = value;
        } else {
            std::cerr << "wb_wordlists: unknown option " << flag << "\n";
            return false;
        }
    }
    // --more and --exclude may be left out, so they are not tested.
    return !options.base.empty() && !options.common.empty() && !options.blocklist.empty() &&
           !options.out.empty();
}

bool Read(const std::string& path, std::vector<std::string>& lines) {
    std::string error;
    if (!wb::wordtools::ReadLines(path, lines, error)) {
        std::cerr << "wb_wordlists: " << error << "\n";
        return false;
    }
    return true;
}

// Stops at the first unreadable file, with the lines of earlier files already in entries; main
// gives up in that case. Words repeated across files stay in and are merged later by the candidate
// set in BuildPlayable.
bool ReadAll(const std::vector<std::string>& paths, std::vector<std::string>& entries) {
    for (const std::string& path : paths) {
        std::vector<std::string> lines;
        if (!Read(path, lines)) {
            return false;
        }
        entries.insert(entries.end(), lines.begin(), lines.end());
    }
    return true;
}

bool Write(const std::string& path, const std::vector<std::string>& lines) {
    std::string error;
    if (!wb::wordtools::WriteLines(path, lines, error)) {
        std::cerr << "wb_wordlists: " << error << "\n";
        return false;
    }
    return true;
}

void PrintCounts(const std::string& name, const std::vector<std::string>& words) {
    // An ordered map prints the lengths in ascending order, as in " 3:2 4:1" for two words of
    // three letters and one of four.
    std::map<std::size_t, std::size_t> perLength;
    for (const std::string& word : words) {
        ++perLength[word.size()];
    }
    std::cout << name << ": " << words.size() << " words;";
    for (const auto& [length, count] : perLength) {
        std::cout << " " << length << ":" << count;
    }
    std::cout << "\n";
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        return Usage();
    }

    wb::wordtools::PlayableSources sources;
    std::vector<std::string> blockLines;
    std::vector<std::string> excludeLines;
    // The chain stops at the first failure, so one message is printed. All input is read before
    // any output is opened, so an unreadable source leaves the old lists in place. Without
    // --exclude, excludeLines stays empty and makes a list that blocks nothing.
    if (!Read(options.base, sources.base) || !Read(options.blocklist, blockLines) ||
        (!options.exclude.empty() && !Read(options.exclude, excludeLines)) ||
        !ReadAll(options.common, sources.common) || !ReadAll(options.more, sources.more)) {
        return 1;
    }
    // FromLines skips comments and blank lines itself, so the raw lines can go straight in.
    sources.excluded = wb::wordtools::Blocklist::FromLines(excludeLines);

    // The order of these declarations matters: filter refers to blocklist, and builder refers to
    // both, so each must be built after what it uses and destroyed before it.
    const wb::wordtools::Blocklist blocklist = wb::wordtools::Blocklist::FromLines(blockLines);
    const wb::wordtools::WordFilter filter(blocklist, MIN_LENGTH, MAX_LENGTH);
    const wb::wordtools::WordListBuilder builder(filter, blocklist);
    // Must be built first, as BuildPlayable accepts no word that is missing from it.
    const std::vector<std::string> acceptance = builder.BuildAcceptance(sources.base);
    wb::wordtools::PlayableDrops drops;
    const std::vector<std::string> playable = builder.BuildPlayable(sources, acceptance, &drops);

    // The output folder must already exist, because opening an ofstream creates a file but no
    // folders. If the acceptance list fails, the playable list is not attempted.
    if (!Write(options.out + "/AcceptanceWords.txt", acceptance) ||
        !Write(options.out + "/TRVInGameDictionary.txt", playable)) {
        return 1;
    }

    // Printed after both files are written. The sizes count distinct entries, since repeats in a
    // list merge into one.
    std::cout << "blocklist: " << blocklist.size() << " entries, exclusions: " << sources.excluded.size()
              << "\n";
    PrintCounts("AcceptanceWords.txt", acceptance);
    PrintCounts("TRVInGameDictionary.txt", playable);
    // The totals cover both tiers. The first three count source entries, repeats included; the
    // plurals and inflections count distinct words.
    std::cout << "common entries dropped: " << drops.filtered << " by the filter, " << drops.notAcceptable
              << " not in the acceptance list, " << drops.excluded << " excluded, " << drops.plurals
              << " plurals, " << drops.inflections << " second-tier inflections\n";
    std::cout << "dropped for sharing letters with a never-on-tiles word:";
    // These words come sorted and in lower case, unlike the upper-case playable list.
    for (const std::string& word : drops.sharesLettersWithBlocked) {
        std::cout << " " << word;
    }
    std::cout << "\n";
    return 0;
}
