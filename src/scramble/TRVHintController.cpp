/*
 * Keeps the hint row in step with two values, the dealt word and the number of letters revealed.
 * Initialize sets both, so it has to run before the first reveal; IncreaseHintLength then raises
 * the count and redraws the revealed letters. ShowWord writes letters without touching either
 * value. Writing goes through SetLabel and Label, which turn a slot index into that slot's text
 * object, or null outside the row.
 */
#include "scramble/TRVHintController.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Label.h"
#include "engine/ui/Text.h"
#include "scramble/TextFormat.h"

namespace wb::Tarvolin {

void TRVHintController::Describe(ClassInfo<TRVHintController>& c) {
    WB_FIELD(c, hintTiles);
    WB_FIELD(c, alternateSign);
    WB_STATE(c, word);
    WB_STATE(c, hintLength);
    WB_OPERATION(c, Initialize);
    WB_OPERATION(c, IncreaseHintLength);
    WB_OPERATION(c, HandleWordCompleted);
    WB_OPERATION(c, ShowWord);
}

GameObject* TRVHintController::Label(int index) const {
    if (index < 0 || index >= static_cast<int>(hintTiles.size()))
        return nullptr;
    // Hidden slots are blanked too, so the label is looked up among inactive children as well.
    return FindLabel(hintTiles[static_cast<size_t>(index)].get());
}

void TRVHintController::SetLabel(int index, const std::string& text) const {
    wb::SetLabel(Label(index), text);
}

std::string TRVHintController::SlotText(int index) const {
    return wb::GetLabel(Label(index));
}

void TRVHintController::Initialize(const std::string& newWord) {
    word = newWord;
    hintLength = 0;
    if (alternateSign)
        alternateSign->SetActive(false);
    // CanIncreaseHint compares hintLength with this same count, and that keeps the index into the
    // decoded letters within bounds.
    const int length = TextFormat::Length(word);
    if (length > static_cast<int>(hintTiles.size())) {
        Debug::LogError("TRVHintController::Initialize the row has ", hintTiles.size(), " slots for \"", word,
                        "\"; the last letters get none");
    }
    // The whole row is blanked, not just the slots in use. For a 4-letter word in a row of 6,
    // slots 0 to 3 are shown and slots 4 and 5 are switched off.
    for (int i = 0; i < static_cast<int>(hintTiles.size()); ++i) {
        SetLabel(i, HIDDEN_LETTER);
        if (GameObject* slot = hintTiles[static_cast<size_t>(i)].get())
            slot->SetActive(i < length);
    }
}

bool TRVHintController::CanIncreaseHint() const {
    return hintLength < TextFormat::Length(word);
}

void TRVHintController::IncreaseHintLength() {
    // Past the last letter there is nothing to reveal, and no letter to read.
    if (!CanIncreaseHint())
        return;
    hintLength += 1;
    const std::u16string letters = TextFormat::Decode(word);
    // Redraws from slot 0, so earlier letters come back even if ShowWord wrote others over them.
    // With "CAT" and a hintLength of 2, it writes C and A.
    for (int i = 0; i < hintLength; ++i)
        SetLabel(i, TextFormat::Encode(letters[static_cast<size_t>(i)]));
}

void TRVHintController::HandleWordCompleted(const std::string& completedWord) {
    ShowWord(completedWord);
}

void TRVHintController::ShowWord(const std::string& wordToShow) {
    const std::u16string letters = TextFormat::Decode(wordToShow);
    for (size_t i = 0; i < letters.size(); ++i)
        SetLabel(static_cast<int>(i), TextFormat::Encode(letters[i]));
}

} // namespace wb::Tarvolin
