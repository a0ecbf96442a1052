#pragma once

#include "board/LookSelectionToggle.h"

namespace wb {

// The skin toggles of the board options: the i-th toggle (from 0) stands for skin number i + 1, the
// stored "selectedTileSpriteNumber".
class TileSelectionToggle : public LookSelectionToggle {
    WB_COMPONENT(TileSelectionToggle, LookSelectionToggle)
protected:
    int NumberOf(const Toggle& toggle, int position) const override;
    int StoredNumber() const override;
    void StoreNumber(int number) const override;
};

} // namespace wb
