#pragma once

#include "screens/GenericButton.h"

namespace wb {

// A plain button whose click step does nothing: a tap sends no click.
class ShareButton : public GenericButton {
    WB_COMPONENT(ShareButton, GenericButton)
public:
    void InvokeClickHandler() override {}
};

} // namespace wb
