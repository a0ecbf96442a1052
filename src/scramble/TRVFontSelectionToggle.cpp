/*
 * Ties the shared toggle group to the font index that TRVTile keeps, and shows the stored choice
 * on start without running the change actions.
 */
#include "scramble/TRVFontSelectionToggle.h"

#include "engine/ClassInfo.h"
#include "scramble/TRVTile.h"

namespace wb::Tarvolin {

void TRVFontSelectionToggle::Describe(ClassInfo<TRVFontSelectionToggle>&) {}

void TRVFontSelectionToggle::Start() {
    SetToggles(StoredIndex(), false);
    isStarted = true;
}

int TRVFontSelectionToggle::StoredIndex() const {
    return TRVTile::GetSelectedFontIndex();
}
void TRVFontSelectionToggle::StoreIndex(int index) const {
    TRVTile::SetSelectedFontIndex(index);
}

} // namespace wb::Tarvolin
