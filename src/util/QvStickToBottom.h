#pragma once

#include "engine/ClassInfo.h"

namespace wb {

class Camera;

// Keeps its object on the bottom edge of the screen (a banner slot): its world y follows the screen's
// bottom through the camera, its x and z stay. Placed again whenever the screen's size or the
// camera's size changes.
class QvStickToBottom : public Component {
    WB_COMPONENT(QvStickToBottom, Component)
public:
    static void Describe(ClassInfo<QvStickToBottom>& c);

    // How far from the camera the screen's edge is mapped, for cameras with perspective.
    static constexpr float DEPTH = 20;

    Ref<Camera> targetCamera; // else the main camera

    void Start() override;
    void Update() override;

private:
    const Camera* CameraToUse() const;
    void Stick();
    int placedWidth_ = -1, placedHeight_ = -1;
    float placedSize_ = -1;
};

} // namespace wb
