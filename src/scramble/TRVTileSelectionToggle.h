#pragma once

#include "scramble/TRVSelectionToggle.h"

namespace wb::Tarvolin {

// The tile style toggles of the arcade options: the stored "selectedTileSettingsIndex".
class TRVTileSelectionToggle : public TRVSelectionToggle {
    WB_COMPONENT(TRVTileSelectionToggle, TRVSelectionToggle)
public:
    static void Describe(ClassInfo<TRVTileSelectionToggle>& c);

    void Start() override;

protected:
    int StoredIndex() const override;
    void StoreIndex(int index) const override;
    const char* ApplyOperation() const override { return "SetSelectedTileSettingsIndex"; }
};

} // namespace wb::Tarvolin
