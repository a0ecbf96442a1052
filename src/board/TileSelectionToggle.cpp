/*
 * Gives the base toggle its numbering, taken from the position alone, and its link to the number
 * that GameTile keeps statically.
 */
#include "board/TileSelectionToggle.h"

#include "board/GameTile.h"

namespace wb {

int TileSelectionToggle::NumberOf(const Toggle&, int position) const {
    return position + 1;
}
int TileSelectionToggle::StoredNumber() const {
    return GameTile::GetSelectedTileSpriteNumber();
}
void TileSelectionToggle::StoreNumber(int number) const {
    GameTile::SetSelectedTileSpriteNumber(number);
}

} // namespace wb
