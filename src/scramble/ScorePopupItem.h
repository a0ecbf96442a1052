#pragma once

#include "engine/Component.h"
#include "engine/RunStatic.h"

namespace wb {
class TextMesh;
}

namespace wb::Tarvolin {

// A floating score label in the world: brought forward with a score, it zooms in with the score
// sound, drifts up, zooms out and is removed. Labels brought forward together appear one after
// another, each 0.05 s after the one before.
class ScorePopupItem : public Component {
    WB_COMPONENT(ScorePopupItem, Component)
public:
    static void Describe(ClassInfo<ScorePopupItem>& c);

    static constexpr float DELAY_STEP = 0.05f;
    static constexpr float ZOOM_IN_SECONDS = 0.3f;
    static constexpr float RISE = 1.05f; // world units, over RISE_SECONDS
    static constexpr float RISE_SECONDS = 1;
    static constexpr float ZOOM_OUT_SECONDS = 0.5f;
    static constexpr float REMOVE_AFTER = 0.2f; // seconds after zooming out starts

    Ref<TextMesh> myTextMesh;
    Ref<TextMesh> myShadowTextMeshLeft, myShadowTextMeshRight; // optional

    // Shared by every label: how long the next one brought forward waits.
    static RunStatic<float> delay;

    void BringItForward(int score);
    static void ResetDelay();

    // --- Delayed calls -------------------------------------------------------------------------
    void ZoomIn();
    void ZoomOut();

    void Start() override;
};

} // namespace wb::Tarvolin
