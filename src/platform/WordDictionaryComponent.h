#pragma once

#include "engine/Component.h"
#include "platform/WordDictionary.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

// The word dictionary of a scene: the prefix tree built from the component's own word list, which
// decides whether an arrangement of tiles counts as a word. The tree is built once per run and list
// and kept across scene loads, so the first scene that initialises it pays and later ones do not.
class WordDictionaryComponent : public Component {
    WB_COMPONENT(WordDictionaryComponent, Component)
public:
    static void Describe(ClassInfo<WordDictionaryComponent>& c);

    // The text resource the tree is built from.
    std::string wordListResource = "AcceptanceWords";
    // Builds the tree as soon as the scene starts: the first scene of a run builds it for every later one.
    bool initializeOnStart = false;

    bool isInitialized = false;
    int wordCount = 0;

    // Builds the tree (or takes the run's copy of it). A missing or wordless list logs an error and
    // leaves no dictionary.
    void Initialize();
    // The built tree; null until Initialize has built one.
    const WordDictionary* dictionary() const { return dictionary_.get(); }
    // The dictionary words spelled with exactly the letters of `word`, in lower case; empty without
    // a dictionary.
    std::vector<std::string> Anagrams(const std::string& word) const;

    void Start() override;

private:
    std::shared_ptr<const WordDictionary> dictionary_;
};

} // namespace wb
