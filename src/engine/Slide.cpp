/*
 * Turns a request to move, scale or drive a float into an entry that a pass after each update
 * carries forward until its time is up. The Slide functions build channels, and Start stamps the
 * entry with the real-time clock and hands it to the SlideRunner system, which owns it. PostUpdate
 * writes the channels, runs onDone at the end and then erases what has ended. Cancelling merely
 * marks an entry, so nothing leaves the list while the pass is walking it.
 */
#include "engine/Slide.h"

#include "engine/Easing.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace wb {

namespace {

// One number being driven: `set` writes it, and `from` and `to` stay fixed for the whole slide, so
// each step is computed afresh and no rounding builds up.
struct Channel {
    std::function<void(float)> set;
    float from, to;
};

// Times are in seconds here, although callers give milliseconds. Once `ended` is set the entry is
// ignored and waits to be erased.
struct SlideEntry {
    Slide::Id id = 0;
    Ref<GameObject> owner;
    std::vector<Channel> channels;
    double start = 0;
    double duration = 0;
    SlideEase ease = SlideEase::Linear;
    Slide::Done onDone;
    bool ended = false;
};

double Now() {
    return Engine::Current().clock().realtimeSinceStartup;
}

class SlideRunner : public EngineSystem {
public:
    Slide::Id Add(std::unique_ptr<SlideEntry> entry) {
        entry->id = nextId_++;
        const Slide::Id id = entry->id;
        entries_.push_back(std::move(entry));
        return id;
    }

    // A cancelled slide still counts here until the next pass erases it.
    bool needsFrames() const override { return !entries_.empty(); }

    void PostUpdate() override {
        const double now = Now();
        // Slides started by an onDone during this pass wait for the next frame.
        const size_t count = entries_.size();
        for (size_t i = 0; i < count; ++i) {
            // Entries live on the heap, so this pointer stays good even when an onDone starts a
            // slide and the vector grows.
            SlideEntry* e = entries_[i].get();
            if (e->ended)
                continue;
            // This check comes before any setter runs, because the channels hold a reference to
            // the owner's Transform that must not be used once the object is gone.
            if (!e->owner) {
                e->ended = true;
                continue;
            }
            const double elapsed = now - e->start;
            // A slide within the tolerance of its end counts as finished, so a tiny clock
            // difference does not cost it another frame. A duration of 0 skips this branch and
            // lands on the end value in its first pass.
            if (e->duration > 0 && elapsed < e->duration - TWEEN_TIME_TOLERANCE) {
                // For a 250 ms slide from 10 to 20 with In, 0.1 s gives t = 0.4, the curve gives
                // 0.16 and the channel is set to 11.6.
                const float f = Slide::Evaluate(e->ease, static_cast<float>(elapsed / e->duration));
                for (const Channel& c : e->channels)
                    c.set(c.from + (c.to - c.from) * f);
                continue;
            }
            for (const Channel& c : e->channels)
                c.set(c.to);
            // Marked before onDone runs, so inside the callback this slide no longer counts as
            // running and a Cancel of the object affects just its other slides.
            e->ended = true;
            if (e->onDone)
                e->onDone();
        }
        // Erasing waits until the loop is over, since removing entries earlier would shift the
        // indexes it walks by.
        std::erase_if(entries_, [](const std::unique_ptr<SlideEntry>& e) { return e->ended; });
    }

    void Cancel(const GameObject* object) {
        for (auto& e : entries_) {
            if (e->owner.get() == object)
                e->ended = true;
        }
    }
    int Count(const GameObject* object) const {
        return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [object](const auto& e) {
            return !e->ended && e->owner && e->owner.get() == object;
        }));
    }
    // Ids start at 1, so the 0 of a refused slide is never found. A slide whose owner is gone
    // reads as not running even before the pass has marked it.
    bool IsRunning(Slide::Id id) const {
        return std::any_of(entries_.begin(), entries_.end(),
                           [id](const auto& e) { return e->id == id && !e->ended && e->owner; });
    }

private:
    std::vector<std::unique_ptr<SlideEntry>> entries_;
    Slide::Id nextId_ = 1;
};

// The shared last step of every kind of slide: it refuses a null owner, naming the calling
// operation in the log. A negative length becomes 0, and 250 ms is stored as 0.25 s.
Slide::Id Start(const char* operation, GameObject* owner, std::vector<Channel> channels, float milliseconds,
                SlideEase ease, Slide::Done onDone) {
    if (owner == nullptr) {
        Debug::LogError("Slide::", operation, " has no object");
        return 0;
    }
    auto e = std::make_unique<SlideEntry>();
    e->owner = Ref<GameObject>(owner);
    e->channels = std::move(channels);
    e->start = Now();
    e->duration = std::max(0.0f, milliseconds) / 1000.0;
    e->ease = ease;
    e->onDone = std::move(onDone);
    return Engine::Current().System<SlideRunner>().Add(std::move(e));
}

// Reads the start value now, but the setter reads the position again at each step and replaces one
// axis. That keeps z, and lets an x slide and a y slide run together without undoing each other.
Channel PositionAxis(GameObject* object, int axis, float to) {
    Transform& t = object->transform();
    const Vec3 p = t.localPosition();
    return {[&t, axis](float v) {
                Vec3 q = t.localPosition();
                (axis == 0 ? q.x : q.y) = v;
                t.SetLocalPosition(q);
            },
            axis == 0 ? p.x : p.y, to};
}

// Works as PositionAxis does, on the local scale: axis 0 is x, any other value is y.
Channel ScaleAxis(GameObject* object, int axis, float to) {
    Transform& t = object->transform();
    const Vec3 s = t.localScale();
    return {[&t, axis](float v) {
                Vec3 q = t.localScale();
                (axis == 0 ? q.x : q.y) = v;
                t.SetLocalScale(q);
            },
            axis == 0 ? s.x : s.y, to};
}

} // namespace

float Slide::Evaluate(SlideEase ease, float t) {
    switch (ease) {
    case SlideEase::In:
        return Easing::Evaluate(Ease::InQuad, t);
    case SlideEase::Out:
        return Easing::Evaluate(Ease::OutQuad, t);
    case SlideEase::Linear:
        break;
    }
    // Linear, and any value outside the enum, ends up here.
    return Easing::Evaluate(Ease::Linear, t);
}

Slide::Id Slide::Value(GameObject* owner, const std::function<float()>& get, std::function<void(float)> set,
                       float to, float milliseconds, SlideEase ease, Done onDone) {
    if (!get || !set) {
        Debug::LogError("Slide::Value needs a getter and a setter");
        return 0;
    }
    // A null owner goes straight to Start for its error, so `get` is not called for a slide that
    // will be refused.
    if (owner == nullptr)
        return Start("Value", owner, {}, milliseconds, ease, std::move(onDone));
    return Start("Value", owner, {{std::move(set), get(), to}}, milliseconds, ease, std::move(onDone));
}

Slide::Id Slide::MoveX(GameObject* object, float to, float milliseconds, SlideEase ease, Done onDone) {
    // PositionAxis dereferences the object, so null has to be turned away before the channel is
    // built; the other move and scale functions do the same.
    if (object == nullptr)
        return Start("MoveX", object, {}, milliseconds, ease, std::move(onDone));
    return Start("MoveX", object, {PositionAxis(object, 0, to)}, milliseconds, ease, std::move(onDone));
}

Slide::Id Slide::MoveY(GameObject* object, float to, float milliseconds, SlideEase ease, Done onDone) {
    if (object == nullptr)
        return Start("MoveY", object, {}, milliseconds, ease, std::move(onDone));
    return Start("MoveY", object, {PositionAxis(object, 1, to)}, milliseconds, ease, std::move(onDone));
}

Slide::Id Slide::MoveTo(GameObject* object, Vec2 to, float milliseconds, SlideEase ease, Done onDone) {
    if (object == nullptr)
        return Start("MoveTo", object, {}, milliseconds, ease, std::move(onDone));
    // Both axes share one entry, so they end in the same pass and onDone runs once.
    return Start("MoveTo", object, {PositionAxis(object, 0, to.x), PositionAxis(object, 1, to.y)},
                 milliseconds, ease, std::move(onDone));
}

Slide::Id Slide::ScaleTo(GameObject* object, Vec2 to, float milliseconds, SlideEase ease, Done onDone) {
    if (object == nullptr)
        return Start("ScaleTo", object, {}, milliseconds, ease, std::move(onDone));
    return Start("ScaleTo", object, {ScaleAxis(object, 0, to.x), ScaleAxis(object, 1, to.y)}, milliseconds,
                 ease, std::move(onDone));
}

void Slide::Cancel(GameObject* object) {
    if (object == nullptr)
        return;
    // No runner means there is nothing to cancel.
    if (auto* runner = Engine::Current().FindSystem<SlideRunner>())
        runner->Cancel(object);
}

int Slide::Count(GameObject* object) {
    if (object == nullptr)
        return 0;
    const auto* runner = Engine::Current().FindSystem<SlideRunner>();
    return runner ? runner->Count(object) : 0;
}

bool Slide::IsRunning(Id id) {
    const auto* runner = Engine::Current().FindSystem<SlideRunner>();
    return runner ? runner->IsRunning(id) : false;
}

} // namespace wb
