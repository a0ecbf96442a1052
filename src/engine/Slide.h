#pragma once

#include "engine/FieldCodec.h"
#include "engine/Math.h"

#include <cstdint>
#include <functional>

namespace wb {

class GameObject;

// The curves of a slide: steady, speeding up (quadratic), slowing down (quadratic).
enum class SlideEase { Linear, In, Out };

// Small slides of one or two numbers, timed in milliseconds of real time: they run at the same pace
// whatever the time scale, and a long frame does not stretch them. The start values are taken when
// the slide is made; from the next frame on each frame moves them toward the end, which is set
// exactly when the time is up, and then `onDone` runs. Slides of one object run side by side; each
// returns an id, 0 when it was refused (no object; the error is logged). A slide whose object is
// destroyed ends silently.
class Slide {
public:
    using Id = uint64_t;
    using Done = std::function<void()>;

    // The general form, for anything with a float to drive (a RectTransform's anchored x): reads the
    // start through `get` now and writes each step through `set`. The owner bounds the slide's life
    // and names it for Cancel; pass the object that `set` writes to.
    static Id Value(GameObject* owner, const std::function<float()>& get, std::function<void(float)> set,
                    float to, float milliseconds, SlideEase ease = SlideEase::Linear, Done onDone = {});

    // The object's local position x or y, or both (z kept).
    static Id MoveX(GameObject* object, float to, float milliseconds, SlideEase ease = SlideEase::Linear,
                    Done onDone = {});
    static Id MoveY(GameObject* object, float to, float milliseconds, SlideEase ease = SlideEase::Linear,
                    Done onDone = {});
    static Id MoveTo(GameObject* object, Vec2 to, float milliseconds, SlideEase ease = SlideEase::Linear,
                     Done onDone = {});
    // The object's local scale x and y (z kept).
    static Id ScaleTo(GameObject* object, Vec2 to, float milliseconds, SlideEase ease = SlideEase::Linear,
                      Done onDone = {});

    // Ends every slide of the object where it is, without running `onDone`.
    static void Cancel(GameObject* object);
    static int Count(GameObject* object);
    static bool IsRunning(Id id);

    // The share of the way a curve has covered at t, for t from 0 to 1.
    static float Evaluate(SlideEase ease, float t);
};

} // namespace wb

WB_ENUM_NAMES(wb::SlideEase, {wb::SlideEase::Linear, "Linear"}, {wb::SlideEase::In, "In"},
              {wb::SlideEase::Out, "Out"})
