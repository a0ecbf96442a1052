#pragma once

#include "engine/ClassInfo.h"

namespace wb {

// A pop on request: from a given scale up past the object's own scale by `punchRatio`, then back.
class PunchToScale : public Component {
    WB_COMPONENT(PunchToScale, Component)
public:
    static void Describe(ClassInfo<PunchToScale>& c);

    float punchRatio = 1.25f;
    float punchTimeInSecond = 0.25f;
    float restoringTimeInSecond = 0.25f;
    Vec3 originalScale; // the object's scale when created

    // Starts the pop at `fromScale` (x and y) and ends on the object's own scale.
    void StartPunching(float fromScale);

    void Awake() override;

private:
    void Restore();
};

} // namespace wb
