/*
 * Animates position, scale, rotation, colours and plain values of game objects over time. The
 * Tween functions check their options and put an Entry on the TweenRunner, whose PostUpdate counts
 * down the delay, reads the start values in Begin, and then moves the entry along with Advance and
 * Apply. Callbacks can add or stop tweens in the middle of that pass, so stopping only sets a
 * flag, and flagged entries are erased once the pass is over. Objects are held through Ref and
 * looked up again at each step, because a target may be destroyed while its tween waits or runs.
 */
#include "engine/Tween.h"

#include "engine/ColorTarget.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace wb {

namespace {

// A looping tween far shorter than a frame catches up this many cycles per frame at most.
constexpr int MAX_CYCLES_PER_STEP = 64;

// Color tints the ColorTarget components of the object, while ColorValue only hands a colour to a
// callback and writes nothing to the object.
enum class Property { Position, Scale, Rotation, Color, Value, ColorValue };
enum class Mode { To, By, From, Punch };

// Each bit is 1 << axis for axis index 0, 1 or 2, the numbering Pick and Put use. The loops that
// test e.axes rely on this match.
constexpr uint8_t AXIS_X = 1, AXIS_Y = 2, AXIS_Z = 4, ALL_AXES = 7;

// Each tinted component keeps its own start colour, so parts that begin with different colours
// each follow their own path. In a fade they also keep their own red, green and blue.
struct TintedPart {
    Ref<Component> component;
    Color from, to;
};

// The state of one tween. Creation fills in the target, mode and options; from, to, end, parts and
// duration mean nothing until Begin has run.
struct Entry {
    Tween::Id id = 0;
    Ref<GameObject> target;
    Property property = Property::Value;
    Mode mode = Mode::To;
    TweenOptions options;
    std::function<void(Color)> colorUpdate;
    // Set when the options name a receiver other than the tweened object.
    std::optional<Ref<GameObject>> startTarget, updateTarget, completeTarget;

    int createdFrame = 0;
    double delayLeft = 0;
    // Time within the current leg, not since the start: Advance subtracts the duration whenever a
    // leg ends.
    double elapsed = 0;
    float duration = 0;
    bool begun = false;
    // Set once and never cleared. The entry stays in the list, skipped, until PostUpdate erases
    // it.
    bool ended = false;
    bool backward = false; // the return leg of a ping-pong

    // The axes a vector tween may write, as AXIS bits; stays 0 for colour and value tweens.
    uint8_t axes = 0;
    Vec3 from, to, end; // `end` is what the tween settles on; `to` the far end of its path
    std::vector<TintedPart> parts;
    Color fromColor, toColor;
};

float Pick(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
// The conditional yields a reference to the chosen member, so the assignment changes v itself.
void Put(Vec3& v, int axis, float value) {
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
}

// Lands exactly on either end when the curve does, so an end value is never off by a rounding.
float Mix(float a, float b, float f) {
    if (f == 0)
        return a;
    if (f == 1)
        return b;
    // An f outside 0 to 1 runs past the ends: from 2 to 6 with f = 1.25 gives 7. Vectors keep that
    // overshoot; MixColor clamps it away.
    return a + (b - a) * f;
}

Color ClampColor(Color c) {
    return {Mathf::Clamp01(c.r), Mathf::Clamp01(c.g), Mathf::Clamp01(c.b), Mathf::Clamp01(c.a)};
}

Color MixColor(Color a, Color b, float f) {
    return ClampColor({Mix(a.r, b.r, f), Mix(a.g, b.g, f), Mix(a.b, b.b, f), Mix(a.a, b.a, f)});
}

// Straight-line distance over the four channels, used to turn a speed into a duration. Opaque
// black to opaque white is the square root of 3, so about 1.73 seconds at speed 1.
float ColorDistance(Color a, Color b) {
    const float dr = b.r - a.r, dg = b.g - a.g, db = b.b - a.b, da = b.a - a.a;
    return std::sqrt(dr * dr + dg * dg + db * db + da * da);
}

// The shortest signed turn from one angle to another, in degrees.
float DeltaAngle(float from, float to) {
    // fmod keeps the sign of the difference, so d lies between -360 and 360 and one correction is
    // enough. From 350 to 10 gives -340, then +20; from 10 to 350 gives 340, then -20. A half turn
    // keeps its sign.
    float d = std::fmod(to - from, 360.0f);
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

// Owns the entries and steps them in creation order. They are held by pointer so that an Entry
// reference in use stays valid when a callback adds a tween and the vector reallocates.
class TweenRunner : public EngineSystem {
public:
    Tween::Id Add(std::unique_ptr<Entry> entry) {
        // Ids start at 1, which leaves 0 free to mean a refused tween.
        entry->id = nextId_++;
        entry->createdFrame = Engine::Current().clock().frameCount;
        entry->delayLeft = std::max(0.0f, entry->options.delay);
        const Tween::Id id = entry->id;
        entries_.push_back(std::move(entry));
        return id;
    }

    // Ended entries keep this true until the next PostUpdate erases them.
    bool needsFrames() const override { return !entries_.empty(); }

    void PostUpdate() override {
        const Clock& clock = Engine::Current().clock();
        // Entries made by callbacks during this pass join at the end and wait for the next frame.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            Entry* e = entries_[i].get();
            if (e->ended)
                continue;
            // The target was destroyed: the tween ends without any callback.
            if (!e->target) {
                e->ended = true;
                continue;
            }
            // In the frame a tween was made dt stays 0, so an undelayed one begins and applies its
            // start, but does not move yet.
            double dt = 0;
            if (clock.frameCount > e->createdFrame) {
                dt = e->options.ignoreTimeScale ? clock.unscaledDeltaTime : clock.frameDeltaTime;
            }
            if (!e->begun) {
                e->delayLeft -= dt;
                if (e->delayLeft > TWEEN_TIME_TOLERANCE)
                    continue;
                // Time beyond the delay counts towards the tween. With 0.02 left and a frame of
                // 0.03, the tween begins with 0.01 already elapsed, so its end does not slip by
                // part of a frame. A remainder within the tolerance gives 0 here.
                dt = std::max(0.0, -e->delayLeft);
                e->delayLeft = 0;
                Begin(*e);
                // A start callback may have stopped the tween.
                if (e->ended)
                    continue;
            }
            e->elapsed += dt;
            Advance(*e);
        }
        // The only place entries are removed. Erasing earlier would shift the indices of the pass
        // and free an entry whose callback is still running.
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->ended; });
    }

    // Also ends tweens still in their delay. It only marks them, so a callback may call it, even
    // for its own tween.
    void Stop(GameObject* object, bool includeChildren) {
        for (auto& e : entries_) {
            GameObject* target = e->target.get();
            if (target == nullptr)
                continue;
            if (target == object ||
                (includeChildren && target->transform().IsChildOf(&object->transform()))) {
                e->ended = true;
            }
        }
    }
    void StopAll() {
        for (auto& e : entries_)
            e->ended = true;
    }
    // A null object counts the tweens of every object. Entries that have ended but are not yet
    // erased are left out.
    int Count(const GameObject* object) const {
        int n = 0;
        for (const auto& e : entries_) {
            if (!e->ended && e->target && (object == nullptr || e->target.get() == object))
                ++n;
        }
        return n;
    }
    bool IsRunning(Tween::Id id) const {
        for (const auto& e : entries_) {
            if (e->id == id)
                return !e->ended && static_cast<bool>(e->target);
        }
        return false;
    }

private:
    // Reads in the same space WriteVector writes, chosen by isLocal; scale is local either way.
    // Called for the three vector properties only.
    static Vec3 ReadVector(const Entry& e, const GameObject& o) {
        const Transform& t = o.transform();
        switch (e.property) {
        case Property::Position:
            return e.options.isLocal ? t.localPosition() : t.position();
        case Property::Scale:
            return t.localScale();
        case Property::Rotation:
            return e.options.isLocal ? t.localEulerAngles() : t.eulerAngles();
        default:
            return {};
        }
    }

    static void WriteVector(const Entry& e, GameObject& o, Vec3 value) {
        Transform& t = o.transform();
        // Axes this tween does not drive keep what they have now, not what they had at the start.
        Vec3 v = ReadVector(e, o);
        for (int axis = 0; axis < 3; ++axis) {
            if (e.axes & (1 << axis))
                Put(v, axis, Pick(value, axis));
        }
        switch (e.property) {
        case Property::Position:
            if (e.options.isLocal)
                t.SetLocalPosition(v);
            else
                t.SetPosition(v);
            break;
        case Property::Scale:
            t.SetLocalScale(v);
            break;
        case Property::Rotation:
            if (e.options.isLocal)
                t.SetLocalEulerAngles(v);
            else
                t.SetEulerAngles(v);
            break;
        default:
            break;
        }
    }

    // The vector the options name, axis by axis, over `base`.
    static Vec3 Named(const TweenOptions& o, const std::optional<Vec3>& whole, Vec3 base) {
        // Single axes win over the vector: a whole of (1, 2, 3) with y = 9 gives (1, 9, 3).
        Vec3 v = whole ? *whole : base;
        if (o.x)
            v.x = *o.x;
        if (o.y)
            v.y = *o.y;
        if (o.z)
            v.z = *o.z;
        return v;
    }

    // Runs once per entry, when the delay is over. It fixes the path from what the object looks
    // like now, not when the tween was requested, then sets the duration, ends rivals and runs the
    // start callbacks, in that order.
    void Begin(Entry& e) {
        e.begun = true;
        GameObject& object = *e.target;
        const TweenOptions& o = e.options;
        float distance = 0;
        if (e.property == Property::Position || e.property == Property::Scale ||
            e.property == Property::Rotation) {
            const Vec3 now = ReadVector(e, object);
            const std::optional<Vec3>& whole =
                e.mode == Mode::By || e.mode == Mode::Punch
                    ? o.amount
                    : (e.property == Property::Position
                           ? o.position
                           : (e.property == Property::Scale ? o.scale : o.rotation));
            switch (e.mode) {
            case Mode::To:
                e.from = now;
                e.end = Named(o, whole, now);
                e.to = e.end;
                if (e.property == Property::Rotation) {
                    for (int axis = 0; axis < 3; ++axis) {
                        // The path may leave the usual range so that it takes the short way: from
                        // 350 to 10, `to` becomes 370 while `end` stays 10. Apply writes `end` at
                        // the finish, so the object does not stay on 370.
                        Put(e.to, axis, Pick(now, axis) + DeltaAngle(Pick(now, axis), Pick(e.end, axis)));
                    }
                }
                break;
            case Mode::From:
                // Axes that are not named start at their present value and so do not move. The
                // object jumps to `from` at the first Apply.
                e.from = Named(o, whole, now);
                e.to = e.end = now;
                break;
            case Mode::By: {
                // An axis that is not named must change nothing, which means a factor of 1 for
                // scale but an offset of 0 for the others. ScaleBy with y = 2 takes (1, 3, 1) to
                // (1, 6, 1).
                const Vec3 by = Named(o, whole, e.property == Property::Scale ? Vec3::One() : Vec3{});
                e.from = now;
                e.to = e.end = e.property == Property::Scale ? Vec3::Scale(now, by) : now + by;
                break;
            }
            case Mode::Punch:
                e.from = e.end = now;
                // For a punch `to` holds the strength, an offset from the start rather than a
                // place. That is why the span below uses it without subtracting `from`.
                e.to = Named(o, whole, {});
                break;
            }
            const Vec3 span = e.mode == Mode::Punch ? e.to : e.to - e.from;
            Vec3 masked;
            for (int axis = 0; axis < 3; ++axis) {
                if (e.axes & (1 << axis))
                    Put(masked, axis, Pick(span, axis));
            }
            distance = masked.Length();
        } else if (e.property == Property::Color) {
            std::vector<Component*> found;
            const auto collect = [&found](const GameObject& g) {
                for (const auto& c : g.components()) {
                    // ColorTarget is looked for by dynamic_cast on each component, and one already
                    // waiting to be destroyed is not taken up.
                    if (!c->isPendingDestroy() && dynamic_cast<ColorTarget*>(c.get()) != nullptr) {
                        found.push_back(c.get());
                    }
                }
            };
            collect(object);
            if (o.includeChildren) {
                // Walks the descendants with an explicit stack instead of recursion. The visiting
                // order does not matter, since each part is tinted on its own.
                std::vector<const GameObject*> stack(object.children().begin(), object.children().end());
                while (!stack.empty()) {
                    const GameObject* g = stack.back();
                    stack.pop_back();
                    collect(*g);
                    stack.insert(stack.end(), g->children().begin(), g->children().end());
                }
            }
            for (Component* c : found) {
                const Color now = dynamic_cast<ColorTarget*>(c)->GetColor();
                Color target = now;
                if (o.color)
                    target = *o.color;
                // Applied after the colour, so a given alpha replaces the colour's own. With alpha
                // alone the target keeps the component's present red, green and blue.
                if (o.alpha)
                    target.a = *o.alpha;
                e.parts.push_back({Ref<Component>(c), now, target});
                // The part with the furthest to go sets the duration under `speed`, so the parts
                // finish together.
                distance = std::max(distance, ColorDistance(now, target));
            }
        } else if (e.property == Property::Value) {
            distance = std::fabs(o.to - o.from);
        } else {
            distance = ColorDistance(e.fromColor, e.toColor);
        }
        // Moving from (0, 0, 0) to (3, 4, 0) at speed 10 takes 0.5 seconds. With a speed and no
        // distance the duration is 0, and Advance goes straight to the end value.
        e.duration = o.speed > 0 ? distance / o.speed : std::max(0.0f, o.time);

        // Done before the start callbacks, so a handler that asks IsRunning or Count already sees
        // the replaced tweens as ended.
        if (e.property != Property::Value && e.property != Property::ColorValue)
            ReplaceOthers(e);
        Send(e.startTarget, e, o.onStart, o.onStartArg);
        if (!e.ended && o.onStartFn)
            o.onStartFn();
    }

    // The newest tween of a property wins: two moves fighting over the same axis would leave the
    // object wherever the longer one happens to end.
    void ReplaceOthers(const Entry& e) {
        const uint8_t axes = e.property == Property::Color ? ALL_AXES : e.axes;
        for (auto& other : entries_) {
            // A tween still in its delay is spared; it will replace this one in turn when it
            // begins.
            if (other.get() == &e || other->ended || !other->begun)
                continue;
            if (other->target.get() != e.target.get() || other->property != e.property)
                continue;
            const uint8_t otherAxes = other->property == Property::Color ? ALL_AXES : other->axes;
            // One shared axis ends the whole other tween. A running tween on x alone (1) survives
            // a new one on y (2), as 1 & 2 is 0, but not a full move (7). Local and world tweens
            // of a property count as rivals too.
            if (axes & otherAxes)
                other->ended = true;
        }
    }

    // Applies the present share of the leg, or finishes the leg and carries the time left over
    // into the next. A frame that crosses the end of a looping leg therefore sends an update for
    // the end and another for the new leg.
    void Advance(Entry& e) {
        for (int cycle = 0; cycle < MAX_CYCLES_PER_STEP; ++cycle) {
            // The tolerance lets a leg finish when rounding leaves elapsed just short of the
            // duration, instead of one frame late.
            if (e.duration > 0 && e.elapsed < e.duration - TWEEN_TIME_TOLERANCE) {
                const float share = static_cast<float>(e.elapsed / e.duration);
                Apply(e, e.backward ? 1 - share : share);
                return;
            }
            // The end of a leg: its end value exactly, then the completion.
            Apply(e, e.backward ? 0 : 1);
            // The update callbacks run inside Apply and may have stopped the tween, in which case
            // it does not complete.
            if (e.ended)
                return;
            // Marked before the completion is sent, so a handler sees this tween as no longer
            // running.
            if (e.options.loop == TweenLoop::None)
                e.ended = true;
            Send(e.completeTarget, e, e.options.onComplete, e.options.onCompleteArg);
            // Tests the target and not `ended`, which is already true here for a tween that does
            // not loop.
            if (e.options.onCompleteFn && e.target)
                e.options.onCompleteFn();
            if (e.ended || !e.target)
                return;
            // A loop without length has no time to use up, so it does one cycle per frame rather
            // than repeating up to the cap.
            if (e.duration <= 0) {
                e.elapsed = 0;
                if (e.options.loop == TweenLoop::PingPong)
                    e.backward = !e.backward;
                return;
            }
            // Keeps the surplus: a 0.5 second loop at 0.6 goes on from 0.1, a share of 0.2, or 0.8
            // on the way back of a ping-pong. The max is for a leg ended early by the tolerance,
            // where the difference is negative. If the cap is reached, what remains waits for the
            // next frame.
            e.elapsed = std::max(0.0, e.elapsed - e.duration);
            if (e.options.loop == TweenLoop::PingPong)
                e.backward = !e.backward;
        }
    }

    // Writes the value for a share of the leg, then reports it. The write comes first, so update
    // callbacks find the new value in place.
    void Apply(Entry& e, float share) {
        GameObject* object = e.target.get();
        if (object == nullptr) {
            e.ended = true;
            return;
        }
        // A punch uses its own curve whatever ease the options name.
        const float f = Easing::Evaluate(e.mode == Mode::Punch ? Ease::Punch : e.options.ease, share);
        float reported = f;
        switch (e.property) {
        case Property::Position:
        case Property::Scale:
        case Property::Rotation: {
            Vec3 v;
            for (int axis = 0; axis < 3; ++axis) {
                const float a = Pick(e.from, axis), b = Pick(e.to, axis);
                // A punch swings about its start: start 1, strength 0.2 and f = -0.5 give 0.9.
                float value = e.mode == Mode::Punch ? a + b * f : Mix(a, b, f);
                // Matters for rotations, where `to` may be 370 for an `end` of 10.
                if (f == 1 && e.mode != Mode::Punch)
                    value = Pick(e.end, axis);
                Put(v, axis, value);
            }
            WriteVector(e, *object, v);
            break;
        }
        case Property::Color:
            for (TintedPart& part : e.parts) {
                // A component destroyed since Begin gives a null pointer, which dynamic_cast
                // passes on as null, so that part is skipped and the others go on.
                if (auto* target = dynamic_cast<ColorTarget*>(part.component.get())) {
                    target->SetColor(MixColor(part.from, part.to, f));
                }
            }
            break;
        case Property::Value:
            reported = Mix(e.options.from, e.options.to, f);
            break;
        case Property::ColorValue:
            if (e.colorUpdate)
                e.colorUpdate(MixColor(e.fromColor, e.toColor, f));
            break;
        }
        // The colour callback above may have stopped this tween; then no further update is sent.
        if (e.ended)
            return;
        const bool isValue = e.property == Property::Value;
        Send(e.updateTarget, e, e.options.onUpdate, isValue ? Arg(reported) : e.options.onUpdateArg);
        if (!e.ended && e.options.onUpdateFn && e.target)
            e.options.onUpdateFn(reported);
    }

    static void Send(const std::optional<Ref<GameObject>>& receiverRef, const Entry& e,
                     const std::string& operation, const Arg& arg) {
        if (operation.empty())
            return;
        // An empty optional means no receiver was named, so the tweened object gets the message. A
        // named receiver that has since been destroyed gives null, and the message is dropped
        // rather than sent to the tweened object.
        GameObject* receiver = receiverRef ? receiverRef->get() : e.target.get();
        if (receiver != nullptr)
            receiver->SendMessage(operation, arg);
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    Tween::Id nextId_ = 1;
};

// Used for adding tweens. The stop and query functions use FindSystem instead and take a null
// result to mean there are no tweens.
TweenRunner& Runner() {
    return Engine::Current().System<TweenRunner>();
}

std::optional<Ref<GameObject>> Receiver(GameObject* given) {
    if (given == nullptr)
        return std::nullopt;
    return Ref<GameObject>(given);
}

// Takes references while the caller's pointers are fresh. Messages go through these and not
// through the raw pointers in the options, which could dangle after a delay.
void SetReceivers(Entry& e, const TweenOptions& o) {
    e.startTarget = Receiver(o.onStartTarget);
    e.updateTarget = Receiver(o.onUpdateTarget);
    e.completeTarget = Receiver(o.onCompleteTarget);
}

// x and z alone give 1 | 4 = 5; nothing named gives 0, which Make refuses.
uint8_t AxesOf(const TweenOptions& o, const std::optional<Vec3>& whole) {
    if (whole)
        return ALL_AXES;
    return static_cast<uint8_t>((o.x ? AXIS_X : 0) | (o.y ? AXIS_Y : 0) | (o.z ? AXIS_Z : 0));
}

// Checks the request and copies the options, so the caller's need not outlive the call. The
// object's present values are not read here but in Begin, after any delay.
Tween::Id Make(const char* operation, GameObject* object, const TweenOptions& options, Property property,
               Mode mode) {
    if (object == nullptr) {
        Debug::LogError("Tween::", operation, " has no object");
        return 0;
    }
    auto e = std::make_unique<Entry>();
    e->target = Ref<GameObject>(object);
    e->property = property;
    e->mode = mode;
    e->options = options;
    SetReceivers(*e, options);

    if (property == Property::Position || property == Property::Scale || property == Property::Rotation) {
        const std::optional<Vec3>& whole =
            mode == Mode::By || mode == Mode::Punch
                ? options.amount
                : (property == Property::Position
                       ? options.position
                       : (property == Property::Scale ? options.scale : options.rotation));
        e->axes = AxesOf(options, whole);
        if (e->axes == 0) {
            Debug::LogError("Tween::", operation, " on ", object->name(), " names no value to tween");
            return 0;
        }
    } else if (property == Property::Color && !options.color && !options.alpha) {
        Debug::LogError("Tween::", operation, " on ", object->name(), " names no colour");
        return 0;
    }
    return Runner().Add(std::move(e));
}

} // namespace

Tween::Id Tween::MoveTo(GameObject* object, const TweenOptions& options) {
    return Make("MoveTo", object, options, Property::Position, Mode::To);
}
Tween::Id Tween::MoveBy(GameObject* object, const TweenOptions& options) {
    return Make("MoveBy", object, options, Property::Position, Mode::By);
}
Tween::Id Tween::MoveFrom(GameObject* object, const TweenOptions& options) {
    return Make("MoveFrom", object, options, Property::Position, Mode::From);
}
Tween::Id Tween::ScaleTo(GameObject* object, const TweenOptions& options) {
    return Make("ScaleTo", object, options, Property::Scale, Mode::To);
}
Tween::Id Tween::ScaleBy(GameObject* object, const TweenOptions& options) {
    return Make("ScaleBy", object, options, Property::Scale, Mode::By);
}
Tween::Id Tween::RotateTo(GameObject* object, const TweenOptions& options) {
    return Make("RotateTo", object, options, Property::Rotation, Mode::To);
}
Tween::Id Tween::RotateBy(GameObject* object, const TweenOptions& options) {
    return Make("RotateBy", object, options, Property::Rotation, Mode::By);
}
Tween::Id Tween::ColorTo(GameObject* object, const TweenOptions& options) {
    // Make would accept an alpha on its own, so a missing colour has to be caught here.
    if (!options.color) {
        Debug::LogError("Tween::ColorTo", object ? " on " + object->name() : std::string(),
                        " names no colour");
        return 0;
    }
    return Make("ColorTo", object, options, Property::Color, Mode::To);
}
Tween::Id Tween::FadeTo(GameObject* object, const TweenOptions& options) {
    if (!options.alpha) {
        Debug::LogError("Tween::FadeTo", object ? " on " + object->name() : std::string(), " names no alpha");
        return 0;
    }
    TweenOptions alphaOnly = options;
    // Without this a colour left in the options would be applied along with the alpha.
    alphaOnly.color.reset();
    return Make("FadeTo", object, alphaOnly, Property::Color, Mode::To);
}
Tween::Id Tween::ValueTo(GameObject* owner, const TweenOptions& options) {
    return Make("ValueTo", owner, options, Property::Value, Mode::To);
}

// Builds its entry directly, as its two ends come as arguments rather than from the options. The
// callback may be empty; onUpdate and onUpdateFn still run and receive onUpdateArg and the eased
// share, not the colour.
Tween::Id Tween::ValueTo(GameObject* owner, Color from, Color to, const TweenOptions& options,
                         std::function<void(Color)> onUpdate) {
    if (owner == nullptr) {
        Debug::LogError("Tween::ValueTo has no object");
        return 0;
    }
    auto e = std::make_unique<Entry>();
    e->target = Ref<GameObject>(owner);
    e->property = Property::ColorValue;
    e->options = options;
    e->colorUpdate = std::move(onUpdate);
    e->fromColor = from;
    e->toColor = to;
    SetReceivers(*e, options);
    return Runner().Add(std::move(e));
}

Tween::Id Tween::PunchScale(GameObject* object, const TweenOptions& options) {
    return Make("PunchScale", object, options, Property::Scale, Mode::Punch);
}
Tween::Id Tween::PunchPosition(GameObject* object, const TweenOptions& options) {
    return Make("PunchPosition", object, options, Property::Position, Mode::Punch);
}

void Tween::Stop(GameObject* object, bool includeChildren) {
    if (object == nullptr)
        return;
    if (auto* runner = Engine::Current().FindSystem<TweenRunner>())
        runner->Stop(object, includeChildren);
}
void Tween::StopAll() {
    if (auto* runner = Engine::Current().FindSystem<TweenRunner>())
        runner->StopAll();
}
int Tween::Count(GameObject* object) {
    // Needed because the runner takes null to mean every object, which would turn a missing object
    // into the total.
    if (object == nullptr)
        return 0;
    const auto* runner = Engine::Current().FindSystem<TweenRunner>();
    return runner ? runner->Count(object) : 0;
}
int Tween::Count() {
    const auto* runner = Engine::Current().FindSystem<TweenRunner>();
    return runner ? runner->Count(nullptr) : 0;
}
// False for id 0, for a tween that has ended, and for one whose object is gone; true during the
// delay.
bool Tween::IsRunning(Id id) {
    const auto* runner = Engine::Current().FindSystem<TweenRunner>();
    return runner ? runner->IsRunning(id) : false;
}

} // namespace wb
