/*
 * Remembers the screen size and camera size of the last placement and compares them each frame, so
 * the object is moved only when one differs.
 */
#include "util/QvStickToBottom.h"

#include "engine/Camera.h"
#include "engine/Screen.h"

namespace wb {

void QvStickToBottom::Describe(ClassInfo<QvStickToBottom>& c) {
    WB_FIELD(c, targetCamera);
}

void QvStickToBottom::Start() {
    Stick();
}

const Camera* QvStickToBottom::CameraToUse() const {
    return targetCamera ? targetCamera.get() : Camera::main();
}

void QvStickToBottom::Update() {
    const Camera* camera = CameraToUse();
    if (camera == nullptr)
        return;
    // A perspective camera's orthographicSize does not affect its view, so a change there is
    // ignored.
    const bool sizeChanged = camera->orthographic && camera->orthographicSize != placedSize_;
    if (Screen::width() != placedWidth_ || Screen::height() != placedHeight_ || sizeChanged)
        Stick();
}

void QvStickToBottom::Stick() {
    const Camera* camera = CameraToUse();
    // Returning before the sizes are stored leaves them at -1, so Update places the object once a
    // camera exists.
    if (camera == nullptr)
        return;
    placedWidth_ = Screen::width();
    placedHeight_ = Screen::height();
    placedSize_ = camera->orthographicSize;
    const float bottom = camera->ScreenToWorldPoint(Vec3(0, 0, DEPTH)).y;
    const Vec3 p = transform().position();
    transform().SetPosition(Vec3(p.x, bottom, p.z));
}

} // namespace wb
