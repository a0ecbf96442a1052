#pragma once

#include "engine/Arg.h"
#include "engine/Easing.h"
#include "engine/FieldCodec.h"
#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace wb {

class GameObject;

// What a tween does when it reaches its end: stop there, start again from the beginning, or run back
// to its start and forth again, for ever.
enum class TweenLoop { None, Loop, PingPong };

// The options of one tween. Designated initialisers must name them in the order they are declared
// here: `{.position = p, .time = 0.5f, .ease = Ease::OutElastic, .ignoreTimeScale = true,
// .onComplete = "OnDone"}`. Each operation of Tween says which values it reads.
struct TweenOptions {
    // --- Values -------------------------------------------------------------------------------
    std::optional<Vec3> position; // MoveTo: where to go; MoveFrom: where to come from
    std::optional<Vec3> amount;   // MoveBy: offset; ScaleBy: factors; RotateBy: degrees; punches: strength
    std::optional<Vec3> scale;    // ScaleTo
    std::optional<Vec3> rotation; // RotateTo, Euler degrees
    // One axis at a time, for every vector operation: alone they drive only their axes and leave the
    // others to whatever else moves them; given with the vector they override its axis.
    std::optional<float> x, y, z;
    std::optional<Color> color; // ColorTo
    std::optional<float> alpha; // FadeTo
    float from = 0, to = 0;     // ValueTo

    // --- Timing -------------------------------------------------------------------------------
    float time = 1;  // seconds
    float delay = 0; // seconds before the tween begins, on the same clock as the tween
    float speed = 0; // units (or degrees) per second; above 0 it sets the time from the distance
    Ease ease = Ease::OutExpo;
    TweenLoop loop = TweenLoop::None;
    bool isLocal = false;         // moves and rotations relative to the parent rather than the world
    bool ignoreTimeScale = false; // runs on the unscaled clock: goes on while the game is paused
    bool includeChildren = false; // ColorTo / FadeTo also tint the descendants

    // --- Callbacks by operation name --------------------------------------------------------------
    // Sent with SendMessage (receivers optional) to the given object, or to the tweened one when none
    // is given. onStart when the delay is over; onUpdate after every step (a ValueTo sends its value
    // instead of onUpdateArg); onComplete after the end value is in place, at the end of every cycle
    // of a looping tween.
    std::string onStart;
    GameObject* onStartTarget = nullptr;
    Arg onStartArg;
    std::string onUpdate;
    GameObject* onUpdateTarget = nullptr;
    Arg onUpdateArg;
    std::string onComplete;
    GameObject* onCompleteTarget = nullptr;
    Arg onCompleteArg;

    // --- Callbacks for C++ callers, run after the named ones ---------------------------------------
    std::function<void()> onStartFn;
    std::function<void(float)> onUpdateFn; // a ValueTo's value; else the eased share of the way
    std::function<void()> onCompleteFn;
};

// Tweens of game objects keyed by options. Every operation returns the new tween's id, or 0 when it
// was refused (no object, or a value it needs is missing; the error is logged).
//
// A tween runs whether its object is active or not, advancing once per frame after the Update steps
// and routines by the scaled frame time (the unscaled one with ignoreTimeScale); the delay counts on
// the same clock. It begins in the frame it is made, taking its start values then (after the delay
// for a delayed one), and moves from the next frame on, so a tween made at game time t ends at
// t + delay + time with its end value applied exactly, then runs its completion. A tween whose object
// is destroyed ends silently. When a tween begins, it replaces a running move, scale, rotation or
// colour tween of the same object on any of the same axes (that one ends without completion);
// value tweens run side by side.
class Tween {
public:
    using Id = uint64_t;

    // Position (world, or local with isLocal): to `position` / x / y / z; by `amount` / x / y / z;
    // from `position` / x / y / z back to where the object is when the tween begins.
    static Id MoveTo(GameObject* object, const TweenOptions& options);
    static Id MoveBy(GameObject* object, const TweenOptions& options);
    static Id MoveFrom(GameObject* object, const TweenOptions& options);

    // Local scale: to `scale` / x / y / z; ScaleBy multiplies it by `amount` / x / y / z.
    static Id ScaleTo(GameObject* object, const TweenOptions& options);
    static Id ScaleBy(GameObject* object, const TweenOptions& options);

    // Euler angles in degrees (world, or local with isLocal). RotateTo turns each axis the short
    // way round and ends exactly on the angles given; RotateBy adds `amount` / x / y / z.
    static Id RotateTo(GameObject* object, const TweenOptions& options);
    static Id RotateBy(GameObject* object, const TweenOptions& options);

    // Colour of every ColorTarget component of the object (and of its descendants with
    // includeChildren): to `color`, or only the alpha to `alpha`. An object with none still runs the
    // tween's time and callbacks.
    static Id ColorTo(GameObject* object, const TweenOptions& options);
    static Id FadeTo(GameObject* object, const TweenOptions& options);

    // A number from `from` to `to`, given to onUpdate / onUpdateFn at every step. The object owns the
    // tween (it ends with it) and receives the messages.
    static Id ValueTo(GameObject* owner, const TweenOptions& options);
    // A colour from `from` to `to`, each channel kept within 0 and 1, given to `onUpdate` at every step.
    static Id ValueTo(GameObject* owner, Color from, Color to, const TweenOptions& options,
                      std::function<void(Color)> onUpdate);

    // A shake that swings around the starting scale or position by up to `amount` / x / y / z and
    // dies away, ending exactly where it started. The ease option does not apply.
    static Id PunchScale(GameObject* object, const TweenOptions& options);
    static Id PunchPosition(GameObject* object, const TweenOptions& options);

    // Ends the tweens of the object (and its descendants' when asked) at once, without completion.
    static void Stop(GameObject* object, bool includeChildren = false);
    static void StopAll();
    // Tweens of the object not yet ended, those still in their delay included.
    static int Count(GameObject* object);
    static int Count();
    static bool IsRunning(Id id);
};

} // namespace wb

WB_ENUM_NAMES(wb::TweenLoop, {wb::TweenLoop::None, "None"}, {wb::TweenLoop::Loop, "Loop"},
              {wb::TweenLoop::PingPong, "PingPong"})
