#pragma once

#include "engine/Component.h"

#include <string>
#include <vector>

namespace wb::Tarvolin {

// The hint row above the tiles: one slot per letter of the dealt word, each blank until the player
// reveals it. Every hint reveals one more letter from the left; a solved word shows in full.
// The round controller owns the hint count and the button; this only draws the row.
class TRVHintController : public Component {
    WB_COMPONENT(TRVHintController, Component)
public:
    static void Describe(ClassInfo<TRVHintController>& c);

    // An unrevealed letter: the empty slot says enough.
    static constexpr const char* HIDDEN_LETTER = "";

    // The slots, left to right; each shows its letter in a text among its children (or on itself).
    // The row needs at least as many slots as the longest word played.
    std::vector<Ref<GameObject>> hintTiles;
    Ref<GameObject> alternateSign; // hidden whenever a word is dealt

    std::string word;   // the dealt word
    int hintLength = 0; // letters revealed, from the left

    // --- Called by the round controller --------------------------------------------------------
    // A new word: every slot blank again, slots shown for its letters only.
    void Initialize(const std::string& newWord);
    bool CanIncreaseHint() const;
    // Reveals the next letter. Nothing once the whole word shows.
    void IncreaseHintLength();
    // The solved arrangement, which may be another word of the same letters.
    void HandleWordCompleted(const std::string& completedWord);
    // Its letters in the first slots; later slots keep what they show.
    void ShowWord(const std::string& wordToShow);

    // What slot i shows; "" without that slot or label.
    std::string SlotText(int index) const;

private:
    GameObject* Label(int index) const;
    void SetLabel(int index, const std::string& text) const;
};

} // namespace wb::Tarvolin
