/*
 * Reads animation clips from JSON and applies them to game objects. FromValue checks the
 * description and splits every animated property into curves of one number each, tied to a child
 * path by index; Load does this for named files and shares the result through a cache. At playback
 * the caller wraps the running time with WrapTime, and Apply finds the target objects, evaluates
 * each curve and writes the numbers to them. FireEvents takes the unwrapped times instead, because
 * it has to tell one cycle from the next. Keys must be in time order, which FromValue enforces and
 * Evaluate relies on.
 */
#include "engine/anim/AnimationClip.h"

#include "engine/ClassInfo.h"
#include "engine/ColorTarget.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Resources.h"
#include "engine/RunStatic.h"
#include "engine/Transform.h"
#include "engine/Value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace wb {

namespace {

using Property = AnimationClip::Property;

// A property name of the clip format and the numbers it drives.
struct PropertySpec {
    // Compared exactly, case included, unlike interpolation and wrap mode names.
    const char* name;
    // In the order a key lists its numbers. A shorter list drives the leading ones: [1, 2] for
    // localPosition sets x and y and leaves z alone.
    std::vector<Property> channels;
    // Picks how ReadKeyValue reads a key; Flag also makes every key hold its value.
    enum class Shape { Number, Vector, Color, Flag } shape;
    // The channels a single number drives, for vector properties that take one.
    std::vector<Property> fromNumber;
};

// Built on the first call and kept for good, so FromValue can hold pointers to its entries.
// "alpha" drives the same channel as "color.a".
const std::vector<PropertySpec>& Specs() {
    using S = PropertySpec::Shape;
    using P = Property;
    static const std::vector<PropertySpec> specs = {
        {"localPosition", {P::PositionX, P::PositionY, P::PositionZ}, S::Vector, {}},
        {"localPosition.x", {P::PositionX}, S::Number, {}},
        {"localPosition.y", {P::PositionY}, S::Number, {}},
        {"localPosition.z", {P::PositionZ}, S::Number, {}},
        {"localScale", {P::ScaleX, P::ScaleY, P::ScaleZ}, S::Vector, {P::ScaleX, P::ScaleY, P::ScaleZ}},
        {"localScale.x", {P::ScaleX}, S::Number, {}},
        {"localScale.y", {P::ScaleY}, S::Number, {}},
        {"localScale.z", {P::ScaleZ}, S::Number, {}},
        {"localEulerAngles", {P::RotationX, P::RotationY, P::RotationZ}, S::Vector, {P::RotationZ}},
        {"localEulerAngles.x", {P::RotationX}, S::Number, {}},
        {"localEulerAngles.y", {P::RotationY}, S::Number, {}},
        {"localEulerAngles.z", {P::RotationZ}, S::Number, {}},
        {"color", {P::ColorR, P::ColorG, P::ColorB, P::ColorA}, S::Color, {}},
        {"color.r", {P::ColorR}, S::Number, {}},
        {"color.g", {P::ColorG}, S::Number, {}},
        {"color.b", {P::ColorB}, S::Number, {}},
        {"color.a", {P::ColorA}, S::Number, {}},
        {"alpha", {P::ColorA}, S::Number, {}},
        {"active", {P::Active}, S::Flag, {}},
    };
    return specs;
}

bool NamesMatchIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for negative values, which a plain char
               // can have.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// How a key leads to the next one. With constant set, its value holds until the next key and the
// ease plays no part.
struct Interpolation {
    bool constant = false;
    Ease ease = Ease::Linear;
};

// Tests for "constant" first, as it is a flag here and not an ease. The result is written only on
// success, so a failure leaves the caller's default in place.
bool ReadInterpolation(const Value& v, Interpolation& out, std::string& error) {
    if (!v.isString())
        return (error = "expected an interpolation name, got " + v.Describe()), false;
    if (NamesMatchIgnoringCase(v.asString(), "constant"))
        return (out = {true, Ease::Linear}), true;
    Ease ease;
    if (!Easing::Parse(v.asString(), ease)) {
        return (error = "unknown interpolation \"" + v.asString() + "\" (Linear, Constant or an ease name)"),
               false;
    }
    out = {false, ease};
    return true;
}

// The numbers of one key's value, in the order of the channels they drive.
bool ReadKeyValue(const Value& v, const PropertySpec& property, std::vector<float>& out,
                  std::vector<Property>& channels, std::string& error) {
    using S = PropertySpec::Shape;
    // FromValue passes the same vector for every key, so the previous key's numbers must go.
    out.clear();
    switch (property.shape) {
    case S::Number:
        if (!v.isNumber())
            return (error = "expected a number, got " + v.Describe()), false;
        out.push_back(v.asFloat());
        channels = property.channels;
        return true;
    case S::Flag:
        if (v.isBool())
            out.push_back(v.asBool() ? 1.0f : 0.0f);
        else if (v.isNumber())
            out.push_back(v.asFloat() != 0 ? 1.0f : 0.0f);
        else
            return (error = "expected true or false, got " + v.Describe()), false;
        channels = property.channels;
        return true;
    case S::Vector:
        if (v.isNumber() && !property.fromNumber.empty()) {
            // One number is repeated for each channel listed: 2 for localScale gives 2, 2, 2,
            // while 90 for localEulerAngles turns z only. localPosition lists none, so a single
            // number there is refused below.
            out.assign(property.fromNumber.size(), v.asFloat());
            channels = property.fromNumber;
            return true;
        }
        if (!v.isArray() || v.items().size() < 2 || v.items().size() > 3) {
            return (error = std::string("expected a list of 2 or 3 numbers") +
                            (property.fromNumber.empty() ? "" : " or one number") + ", got " + v.Describe()),
                   false;
        }
        break;
    case S::Color:
        if (v.isString()) {
            Color c;
            const std::string& text = v.asString();
            if (!Color::FromHex(text.c_str(), c)) {
                return (error = "expected a colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + text + "\""),
                       false;
            }
            out = {c.r, c.g, c.b, c.a};
            if (text.size() <= 7)
                out.pop_back(); // no alpha written: the clip leaves it alone
            // Three numbers take the r, g and b channels; with alpha written, all four are taken.
            channels.assign(property.channels.begin(),
                            property.channels.begin() + static_cast<long>(out.size()));
            return true;
        }
        if (!v.isArray() || v.items().size() < 3 || v.items().size() > 4) {
            return (error = "expected a colour: 3 or 4 channels from 0 to 1 or \"#rrggbb(aa)\", got " +
                            v.Describe()),
                   false;
        }
        break;
    }
    // Lists for vectors and colours both end up here. Their sizes were checked above, so there are
    // never more numbers than channels to assign.
    for (const Value& item : v.items()) {
        if (!item.isNumber())
            return (error = "expected numbers in the list, got " + item.Describe()), false;
        out.push_back(item.asFloat());
    }
    channels.assign(property.channels.begin(), property.channels.begin() + static_cast<long>(out.size()));
    return true;
}

// Null, lists and objects become an empty argument.
Arg ArgOf(const Value& v) {
    switch (v.type()) {
    case Value::Type::Bool:
        return v.asBool();
    case Value::Type::Int:
        return static_cast<int>(v.asInt());
    case Value::Type::Float:
        return v.asFloat();
    case Value::Type::String:
        return v.asString();
    default:
        return {};
    }
}

// Writes to every live component on the object that has a colour, not just the first. The current
// colour is read back each time so that the other three channels keep their values.
void SetColorChannel(GameObject& target, Property p, float value) {
    for (const auto& component : target.components()) {
        if (component->isPendingDestroy())
            continue;
        auto* colored = dynamic_cast<ColorTarget*>(component.get());
        if (colored == nullptr)
            continue;
        Color c = colored->GetColor();
        switch (p) {
        case Property::ColorR:
            c.r = value;
            break;
        case Property::ColorG:
            c.g = value;
            break;
        case Property::ColorB:
            c.b = value;
            break;
        // ApplyValue passes only the four colour channels, so this is alpha.
        default:
            c.a = value;
            break;
        }
        colored->SetColor(c);
    }
}

void ApplyValue(GameObject& target, Property p, float value) {
    Transform& t = target.transform();
    switch (p) {
    case Property::PositionX:
    case Property::PositionY:
    case Property::PositionZ: {
        // Curves arrive one number at a time, so the present vector is read, changed in one axis
        // and written back. An axis without a curve keeps its value.
        Vec3 v = t.localPosition();
        (p == Property::PositionX ? v.x : p == Property::PositionY ? v.y : v.z) = value;
        t.SetLocalPosition(v);
        break;
    }
    case Property::ScaleX:
    case Property::ScaleY:
    case Property::ScaleZ: {
        Vec3 v = t.localScale();
        (p == Property::ScaleX ? v.x : p == Property::ScaleY ? v.y : v.z) = value;
        t.SetLocalScale(v);
        break;
    }
    case Property::RotationX:
    case Property::RotationY:
    case Property::RotationZ: {
        Vec3 v = t.localEulerAngles();
        (p == Property::RotationX ? v.x : p == Property::RotationY ? v.y : v.z) = value;
        t.SetLocalEulerAngles(v);
        break;
    }
    case Property::ColorR:
    case Property::ColorG:
    case Property::ColorB:
    case Property::ColorA:
        SetColorChannel(target, p, value);
        break;
    case Property::Active: {
        const bool active = value >= 0.5f;
        // Poses are applied every frame; SetActive is called only when the state really changes.
        if (target.activeSelf() != active)
            target.SetActive(active);
        break;
    }
    }
}

// Clips by the name they were asked for, so objects that name the same clip share one copy.
RunStatic<std::map<std::string, std::shared_ptr<const AnimationClip>>> loadedClips;

} // namespace

// Outside the keys the curve holds its first or last value, and without keys it is 0.
float AnimationClip::Curve::Evaluate(float time) const {
    if (keys.empty())
        return 0;
    if (time <= keys.front().time)
        return keys.front().value;
    if (time >= keys.back().time)
        return keys.back().value;
    // Finds the first key later than the time. The checks above guarantee one key on either side.
    // When two keys share a time, the later one in the list is taken as the start: with keys at 0,
    // 1, 1 and 2, time 1 gives the second key at 1, which lets a clip jump.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& a = *(next - 1);
    const Key& b = *next;
    if (a.constant)
        return a.value;
    const float span = b.time - a.time;
    if (span <= 0)
        return b.value;
    // The earlier key's ease shapes the whole stretch. Between value 0 at time 0 and value 10 at
    // time 2, time 0.5 is a quarter of the way, or 2.5 when linear.
    return Easing::Interpolate(a.ease, a.value, b.value, (time - a.time) / span);
}

// Maps a running time into 0 to length; a clip without length gives 0, which also keeps fmod from
// dividing by zero.
float AnimationClip::WrapTime(float time, WrapMode mode) const {
    if (length <= 0)
        return 0;
    switch (mode) {
    case WrapMode::Loop: {
        // fmod keeps the sign of the time, so backward playback needs the correction: with length
        // 2, -0.5 becomes 1.5. A time of exactly 2 gives 0, the start of the next cycle.
        float t = std::fmod(time, length);
        return t < 0 ? t + length : t;
    }
    case WrapMode::PingPong: {
        // A full cycle is there and back. With length 2, time 3 lies past the turn and gives 4 - 3
        // = 1; time -0.5 first becomes 3.5 and then 0.5.
        float t = std::fmod(time, 2 * length);
        if (t < 0)
            t += 2 * length;
        return t > length ? 2 * length - t : t;
    }
    // Both hold at the ends here. The difference lies in Animation, which switches a "once" state
    // off when it gets there.
    case WrapMode::Once:
    case WrapMode::ClampForever:
        break;
    }
    return Mathf::Clamp(time, 0.0f, length);
}

// Expects a time already wrapped. The binding belongs to the caller and remembers the objects
// found, one for each path and in the same order, so children are not searched for by name every
// frame.
void AnimationClip::Apply(GameObject& root, float clipTime, Binding& binding) const {
    // A new binding, another root or another number of paths starts the search afresh and allows
    // one new warning.
    if (binding.root.get() != &root || binding.targets.size() != paths_.size()) {
        binding.root = &root;
        binding.targets.assign(paths_.size(), Ref<GameObject>());
        binding.reportedMissing = false;
    }
    for (size_t i = 0; i < paths_.size(); ++i) {
        // Only paths without an object are looked up, so a child that is added later gets picked
        // up by a later call.
        if (binding.targets[i])
            continue;
        if (paths_[i].empty()) {
            binding.targets[i] = &root;
        } else if (Transform* t = root.transform().Find(paths_[i])) {
            binding.targets[i] = t->gameObject();
        } else if (!binding.reportedMissing) {
            // Once per binding: a clip shared by many objects would otherwise repeat it every frame.
            binding.reportedMissing = true;
            Debug::LogWarning("AnimationClip \"", name, "\": \"", root.path(), "\" has no child \"",
                              paths_[i], "\"; its curves are skipped");
        }
    }
    for (const Curve& curve : curves_) {
        // Curves run in file order, so a later curve overrides an earlier one for the same number.
        if (GameObject* target = binding.targets[static_cast<size_t>(curve.pathIndex)].get()) {
            ApplyValue(*target, curve.property, curve.Evaluate(clipTime));
        }
    }
}

// For a single pose: the binding lasts for this call only, so every call searches for the children
// again. No events fire.
void AnimationClip::SampleAnimation(GameObject& root, float time) const {
    Binding binding;
    Apply(root, WrapTime(time), binding);
}

void AnimationClip::FireEvents(GameObject& target, float from, float to, bool includeFrom,
                               WrapMode mode) const {
    if (events_.empty())
        return;
    const float lo = std::min(from, to), hi = std::max(from, to);
    // The start of the step is left out unless includeFrom is set, and the end is included. Going
    // forward from 0 to 0.1 and then to 0.2, an event at 0.1 fires in the first step and not again
    // in the second.
    auto passes = [&](float t) { return (t > lo || (includeFrom && t == lo)) && t <= hi; };
    // Collected first (a receiver may change this clip's playback), then sent cycle by cycle: the
    // end of one loop comes before the start of the next even though both fall on the same time.
    struct Due {
        float time;
        float cycle;
        const Event* event;
    };
    // Holds pointers into this clip's events, so the clip must outlive the sending; StepAnimation
    // keeps a shared pointer for that.
    std::vector<Due> due;
    for (const Event& e : events_) {
        // Without repetition, or without a length to repeat by, an event has just its one time.
        if (mode == WrapMode::Once || mode == WrapMode::ClampForever || length <= 0) {
            if (passes(e.time))
                due.push_back({e.time, 0, &e});
            continue;
        }
        // In repeating modes an event recurs every cycle (twice in ping-pong, once each way).
        const float cycle = mode == WrapMode::PingPong ? 2 * length : length;
        // Its times on the way there and on the way back. With length 2, an event at 0.5 is met at
        // 0.5 and 3.5, then a cycle of 4 later at 4.5 and 7.5.
        const float firsts[2] = {e.time, 2 * length - e.time};
        // At either end of the clip, the way there and the way back meet at one moment, so the
        // event counts once per cycle.
        const int count = mode == WrapMode::PingPong && e.time > 0 && e.time < length ? 2 : 1;
        for (int f = 0; f < count; ++f) {
            const float base = firsts[f];
            // Skips straight to the first cycle that can matter. Looping with length 2, an event
            // at 0.5 and a step from 4.2 give ceil(3.7 / 2) = 2, so the first time tried is 4.5.
            // Cycles before 0 do not count.
            float k = std::max(0.0f, std::ceil((lo - base) / cycle));
            // Caps the work when a long step covers a tiny clip: at most 64 cycles are tried per
            // event time in one call.
            for (int guard = 0; guard < 64; ++guard, k += 1) {
                const float t = base + k * cycle;
                if (t > hi)
                    break;
                if (passes(t))
                    due.push_back({t, k, &e});
            }
        }
    }
    // In a loop of length 1, events at 0 and at 1 both fall on time 1; the one at 1 has cycle 0
    // and the one at 0 has cycle 1, so the end goes first. Full ties keep the order of the event
    // list.
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        return a.time != b.time ? a.time < b.time : a.cycle < b.cycle;
    });
    for (const Due& d : due)
        target.SendMessage(d.event->function, d.event->arg);
}

// Case does not matter, and out is left alone when the name is unknown.
bool AnimationClip::ParseWrapMode(const std::string& text, WrapMode& out) {
    for (const auto& [value, known] : EnumNames<WrapMode>::Table()) {
        if (NamesMatchIgnoringCase(text, known))
            return (out = value), true;
    }
    return false;
}

// Stops at the first problem and returns null with an error that says where it is, such as
// "curves[1].keys[0]: ...". The name given is used when the description has none.
std::shared_ptr<const AnimationClip> AnimationClip::FromValue(const Value& d, const std::string& fallbackName,
                                                              std::string& error) {
    if (!d.isObject())
        return (error = "a clip is an object, got " + d.Describe()), nullptr;
    if (!d.OnlyMembers({"name", "length", "wrap", "curves", "events"}, error))
        return nullptr;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = fallbackName;
    if (const Value* n = d.Find("name")) {
        if (!n->isString() || n->asString().empty())
            return (error = "name: expected a text"), nullptr;
        clip->name = n->asString();
    }
    if (const Value* w = d.Find("wrap")) {
        if (!w->isString() || !ParseWrapMode(w->asString(), clip->wrapMode)) {
            return (error = "wrap: expected once, loop, pingPong or clampForever, got " + w->Describe()),
                   nullptr;
        }
    }
    // Collects the latest key or event time, which becomes the length when none is written.
    float lastTime = 0;
    const Value* curves = d.Find("curves");
    if (curves != nullptr && !curves->isArray())
        return (error = "curves: expected a list"), nullptr;
    for (size_t ci = 0; curves != nullptr && ci < curves->items().size(); ++ci) {
        const Value& c = curves->items()[ci];
        const std::string at = "curves[" + std::to_string(ci) + "]";
        if (!c.isObject())
            return (error = at + ": expected an object, got " + c.Describe()), nullptr;
        if (!c.OnlyMembers({"path", "property", "ease", "keys"}, error))
            return (error = at + ": " + error), nullptr;
        std::string path;
        if (const Value* p = c.Find("path")) {
            if (!p->isString())
                return (error = at + ".path: expected a text"), nullptr;
            path = p->asString();
            // "." and a missing path both mean the animated object itself, stored as an empty
            // path, which Apply binds to the root.
            if (path == ".")
                path.clear();
        }
        const Value* prop = c.Find("property");
        if (prop == nullptr || !prop->isString())
            return (error = at + ".property: expected a property name"), nullptr;
        const PropertySpec* property = nullptr;
        for (const PropertySpec& s : Specs()) {
            if (prop->asString() == s.name)
                property = &s;
        }
        if (property == nullptr) {
            std::string names;
            for (const PropertySpec& s : Specs())
                names += (names.empty() ? "" : ", ") + std::string(s.name);
            return (error = at + ".property: unknown property \"" + prop->asString() + "\" (" + names + ")"),
                   nullptr;
        }
        // Linear unless the curve has an "ease"; a key's own ease goes before both.
        Interpolation defaultInterp;
        if (const Value* e = c.Find("ease")) {
            if (!ReadInterpolation(*e, defaultInterp, error))
                return (error = at + ".ease: " + error), nullptr;
        }
        const Value* keys = c.Find("keys");
        if (keys == nullptr || !keys->isArray() || keys->items().empty()) {
            return (error = at + ".keys: expected a list of keys"), nullptr;
        }
        // Curves for the same child share one entry, so Apply searches once for each child and not
        // once for each curve.
        int pathIndex = -1;
        for (size_t i = 0; i < clip->paths_.size(); ++i) {
            if (clip->paths_[i] == path)
                pathIndex = static_cast<int>(i);
        }
        if (pathIndex < 0) {
            pathIndex = static_cast<int>(clip->paths_.size());
            clip->paths_.push_back(path);
        }
        // One curve for each number the property drives. They all receive the same key times, with
        // one number each.
        std::vector<Curve> channels;
        std::vector<Property> keyChannels;
        std::vector<float> numbers;
        for (size_t ki = 0; ki < keys->items().size(); ++ki) {
            const Value& k = keys->items()[ki];
            const std::string kat = at + ".keys[" + std::to_string(ki) + "]";
            const Value* time = nullptr;
            const Value* value = nullptr;
            const Value* interp = nullptr;
            // The short form: [0.5, 3, "constant"] reads as time, value and ease.
            if (k.isArray() && (k.items().size() == 2 || k.items().size() == 3)) {
                time = &k.items()[0];
                value = &k.items()[1];
                if (k.items().size() == 3)
                    interp = &k.items()[2];
            } else if (k.isObject()) {
                if (!k.OnlyMembers({"time", "value", "ease"}, error))
                    return (error = kat + ": " + error), nullptr;
                time = k.Find("time");
                value = k.Find("value");
                interp = k.Find("ease");
            } else {
                return (error = kat + ": expected [time, value(, ease)] or {\"time\", \"value\"}"), nullptr;
            }
            // A key written as an object may lack its time, which is caught here too.
            if (time == nullptr || !time->isNumber() || time->asFloat() < 0) {
                return (error = kat + ": expected a time of 0 or more"), nullptr;
            }
            if (value == nullptr)
                return (error = kat + ": has no value"), nullptr;
            Key key;
            key.time = time->asFloat();
            Interpolation in = defaultInterp;
            if (interp != nullptr && !ReadInterpolation(*interp, in, error))
                return (error = kat + ": " + error), nullptr;
            // An on/off value must not blend, so its keys hold until the next one whatever ease is
            // written.
            key.constant = in.constant || property->shape == PropertySpec::Shape::Flag;
            key.ease = in.ease;
            std::vector<Property> these;
            if (!ReadKeyValue(*value, *property, numbers, these, error))
                return (error = kat + ": " + error), nullptr;
            // The first key decides which channels the property drives, and the later keys must
            // match it. If a localScale curve starts with the single number 2, which drives x, y
            // and z, a later [1, 2, 3] fits but [1, 2] is refused.
            if (ki == 0) {
                keyChannels = these;
                for (Property p : these)
                    channels.push_back({pathIndex, p, {}});
            } else if (these != keyChannels) {
                return (error = kat + ": has a different number of values than the first key"), nullptr;
            }
            // Looking at the first channel is enough, since all have the same times. Equal times
            // are allowed and make the value jump.
            if (!channels.front().keys.empty() && key.time < channels.front().keys.back().time) {
                return (error = kat + ": keys must be in time order"), nullptr;
            }
            for (size_t i = 0; i < channels.size(); ++i) {
                key.value = numbers[i];
                channels[i].keys.push_back(key);
            }
            lastTime = std::max(lastTime, key.time);
        }
        for (Curve& ch : channels)
            clip->curves_.push_back(std::move(ch));
    }
    if (const Value* events = d.Find("events")) {
        if (!events->isArray())
            return (error = "events: expected a list"), nullptr;
        for (size_t ei = 0; ei < events->items().size(); ++ei) {
            const Value& e = events->items()[ei];
            const std::string at = "events[" + std::to_string(ei) + "]";
            if (!e.isObject())
                return (error = at + ": expected an object"), nullptr;
            if (!e.OnlyMembers({"time", "function", "arg"}, error))
                return (error = at + ": " + error), nullptr;
            const Value* time = e.Find("time");
            const Value* function = e.Find("function");
            if (time == nullptr || !time->isNumber() || time->asFloat() < 0) {
                return (error = at + ".time: expected a time of 0 or more"), nullptr;
            }
            if (function == nullptr || !function->isString() || function->asString().empty()) {
                return (error = at + ".function: expected an operation name"), nullptr;
            }
            Event ev;
            ev.time = time->asFloat();
            ev.function = function->asString();
            // Without an "arg" the event keeps its default, empty argument.
            if (const Value* arg = e.Find("arg"))
                ev.arg = ArgOf(*arg);
            lastTime = std::max(lastTime, ev.time);
            clip->events_.push_back(std::move(ev));
        }
        // Events may be written in any order, unlike keys. The stable sort keeps those at the same
        // time in file order.
        std::stable_sort(clip->events_.begin(), clip->events_.end(),
                         [](const Event& a, const Event& b) { return a.time < b.time; });
    }
    // A written length replaces this one. With the last key at 1.5, a length of 2 holds the final
    // values for another half second, and a length of 1 cuts the clip short.
    clip->length = lastTime;
    if (const Value* len = d.Find("length")) {
        if (!len->isNumber() || len->asFloat() < 0)
            return (error = "length: expected a number of 0 or more"), nullptr;
        clip->length = len->asFloat();
    }
    return clip;
}

// The clip is built anew on every call and does not enter the cache that Load uses.
std::shared_ptr<const AnimationClip> AnimationClip::FromJson(const std::string& json, const std::string& name,
                                                             std::string& error) {
    Value v;
    if (!Value::Parse(json, v, error))
        return nullptr;
    return FromValue(v, name, error);
}

// The cache goes by the name asked for, even if the file gives the clip another one. Failures are
// not stored, so a later call tries the file again.
std::shared_ptr<const AnimationClip> AnimationClip::Load(const std::string& name, std::string& error) {
    auto& cache = loadedClips.get();
    if (auto it = cache.find(name); it != cache.end())
        return it->second;
    const auto file = Engine::Current().resources().Locate("anim/" + name + ".json");
    if (!file)
        return (error = "no animation clip \"" + name + "\" (anim/" + name + ".json)"), nullptr;
    Value v;
    if (!Value::ParseFile(file->string(), v, error))
        return nullptr;
    auto clip = FromValue(v, name, error);
    // ParseFile puts the file name into its own errors; FromValue does not know the file, so it is
    // added here.
    if (!clip)
        return (error = file->string() + ": " + error), nullptr;
    cache[name] = clip;
    return clip;
}

// Accepts null for no clip, a text to load by name or an object that describes the clip in place.
bool FieldCodec<std::shared_ptr<const AnimationClip>>::Read(const Value& v,
                                                            std::shared_ptr<const AnimationClip>& out,
                                                            LoadContext&, std::string& error) {
    if (v.isNull())
        return (out = nullptr), true;
    if (v.isString()) {
        out = AnimationClip::Load(v.asString(), error);
        return out != nullptr;
    }
    if (v.isObject()) {
        // There is no file name to fall back on here, and Animation finds its clips by name.
        if (v.Find("name") == nullptr)
            return (error = "an inline clip needs a \"name\""), false;
        out = AnimationClip::FromValue(v, "", error);
        return out != nullptr;
    }
    return (error = "expected a clip name or a clip, got " + v.Describe()), false;
}

// Writes just the name, the same form Read takes for a clip in a file; no clip becomes null.
Value FieldCodec<std::shared_ptr<const AnimationClip>>::Write(
    const std::shared_ptr<const AnimationClip>& clip) {
    return clip ? Value(clip->name) : Value();
}

} // namespace wb
