#pragma once

#include "util/QvTimedPopup.h"

namespace wb {

class Text;

// A timed popup that shows the text it was queued with (its `parameter`) in `textField`.
class QvTimedTextPopup : public QvTimedPopup {
    WB_COMPONENT(QvTimedTextPopup, QvTimedPopup)
public:
    static void Describe(ClassInfo<QvTimedTextPopup>& c);

    Ref<Text> textField;

    // Writes the parameter as text (empty without one), then plays as a timed popup.
    void Play() override;
};

} // namespace wb
