#pragma once

#include "engine/Arg.h"
#include "engine/Easing.h"
#include "engine/FieldCodec.h"
#include "engine/Object.h"

#include <memory>
#include <string>
#include <vector>

namespace wb {

class GameObject;

// What a clip does once its time runs past its length.
enum class WrapMode {
    Once,        // stops at the end; the pose stays on the last frame
    Loop,        // starts over from the beginning
    PingPong,    // runs back to the beginning, then forward again
    ClampForever // holds the last frame and keeps playing
};

// A keyframed animation of one object and its children, loaded from assets/anim/<name>.json or
// written inline where a component names its clips. Each curve drives one number of one object:
//
//   { "name": "LetterSelect", "wrap": "once", "length": 0.3,
//     "curves": [
//       { "path": "", "property": "localScale", "ease": "OutBack",
//         "keys": [[0, [1, 1, 1]], [0.15, [1.2, 1.2, 1]], {"time": 0.3, "value": [1, 1, 1]}] },
//       { "path": "Face", "property": "alpha", "keys": [[0, 1, "Constant"], [0.3, 0.5]] },
//       { "path": "Glow", "property": "active", "keys": [[0, false], [0.1, true]] } ],
//     "events": [ { "time": 0.3, "function": "OnSelected", "arg": 1 } ] }
//
// "path" names a descendant of the animated object ("A/B"; "" is the object itself). Properties:
// "localPosition", "localScale", "localEulerAngles" (a list, or one number: all three axes of a
// scale, z of a rotation) or one axis of them ("localPosition.y"); "color" (a list of 3 or 4 channels
// or "#rrggbb(aa)"; 3 channels leave alpha alone), "color.r" ... "color.a", "alpha"; "active".
// A key is [time, value] or [time, value, interpolation], or an object with "time", "value" and
// "ease". A key's interpolation shapes the way from it to the next key: "Linear" (the default, or
// the curve's "ease"), "Constant" (holds until the next key) or an ease name ("OutBack",
// "easeInOutSine"). "active" always holds. "length" defaults to the last key's time; "wrap" is "once"
// (default), "loop", "pingPong" or "clampForever". Events send their function (with the optional arg)
// to the animated object when playback passes their time.
class AnimationClip {
public:
    enum class Property : uint8_t {
        PositionX,
        PositionY,
        PositionZ,
        ScaleX,
        ScaleY,
        ScaleZ,
        RotationX,
        RotationY,
        RotationZ,
        ColorR,
        ColorG,
        ColorB,
        ColorA,
        Active
    };

    struct Key {
        float time = 0;
        float value = 0;
        bool constant = false;
        Ease ease = Ease::Linear;
    };

    // One number of one object over time.
    struct Curve {
        int pathIndex = 0; // into paths()
        Property property = Property::PositionX;
        std::vector<Key> keys; // by time

        float Evaluate(float time) const;
    };

    struct Event {
        float time = 0;
        std::string function;
        Arg arg;
    };

    std::string name;
    float length = 0;
    WrapMode wrapMode = WrapMode::Once;

    const std::vector<std::string>& paths() const { return paths_; }
    const std::vector<Curve>& curves() const { return curves_; }
    const std::vector<Event>& events() const { return events_; }

    // The objects a clip drives under one animated object, found once and kept while they live.
    struct Binding {
        Ref<GameObject> root;
        std::vector<Ref<GameObject>> targets; // one per path
        bool reportedMissing = false;
    };

    // Playback time mapped into the clip by its wrap mode (or another one).
    float WrapTime(float time) const { return WrapTime(time, wrapMode); }
    float WrapTime(float time, WrapMode mode) const;
    // Poses the object (and the children the curves name) at a playback time.
    void SampleAnimation(GameObject& root, float time) const;
    // Poses at a time already inside the clip (see WrapTime), through a binding kept by the caller.
    // Properties the clip has no curve for are left as they are; children it names that are
    // missing are skipped with one warning per binding.
    void Apply(GameObject& root, float clipTime, Binding& binding) const;
    // Sends the events that playback passes between two playback times (before wrapping by the
    // mode) to the object; `includeFrom` also takes events exactly at `from` (a play's first frame).
    void FireEvents(GameObject& target, float from, float to, bool includeFrom, WrapMode mode) const;

    // Builds a clip from its description; the name is used when the description has none. Null with
    // an error naming the JSON path of the fault.
    static std::shared_ptr<const AnimationClip> FromValue(const Value& description, const std::string& name,
                                                          std::string& error);
    static std::shared_ptr<const AnimationClip> FromJson(const std::string& json, const std::string& name,
                                                         std::string& error);
    // The clip in assets/anim/<name>.json, read once per run. Null with the file and the fault in
    // `error` when it is missing or broken.
    static std::shared_ptr<const AnimationClip> Load(const std::string& name, std::string& error);

    // Reads a "wrap" name ("once", "loop", "pingPong", "clampForever", any letter case).
    static bool ParseWrapMode(const std::string& text, WrapMode& out);

private:
    std::vector<std::string> paths_;
    std::vector<Curve> curves_;
    std::vector<Event> events_;
};

// A clip field names a clip file ("LetterSelect") or holds the clip itself (an object with a "name").
template <> struct FieldCodec<std::shared_ptr<const AnimationClip>> {
    static bool Read(const Value& v, std::shared_ptr<const AnimationClip>& out, LoadContext&,
                     std::string& error);
    static Value Write(const std::shared_ptr<const AnimationClip>& clip);
};

} // namespace wb

WB_ENUM_NAMES(wb::WrapMode, {wb::WrapMode::Once, "once"}, {wb::WrapMode::Loop, "loop"},
              {wb::WrapMode::PingPong, "pingPong"}, {wb::WrapMode::ClampForever, "clampForever"})
