#include "scramble/TRVWords.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "scramble/TRVGameController.h"
#include "scramble/TextFormat.h"

#include <algorithm>

namespace wb::Tarvolin {

void TRVWords::Describe(ClassInfo<TRVWords>& c) {
    WB_STATE(c, controller);
    WB_STATE(c, isInitialized);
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
        size_t start = 0;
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
    for (std::string& line : lines) {
        if (counter == LINES_PER_FRAME) {
            counter = 0;
            co_await WaitForEndOfFrame();
        }
        std::erase_if(line, [](char c) { return c == '\r' || c == '\n'; });
        ++counter;
    }

    const int longest = controller ? controller->longestWordLength : 0;
    for (const std::string& line : lines) {
        if (counter == LINES_PER_FRAME) {
            counter = 0;
            co_await WaitForEndOfFrame();
        }
        const int length = TextFormat::Length(line);
        if (length == 3) {
            if (std::find(result.begin(), result.end(), line) == result.end())
                result.push_back(line);
        } else if (length >= 4 && length <= longest) {
            result.push_back(line);
        }
        ++counter;
    }

    isInitialized = true;
    Debug::Log("TRVWords::ProcessDictionary lines=", lines.size(), " words=", result.size());
    if (!controller) {
        Debug::LogError("TRVWords::ProcessDictionary no TRVGameController on ", gameObject()->path());
        co_return;
    }
    controller->wordsWithHints = std::move(result);
    controller->OnWordsListInitialized();
}

} // namespace wb::Tarvolin
