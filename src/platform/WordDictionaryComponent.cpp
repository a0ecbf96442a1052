/*
 * Gives a component a word dictionary built from a named text resource. Initialize looks the name
 * up in a map shared by the components, loads and builds the tree only on a miss, and keeps a
 * shared pointer to it for Anagrams to query. Start calls Initialize only when initializeOnStart
 * is set.
 */
#include "platform/WordDictionaryComponent.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RunStatic.h"

#include <map>

namespace wb {

namespace {
// Built trees by list name, for the whole run.
RunStatic<std::map<std::string, std::shared_ptr<const WordDictionary>>> builtDictionaries;
} // namespace

void WordDictionaryComponent::Describe(ClassInfo<WordDictionaryComponent>& c) {
    WB_FIELD(c, wordListResource);
    WB_FIELD(c, initializeOnStart);
    WB_STATE(c, isInitialized);
    WB_STATE(c, wordCount);
    WB_OPERATION(c, Initialize);
}

void WordDictionaryComponent::Initialize() {
    auto& built = builtDictionaries.get();
    auto found = built.find(wordListResource);
    if (found == built.end()) {
        const std::optional<std::string> text = Resources::LoadText(wordListResource);
        if (!text) {
            Debug::LogError("WordDictionaryComponent::Initialize word list \"", wordListResource,
                            "\" not found");
            return;
        }
        auto tree = std::make_shared<WordDictionary>();
        if (!tree->LoadFromText(*text)) {
            Debug::LogError("WordDictionaryComponent::Initialize word list \"", wordListResource,
                            "\" holds no word: ", tree->lastError());
            return;
        }
        // Only a tree that was built enters the map, so a list that failed is loaded again on the
        // next call.
        found = built.emplace(wordListResource, std::move(tree)).first;
    }
    dictionary_ = found->second;
    isInitialized = true;
    wordCount = static_cast<int>(dictionary_->size());
    Debug::Log("WordDictionaryComponent::Initialize ", wordListResource, " words=", wordCount);
}

void WordDictionaryComponent::Start() {
    // The isInitialized test skips a repeated lookup when Initialize has already succeeded before
    // Start.
    if (initializeOnStart && !isInitialized)
        Initialize();
}

std::vector<std::string> WordDictionaryComponent::Anagrams(const std::string& word) const {
    if (!dictionary_)
        return {};
    return dictionary_->Anagrams(word);
}

} // namespace wb
