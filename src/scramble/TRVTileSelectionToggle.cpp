/*
 * Connects a toggle group to the stored tile style: reading and writing go straight to TRVTile's
 * static accessors, and Start marks the group as started before setting the toggles from the
 * stored index.
 */
#include "scramble/TRVTileSelectionToggle.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "scramble/TRVTile.h"

namespace wb::Tarvolin {

void TRVTileSelectionToggle::Describe(ClassInfo<TRVTileSelectionToggle>&) {}

void TRVTileSelectionToggle::Start() {
    isStarted = true;
    const int stored = StoredIndex();
    Debug::Log("selectedToggleIndex=", stored);
    SetToggles(stored, false);
}

int TRVTileSelectionToggle::StoredIndex() const {
    return TRVTile::GetSelectedTileSettingsIndex();
}
void TRVTileSelectionToggle::StoreIndex(int index) const {
    TRVTile::SetSelectedTileSettingsIndex(index);
}

} // namespace wb::Tarvolin
