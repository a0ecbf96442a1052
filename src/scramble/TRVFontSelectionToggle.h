#pragma once

#include "scramble/TRVSelectionToggle.h"

namespace wb::Tarvolin {

// The letter font toggles of the arcade options: the stored "selectedFontIndex".
class TRVFontSelectionToggle : public TRVSelectionToggle {
    WB_COMPONENT(TRVFontSelectionToggle, TRVSelectionToggle)
public:
    static void Describe(ClassInfo<TRVFontSelectionToggle>& c);

    void Start() override;

protected:
    int StoredIndex() const override;
    void StoreIndex(int index) const override;
    const char* ApplyOperation() const override { return "SetSelectedFontIndex"; }
};

} // namespace wb::Tarvolin
