#include "scramble/TRVWords.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "scramble/TRVGameController.h"

#include <algorithm>

namespace wb::Tarvolin {

namespace {

// Upper-cases the word in place; false, leaving it as it was, when it holds anything but letters A to Z.
bool ToPlayable(std::string& word) {
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    if (!std::all_of(word.begin(), word.end(), letter))
        return false;
    for (char& c : word) {
        if (c >= 'a')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return true;
}

// The line as the log can show it whatever its encoding: bytes outside printable ASCII as \xNN.
std::string Printable(const std::string& line) {
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : line.substr(0, 64)) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += HEX[c >> 4];
            out += HEX[c & 0xf];
        }
    }
    return out;
}

} // namespace

void TRVWords::Describe(ClassInfo<TRVWords>& c) {
    WB_STATE(c, controller);
    WB_STATE(c, isInitialized);
    WB_STATE(c, progress);
    WB_OPERATION(c, Initialize);
}

void TRVWords::Initialize() {
    if (isInitialized) {
        if (controller)
            controller->OnWordsListInitialized();
        return;
    }
    StartCoroutine(ProcessDictionary());
}

Routine TRVWords::ProcessDictionary() {
    controller = GetComponent<TRVGameController>();
    co_await WaitForEndOfFrame();

    std::vector<std::string> result;
    const std::optional<std::string> text = Resources::LoadText(WORD_LIST_RESOURCE);
    if (!text)
        Debug::LogError("TRVWords::ProcessDictionary text resource \"", WORD_LIST_RESOURCE, "\" not found");
    std::vector<std::string> lines;
    if (text) {
        // An editor's byte order mark is no part of the first word.
        size_t start = text->starts_with("\xEF\xBB\xBF") ? 3 : 0;
        while (true) {
            const size_t end = text->find('\n', start);
            lines.push_back(text->substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
    }

    // One counter for both passes: the frame budget is lines handled, whichever pass handles them.
    int counter = 0;
    size_t handled = 0;
    const auto share = [&] { return static_cast<float>(handled) / static_cast<float>(2 * lines.size()); };
    for (std::string& line : lines) {
        if (counter == LINES_PER_FRAME) {
            counter = 0;
            progress = share();
            co_await WaitForEndOfFrame();
        }
        ++handled;
        std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
        ++counter;
    }

    const int longest = controller ? controller->longestWordLength : 0;
    int skipped = 0;
    for (std::string& line : lines) {
        if (counter == LINES_PER_FRAME) {
            counter = 0;
            progress = share();
            co_await WaitForEndOfFrame();
        }
        ++counter;
        ++handled;
        // The tiles show letters A to Z: anything else (a list in another encoding, say) is no word.
        if (!line.empty() && !ToPlayable(line)) {
            if (++skipped <= MAX_SKIPS_LOGGED)
                Debug::LogWarning("TRVWords::ProcessDictionary skipped \"", Printable(line),
                                  "\": not a word of the letters A to Z");
            continue;
        }
        const int length = static_cast<int>(line.size());
        if (length == 3) {
            if (std::find(result.begin(), result.end(), line) == result.end())
                result.push_back(line);
        } else if (length >= 4 && length <= longest) {
            result.push_back(line);
        }
    }

    isInitialized = true;
    progress = 1;
    Debug::Log("TRVWords::ProcessDictionary lines=", lines.size(), " words=", result.size(),
               skipped > 0 ? " skipped=" + std::to_string(skipped) : std::string());
    if (!controller) {
        Debug::LogError("TRVWords::ProcessDictionary no TRVGameController on ", gameObject()->path());
        co_return;
    }
    controller->wordsWithHints = std::move(result);
    controller->OnWordsListInitialized();
}

} // namespace wb::Tarvolin
