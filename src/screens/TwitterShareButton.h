#pragma once

#include "screens/ShareButton.h"

namespace wb {

// A share button whose tap only plays the click sound.
class TwitterShareButton : public ShareButton {
    WB_COMPONENT(TwitterShareButton, ShareButton)
public:
    void InvokeClickHandler() override;
};

} // namespace wb
