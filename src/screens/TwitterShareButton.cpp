#include "screens/TwitterShareButton.h"

namespace wb {

void TwitterShareButton::InvokeClickHandler() {
    PlayClickSound();
}

} // namespace wb
