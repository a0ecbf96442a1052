#pragma once

#include "scramble/SelectionToggle.h"

namespace wb::Tarvolin {

// The letter font toggles of the arcade options: the stored "selectedFontIndex".
class TRVFontSelectionToggle : public SelectionToggle {
    WB_COMPONENT(TRVFontSelectionToggle, SelectionToggle)
public:
    static void Describe(ClassInfo<TRVFontSelectionToggle>& c);

    void Start() override;

protected:
    int StoredIndex() const override;
    void StoreIndex(int index) const override;
    const char* ApplyOperation() const override { return "SetSelectedFontIndex"; }
};

} // namespace wb::Tarvolin
