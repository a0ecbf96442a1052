#pragma once

#include "engine/ClassInfo.h"

#include <functional>
#include <memory>

namespace wb {

class AudioClip;

// Base of the popups a QvPopupManager plays one after another. A popup is shown, played, and stays
// up until it reports completion (DispatchCompleteEvent); this base never completes by itself, so
// something else (an animation event, a button) has to. The kinds below complete on their own: after
// a time (QvTimedPopup), after a time with a text (QvTimedTextPopup), or when their particles are
// gone (QvParticlePopup).
class QvPopup : public Component {
    WB_COMPONENT(QvPopup, Component)
public:
    static void Describe(ClassInfo<QvPopup>& c);

    std::shared_ptr<AudioClip> sound;
    // Told when the popup completes; the queue sets it to its own step.
    std::function<void(QvPopup*)> onPopupCompletedCallback;
    bool isCompleted = false;
    // Whatever the queue was given with the popup (a text for a text popup).
    Arg parameter, parameter2;

    // Plays `sound` through the sound-effects service.
    virtual void PlaySound();
    // Deactivates or activates the popup's object.
    virtual void Hide();
    virtual void Show();
    virtual void Play() {}
    // Marks the popup completed and tells onPopupCompletedCallback.
    virtual void DispatchCompleteEvent();
    virtual void Stop() {}
    // Removes the popup's object.
    virtual void Destroy();
};

} // namespace wb
