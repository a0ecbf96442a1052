#pragma once

#include "engine/ClassInfo.h"

#include <memory>
#include <string>

namespace wb {

class AudioClip;

// A popup opened and closed by its animator's states "Open" and "Close", with a sound on opening.
class QvPopupAnimator : public Component {
    WB_COMPONENT(QvPopupAnimator, Component)
public:
    static void Describe(ClassInfo<QvPopupAnimator>& c);

    std::shared_ptr<AudioClip> openSound;
    // Played instead of openSound by the next Open only.
    std::shared_ptr<AudioClip> customSound;

    void Open();
    void Close();
    // Popups of this kind show no text; kept for callers that pass one.
    void SetText(const std::string& message);
};

} // namespace wb
