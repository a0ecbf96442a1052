/*
 * Runs a score label through a chain of delayed calls: BringItForward sets the text and schedules
 * ZoomIn, which schedules ZoomOut, which has the object destroyed. The labels share one delay that
 * grows with each BringItForward; a label's Start and ResetDelay set it back.
 */
#include "scramble/ScorePopupItem.h"

#include "audio/SoundFxManager.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Tween.h"
#include "engine/render/TextMesh.h"
#include "scramble/ArcadeSound.h"

namespace wb::Tarvolin {

RunStatic<float> ScorePopupItem::delay{0};

void ScorePopupItem::Describe(ClassInfo<ScorePopupItem>& c) {
    WB_FIELD(c, myTextMesh);
    WB_FIELD(c, myShadowTextMeshLeft);
    WB_FIELD(c, myShadowTextMeshRight);
    WB_OPERATION(c, BringItForward);
    WB_OPERATION(c, ZoomIn);
    WB_OPERATION(c, ZoomOut);
}

void ScorePopupItem::Start() {
    delay = DELAY_STEP;
    // Flat, and so unseen, until ZoomIn scales it up.
    transform().SetLocalScale({0, 0, 1});
}

void ScorePopupItem::BringItForward(int score) {
    const std::string text = std::to_string(score);
    for (const Ref<TextMesh>& mesh : {myTextMesh, myShadowTextMeshLeft, myShadowTextMeshRight}) {
        if (mesh)
            mesh->text = text;
    }
    Invoke("ZoomIn", delay);
    // Three calls in a row, starting from 0.05, wait 0.05, 0.10 and 0.15 s.
    delay = delay + DELAY_STEP;
}

void ScorePopupItem::ResetDelay() {
    delay = 0;
}

void ScorePopupItem::ZoomIn() {
    if (SoundFxManager* sounds = SoundFxManager::GetInstance())
        ArcadeSound::Play(*this, sounds->scoreSound);
    Tween::ScaleTo(gameObject(), {.scale = Vec3(1, 1, 1), .time = ZOOM_IN_SECONDS});
    Tween::MoveTo(gameObject(),
                  {.position = transform().position() + Vec3(0, RISE, 0), .time = RISE_SECONDS});
    Invoke("ZoomOut", ZOOM_IN_SECONDS);
}

void ScorePopupItem::ZoomOut() {
    Tween::ScaleTo(gameObject(), {.scale = Vec3(0, 0, 1), .time = ZOOM_OUT_SECONDS});
    // Removal comes 0.2 s into the 0.5 s shrink, about 0.5 s after ZoomIn, so the 1 s rise is cut
    // short too.
    Destroy(gameObject(), REMOVE_AFTER);
}

} // namespace wb::Tarvolin
