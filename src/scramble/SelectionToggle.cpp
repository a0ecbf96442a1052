/*
 * Keeps a group of toggles, the stored choice and the tiles on the board in step. A player's
 * choice goes through OnSelectionChanged, which stores it, applies it to the tiles and then sets
 * the toggles; OnEnable goes the other way and shows what is stored.
 */
#include "scramble/SelectionToggle.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "scramble/ArcadeSound.h"
#include "scramble/TRVGameController.h"
#include "scramble/TRVTile.h"

namespace wb::Tarvolin {

void SelectionToggle::Describe(ClassInfo<SelectionToggle>& c) {
    WB_FIELD(c, gameController);
    WB_STATE(c, isStarted);
    WB_STATE(c, isToggling);
    WB_OPERATION(c, OnSelectionChanged);
}

std::vector<Toggle*> SelectionToggle::Toggles() const {
    return gameObject()->GetComponentsInChildren<Toggle>(true);
}

// Toggles are matched by object name: index 2 switches on the one named "2" and switches the
// others off.
void SelectionToggle::SetToggles(int index, bool notify) const {
    const std::string name = std::to_string(index);
    for (Toggle* toggle : Toggles()) {
        const bool on = toggle->name() == name;
        if (notify) {
            toggle->SetIsOn(on);
        } else {
            toggle->SetIsOnWithoutNotify(on);
        }
    }
}

void SelectionToggle::ShowStoredChoice() {
    SetToggles(StoredIndex(), false);
}

void SelectionToggle::OnEnable() {
    if (isStarted)
        ShowStoredChoice();
}

void SelectionToggle::OnSelectionChanged(int index) {
    // Setting the toggles with notification can call back into this method; isToggling ends such a
    // nested call at once.
    if (!isStarted || isToggling)
        return;
    isToggling = true;
    // Stored before the tiles are touched, since the refresh in ApplyToEveryTile passes them no
    // index.
    StoreIndex(index);
    ArcadeSound::PlayClick(*this);
    ApplyToEveryTile(index);
    SetToggles(index, true);
    isToggling = false;
}

void SelectionToggle::ApplyToEveryTile(int index) {
    if (!gameController)
        gameController = FindObjectOfType<TRVGameController>();
    // The round gets the first try; a false result from CallOperation leads to the direct refresh
    // below.
    if (gameController && gameController->CallOperation(ApplyOperation(), index))
        return;
    // Without a round (or one that cannot re-apply looks) the tiles are refreshed here.
    for (TRVTile* tile : FindObjectsOfType<TRVTile>())
        tile->RefeshTileAppearance();
}

} // namespace wb::Tarvolin
