/*
 * Links the toggles to the letter face number that GameTile stores, reading a toggle's number from
 * its object's name.
 */
#include "board/FontSelectionToggle.h"

#include "board/GameTile.h"
#include "engine/ui/Toggle.h"

namespace wb {

int FontSelectionToggle::NumberOf(const Toggle& toggle, int) const {
    const std::string& name = toggle.name();
    // One to three digits only, so std::stoi cannot throw; other names give 0.
    if (name.empty() || name.size() > 3 || name.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(name);
}
int FontSelectionToggle::StoredNumber() const {
    return GameTile::GetSelectedLetterTextNumber();
}
void FontSelectionToggle::StoreNumber(int number) const {
    GameTile::SetSelectedLetterTextNumber(number);
}

} // namespace wb
