#pragma once

#include "scramble/SelectionToggle.h"

namespace wb::Tarvolin {

// The tile style toggles of the arcade options: the stored "selectedTileSettingsIndex".
class TRVTileSelectionToggle : public SelectionToggle {
    WB_COMPONENT(TRVTileSelectionToggle, SelectionToggle)
public:
    static void Describe(ClassInfo<TRVTileSelectionToggle>& c);

    void Start() override;

protected:
    int StoredIndex() const override;
    void StoreIndex(int index) const override;
    const char* ApplyOperation() const override { return "SetSelectedTileSettingsIndex"; }
};

} // namespace wb::Tarvolin
