#pragma once

#include "engine/ClassInfo.h"

#include <memory>
#include <vector>

namespace wb {

class CrossFade;
struct Sprite;

// Day and evening over a background, for ever: each picture holds for holdSeconds, then every fade
// of `fades` cross-fades its sprite to the other time of day (the evening picture of the same index,
// or back to the day picture the sprite showed at start). The landscape and portrait pictures of one
// background turn together.
class TimeOfDayCycle : public Component {
    WB_COMPONENT(TimeOfDayCycle, Component)
public:
    static void Describe(ClassInfo<TimeOfDayCycle>& c);

    std::vector<Ref<CrossFade>> fades;
    std::vector<std::shared_ptr<Sprite>> eveningPictures; // one per fade
    float holdSeconds = 20;
    bool isEvening = false;

    // Fades to the other time of day now.
    void Turn();

    void Start() override;

private:
    std::vector<std::shared_ptr<Sprite>> dayPictures_;
};

} // namespace wb
