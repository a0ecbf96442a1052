#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace wb {

// The pop of a results dialog's star, score or badge: it appears at nothing, swells to
// scalingFactor times its size and bounces back, with its own sound when the object has an audio
// source. Hidden and shown by switching the object's own renderers, so its place and children stay.
class EndStarScript : public Component {
    WB_COMPONENT(EndStarScript, Component)
public:
    static void Describe(ClassInfo<EndStarScript>& c);

    static constexpr float GROW_SECONDS = 0.2f;
    static constexpr float SETTLE_SECONDS = 0.3f;

    Vec3 originalScale{1, 1, 1}; // the scale when created: where the pop settles
    float scalingFactor = 4.5f;  // how far the pop swells past it

    void Hide();
    void Show();
    void StartGlowing();

    void Awake() override;

private:
    void SetRenderersEnabled(bool enabled);
};

} // namespace wb
