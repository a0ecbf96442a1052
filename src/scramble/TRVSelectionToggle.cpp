/*
 * Keeps a group of toggles, a stored choice and the look of the tiles on one index. A change comes
 * in through OnSelectionChanged, which stores the index, re-applies the looks through the round
 * controller or on the tiles directly, and then sets the toggles to match. Changes are ignored
 * until isStarted is set.
 */
#include "scramble/TRVSelectionToggle.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/ui/Toggle.h"
#include "scramble/TRVFind.h"
#include "scramble/TRVGameController.h"
#include "scramble/TRVTile.h"

namespace wb::Tarvolin {

void TRVSelectionToggle::Describe(ClassInfo<TRVSelectionToggle>& c) {
    WB_FIELD(c, gameController);
    WB_STATE(c, isStarted);
    WB_STATE(c, isToggling);
    WB_OPERATION(c, OnSelectionChanged);
}

std::vector<Toggle*> TRVSelectionToggle::Toggles() const {
    return gameObject()->GetComponentsInChildren<Toggle>(true);
}

// A toggle stands for the index it is named after: index 2 turns on the one named "2" and turns
// off the rest. If no name matches, all of them go off.
void TRVSelectionToggle::SetToggles(int index, bool notify) const {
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

void TRVSelectionToggle::OnSelectionChanged(int index) {
    if (!isStarted || isToggling)
        return;
    // SetToggles notifies below, so a toggle may call back in here; the flag drops such nested
    // calls.
    isToggling = true;
    // Stored before the tiles are refreshed, because RefeshTileAppearance is given no index and
    // reads the saved one.
    StoreIndex(index);
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        sounds->PlayClickSound();
    ApplyToEveryTile(index);
    SetToggles(index, true);
    isToggling = false;
}

void TRVSelectionToggle::ApplyToEveryTile(int index) {
    if (!gameController)
        gameController = TRVFind::ObjectOfType<TRVGameController>();
    if (gameController && gameController->CallOperation(ApplyOperation(), index))
        return;
    // Without a round (or one that cannot re-apply looks) the tiles are refreshed here.
    for (Scene* scene : Engine::Current().scenes().loadedScenes()) {
        for (GameObject* root : scene->roots()) {
            for (TRVTile* tile : root->GetComponentsInChildren<TRVTile>())
                tile->RefeshTileAppearance();
        }
    }
}

} // namespace wb::Tarvolin
