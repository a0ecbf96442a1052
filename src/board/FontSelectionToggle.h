#pragma once

#include "board/LookSelectionToggle.h"

namespace wb {

// The letter-face toggles of the board options: a toggle stands for the face number its object's name
// writes in decimal ("1" to "8"), the stored "selectedLetterTextNumber".
class FontSelectionToggle : public LookSelectionToggle {
    WB_COMPONENT(FontSelectionToggle, LookSelectionToggle)
protected:
    int NumberOf(const Toggle& toggle, int position) const override;
    int StoredNumber() const override;
    void StoreNumber(int number) const override;
};

} // namespace wb
