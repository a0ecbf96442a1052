/*
 * Falls back to the rectangle on its own object when none is set, and reports whether the panel is
 * showing.
 */
#include "scramble/Screen.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace wb::Tarvolin {

void Screen::Describe(ClassInfo<Screen>& c) {
    WB_FIELD(c, id);
    WB_FIELD(c, screenRect);
    WB_FIELD(c, worldObjects);
}

void Screen::Awake() {
    if (!screenRect)
        screenRect = GetComponent<RectTransform>();
}

bool Screen::IsActive() const {
    // activeSelf looks at this object alone, so an inactive parent does not count.
    return screenRect && screenRect->gameObject()->activeSelf();
}

} // namespace wb::Tarvolin
