#include "screens/UIEvents.h"

#include "engine/ClassInfo.h"
#include "engine/RunStatic.h"

namespace wb {

RunStatic<Ref<UIEvents>> UIEvents::instance;

void UIEvents::Describe(ClassInfo<UIEvents>& c) {
    WB_STATE(c, visibleDialogCount);
    WB_OPERATION(c, DecreaseVisibleDialogCount);
}

int UIEvents::VisibleDialogCount() {
    UIEvents* hub = instance.get().get();
    return hub != nullptr ? hub->visibleDialogCount : 0;
}

void UIEvents::DecreaseVisibleDialogCount() {
    --visibleDialogCount;
}

void UIEvents::Awake() {
    if (!instance.get())
        instance = Ref<UIEvents>(this);
}

} // namespace wb
