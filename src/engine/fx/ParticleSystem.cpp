/*
 * Emits, ages and draws the particles of one emitter, and reads and writes its ranges and bursts
 * as scene values. Play, Emit and OnEnable put the system on FxSystem's list through Wake.
 * FxSystem then calls StepParticles once a frame, which moves the live particles in Advance and
 * adds new ones in RunEmission, until it answers false and leaves the list. Simulate drives the
 * same Advance directly, without the list. New particles are made in EmitNow, which holds the
 * maxParticles limit. count_ mirrors the size of particles_ and has to be refreshed after a
 * change.
 */
#include "engine/fx/ParticleSystem.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/fx/FxSystem.h"
#include "engine/render/CameraView.h"
#include "engine/render/WorldQuad.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace wb {

namespace {
// Simulate splits a long run into steps no longer than a frame, so it lands where frames would.
constexpr float MAX_SIMULATE_STEP = 1.0f / 30.0f;
// A cycle wraps at most this often in one step; a tiny duration must not spin a frame forever.
constexpr int MAX_BURST_CYCLES_PER_STEP = 1000;
} // namespace

bool FieldCodec<FloatRange>::Read(const Value& v, FloatRange& out, LoadContext&, std::string& error) {
    if (v.isNumber())
        return (out = FloatRange(v.asFloat())), true;
    if (v.isArray() && v.items().size() == 2 && v.items()[0].isNumber() && v.items()[1].isNumber()) {
        out = FloatRange(v.items()[0].asFloat(), v.items()[1].asFloat());
        // A reversed pair is put in order: [3, 1] is stored as 1 to 3.
        if (out.min > out.max)
            std::swap(out.min, out.max);
        return true;
    }
    return (error = "expected a number or [min, max], got " + v.Describe()), false;
}

Value FieldCodec<FloatRange>::Write(const FloatRange& r) {
    if (r.min == r.max)
        return Value(r.min);
    Value a = Value::MakeArray();
    a.PushBack(Value(r.min));
    a.PushBack(Value(r.max));
    return a;
}

// Both written forms are reduced to two pointers and share one check. A missing key leaves its
// pointer null and fails there, and `out` is written only once everything has passed.
bool FieldCodec<ParticleBurst>::Read(const Value& v, ParticleBurst& out, LoadContext&, std::string& error) {
    const Value* time = nullptr;
    const Value* count = nullptr;
    if (v.isArray() && v.items().size() == 2) {
        time = &v.items()[0];
        count = &v.items()[1];
    } else if (v.isObject()) {
        time = v.Find("time");
        count = v.Find("count");
        for (const auto& [key, item] : v.members()) {
            if (key != "time" && key != "count")
                return (error = "unknown key \"" + key + "\" (time, count)"), false;
        }
    }
    if (time == nullptr || count == nullptr || !time->isNumber() || !count->isInt() || time->asFloat() < 0 ||
        count->asInt() < 0) {
        return (error = "expected a burst {\"time\": seconds, \"count\": particles}, got " + v.Describe()),
               false;
    }
    out.time = time->asFloat();
    out.count = static_cast<int>(count->asInt());
    return true;
}

Value FieldCodec<ParticleBurst>::Write(const ParticleBurst& b) {
    Value o = Value::MakeObject();
    o.Set("time", Value(b.time));
    o.Set("count", Value(b.count));
    return o;
}

void ParticleSystem::Describe(ClassInfo<ParticleSystem>& c) {
    WB_FIELD(c, duration);
    WB_FIELD(c, looping);
    WB_FIELD(c, playOnAwake);
    WB_FIELD(c, maxParticles);
    WB_FIELD(c, simulationSpace);
    WB_FIELD(c, useUnscaledTime);
    WB_FIELD(c, randomSeed);
    WB_FIELD(c, startLifetime);
    WB_FIELD(c, startSpeed);
    WB_FIELD(c, startSize);
    WB_FIELD(c, endSizeScale);
    WB_FIELD(c, startRotation);
    WB_FIELD(c, rotationSpeed);
    WB_FIELD(c, startColor);
    WB_FIELD(c, endColor);
    WB_FIELD(c, direction);
    WB_FIELD(c, spread);
    WB_FIELD(c, radius);
    WB_FIELD(c, gravity);
    WB_FIELD(c, emissionEnabled);
    WB_FIELD(c, rateOverTime);
    WB_FIELD(c, bursts);
    WB_FIELD(c, sprite);
    c.State("particleCount", &ParticleSystem::count_);
    // Methods with default arguments are registered through wrappers that fill those arguments in.
    c.Operation("Play", &ParticleSystem::PlayOperation);
    c.Operation("Stop", &ParticleSystem::StopOperation);
    c.Operation("StopAndClear", &ParticleSystem::StopAndClearOperation);
    c.Operation("Pause", &ParticleSystem::PauseOperation);
    c.Operation("Clear", &ParticleSystem::ClearOperation);
    WB_OPERATION(c, Emit);
    c.Operation("Simulate", &ParticleSystem::SimulateOperation);
    WB_OPERATION(c, SetEmissionEnabled);
}

ParticleSystem::~ParticleSystem() {
    // FxSystem holds a raw pointer, so a system still listed must leave before its memory goes.
    // The lookups used here can come back null, and then there is no list to leave.
    if (fxSlot_ < 0)
        return;
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* fx = engine->FindSystem<FxSystem>())
            fx->Remove(*this);
    }
}

template <class Fn> void ParticleSystem::ForEach(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* s : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        fn(*s);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) { s.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    ForEach(withChildren, [behavior](ParticleSystem& s) { s.StopSelf(behavior); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.told_ = true;
        s.state_ = PlayState::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& s) {
        s.particles_.clear();
        s.count_ = 0;
    });
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart) {
    ForEach(withChildren, [seconds, restart](ParticleSystem& s) { s.SimulateSelf(seconds, restart); });
}

void ParticleSystem::PlaySelf() {
    told_ = true;
    if (state_ == PlayState::Playing)
        return;
    // Only a stopped system rewinds. A paused one goes on with its time, emission debt and
    // generator as they were, and particles left from before a stop live on.
    if (state_ == PlayState::Stopped) {
        BeginCycle();
        // A seeded system looks the same on every play.
        if (randomSeed != 0 || !seeded_)
            Reseed(false);
    }
    state_ = PlayState::Playing;
    Wake();
}

// The system is not taken off FxSystem's list here: particles left alive still need steps, and
// StepParticles answers false once they are gone.
void ParticleSystem::StopSelf(ParticleSystemStopBehavior behavior) {
    told_ = true;
    state_ = PlayState::Stopped;
    emitting_ = false;
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) {
        particles_.clear();
        count_ = 0;
    }
}

void ParticleSystem::SimulateSelf(float seconds, bool restart) {
    told_ = true;
    if (restart) {
        particles_.clear();
        BeginCycle();
        Reseed(true);
    } else if (state_ == PlayState::Stopped) {
        // Even without a restart a stopped system needs a new cycle, since RunEmission does
        // nothing while emitting_ is false.
        BeginCycle();
        if (!seeded_)
            Reseed(false);
    }
    seconds = std::max(0.0f, seconds);
    // The small subtraction keeps rounding from adding a step: 0.1 s gives 3 steps, 0.05 s gives 2
    // of 0.025 s. Zero seconds still makes one step, which emits the bursts at time 0.
    const int steps = std::max(1, static_cast<int>(std::ceil(seconds / MAX_SIMULATE_STEP - 1e-4f)));
    for (int i = 0; i < steps; ++i)
        Advance(seconds / static_cast<float>(steps), true);
    state_ = PlayState::Paused;
    count_ = particleCount();
}

void ParticleSystem::BeginCycle() {
    time_ = 0;
    emitDebt_ = 0;
    cycleStart_ = true;
    emitting_ = true;
}

// A fixed seed repeats; otherwise a fresh restart takes a new seed from the engine's generator, so
// a whole run still follows its one seed.
void ParticleSystem::Reseed(bool fresh) {
    // Without a fixed seed, and with `fresh` false, a generator already seeded carries on its
    // sequence, so a replay looks different.
    if (randomSeed != 0) {
        random_.Seed(randomSeed);
    } else if (fresh || !seeded_) {
        random_.Seed(static_cast<uint32_t>(Random::Range(1, std::numeric_limits<int>::max())));
    }
    seeded_ = true;
}

void ParticleSystem::Emit(int count) {
    if (count <= 0)
        return;
    if (!seeded_)
        Reseed(false);
    EmitNow(count);
    count_ = particleCount();
    // A stopped system has to be listed too, or the new particles would never age. While disabled
    // this does nothing, and OnEnable lists the system later.
    Wake();
}

void ParticleSystem::EmitNow(int count) {
    // Particles over the limit are dropped, not postponed: with 990 of 1000 alive, a burst of 30
    // adds 10. Lowering maxParticles below the live count makes the difference negative, hence the
    // floor at 0.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(count, room);
    if (count <= 0)
        return;
    const bool world = simulationSpace == ParticleSimulationSpace::World;
    const Mat4 toWorld = world ? transform().localToWorldMatrix() : Mat4();
    // World particles take on the emitter's turn once, here. Local ones get it from the emitter's
    // matrix when they are drawn, so adding it here would turn them twice.
    const float worldAngle = world ? transform().eulerAngles().z : 0;
    for (int i = 0; i < count; ++i) {
        Particle p;
        // Always the same draws in the same order, whatever the settings: a seed means one look.
        const float angle =
            (direction + random_.Range(-spread / 2, spread / 2) + worldAngle) * Mathf::Deg2Rad;
        const float speed = startSpeed.Pick(random_);
        // The square root spreads particles evenly over the disc instead of crowding the centre: a
        // draw of 0.25 gives half the radius, and that inner disc holds a quarter of the area.
        const float r = radius * std::sqrt(random_.Value());
        const float around = random_.Range(0.0f, 2 * Mathf::PI);
        // The floor keeps the division by lifetime in Advance away from zero.
        p.lifetime = std::max(1e-4f, startLifetime.Pick(random_));
        p.startSize = p.size = startSize.Pick(random_);
        p.rotation = startRotation.Pick(random_);
        p.angularVelocity = rotationSpeed.Pick(random_);
        const Vec3 offset(r * std::cos(around), r * std::sin(around), 0);
        p.position = world ? toWorld.MultiplyPoint(offset) : offset;
        p.velocity = Vec3(std::cos(angle), std::sin(angle), 0) * speed;
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Advance(float dt, bool emit) {
    if (dt > 0 && !particles_.empty()) {
        for (Particle& p : particles_)
            p.age += dt;
        // The dead go before the update, so the age fraction below stays under 1. Erasing this way
        // keeps the order, oldest first, which drawing relies on.
        std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
        // Gravity pulls down the screen whatever the emitter's turn and scale.
        const bool still = gravity == Vec3();
        // Local gravity goes through the inverse matrix so that the emitter's matrix turns it back
        // when drawing. For an emitter turned 90 degrees, (0, -10) becomes (-10, 0) locally.
        const Vec3 g = still || simulationSpace == ParticleSimulationSpace::World
                           ? gravity
                           : transform().worldToLocalMatrix().MultiplyVector(gravity);
        for (Particle& p : particles_) {
            p.velocity += g * dt;
            p.position += p.velocity * dt;
            p.rotation += p.angularVelocity * dt;
            const float f = p.age / p.lifetime;
            // Worked out from startSize each time, so steps don't compound: start size 2 with
            // endSizeScale 0.5 is 1.5 at half its life.
            p.size = p.startSize * Mathf::LerpUnclamped(1.0f, endSizeScale, f);
            p.color = Color::Lerp(startColor, endColor, f);
        }
    }
    // Emission follows the movement, so a new particle is first shown where it was emitted, at age
    // 0.
    if (emit)
        RunEmission(dt);
}

void ParticleSystem::RunEmission(float dt) {
    if (!emitting_)
        return;
    // `from` and `to` are times in the current cycle, and the loop cuts the step at each cycle's
    // end. With duration 5, time 4.9 and a step of 0.3, it covers 4.9 to 5, then 0 to 0.2.
    float from = time_;
    float to = time_ + std::max(0.0f, dt);
    for (int cycle = 0; cycle < MAX_BURST_CYCLES_PER_STEP; ++cycle) {
        const float end = std::min(to, std::max(duration, 0.0f));
        if (emissionEnabled) {
            for (const ParticleBurst& b : bursts) {
                // `from` is excluded and `end` included, so neighbouring steps don't fire a burst
                // twice. A burst at exactly 0 needs cycleStart_, and one later than the duration
                // never fires.
                if ((b.time > from || (cycleStart_ && b.time == from)) && b.time <= end)
                    EmitNow(b.count);
            }
            emitDebt_ += static_cast<double>(rateOverTime) * static_cast<double>(end - from);
            // The allowance keeps thirty frames of a third of a particle from adding up to 9.9999.
            const double whole = std::floor(emitDebt_ + 1e-4);
            if (whole >= 1) {
                // The allowance can take a hair more than is owed, and the floor stops that from
                // becoming negative debt.
                emitDebt_ = std::max(0.0, emitDebt_ - whole);
                // The cap keeps the conversion to int in range; EmitNow cuts the count further.
                EmitNow(static_cast<int>(std::min(whole, 1e6)));
            }
        }
        cycleStart_ = false;
        if (to < duration) {
            time_ = to;
            return;
        }
        // A duration of 0 counts as one pass even when looping, since subtracting it would never
        // use up the step.
        if (!looping || duration <= 0) {
            time_ = std::max(duration, 0.0f);
            emitting_ = false;
            return;
        }
        from = 0;
        to -= duration;
        cycleStart_ = true;
    }
    // Reached only when the cycle limit runs out; the rest of the step is dropped and a new cycle
    // begins.
    time_ = 0;
}

void ParticleSystem::Wake() {
    if (live_)
        Engine::Current().System<FxSystem>().Add(*this);
}

bool ParticleSystem::StepParticles() {
    if (!live_ || state_ == PlayState::Paused)
        return false;
    const float dt = useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    Advance(dt, state_ == PlayState::Playing);
    // A system that has finished emitting stays Playing until its last particle dies.
    if (state_ == PlayState::Playing && !emitting_ && particles_.empty())
        state_ = PlayState::Stopped;
    count_ = particleCount();
    return state_ == PlayState::Playing || !particles_.empty();
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    live_ = true;
    if (!autoPlayed_) {
        autoPlayed_ = true;
        // Only this system starts, since systems below it handle their own playOnAwake. live_ is
        // already true, so Wake takes effect.
        if (playOnAwake && !told_)
            Play(false);
    }
    // State and particles outlast a disable, so a system that was busy goes back on the list.
    if (state_ == PlayState::Playing || !particles_.empty())
        Wake();
}

void ParticleSystem::OnDisable() {
    Renderer::OnDisable();
    live_ = false;
    if (fxSlot_ >= 0)
        Engine::Current().System<FxSystem>().Remove(*this);
}

Mat4 ParticleSystem::particleToWorld() const {
    return simulationSpace == ParticleSimulationSpace::Local ? transform().localToWorldMatrix() : Mat4();
}

Bounds ParticleSystem::bounds() const {
    const Mat4 toWorld = particleToWorld();
    // Without particles the limits below would stay inside out, so the box shrinks to the
    // emitter's position.
    if (particles_.empty())
        return Bounds{transform().position(), Vec3()};
    Vec3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
    for (const Particle& p : particles_) {
        const Vec3 c = toWorld.MultiplyPoint(p.position);
        const float h = p.size / 2;
        lo = Vec3(std::min(lo.x, c.x - h), std::min(lo.y, c.y - h), std::min(lo.z, c.z));
        hi = Vec3(std::max(hi.x, c.x + h), std::max(hi.y, c.y + h), std::max(hi.z, c.z));
    }
    return Bounds{(lo + hi) / 2, (hi - lo) / 2};
}

bool ParticleSystem::MakeDrawItem(const CameraView&, const Mat4&, DrawItem&) const {
    return false;
}

void ParticleSystem::AppendDrawItems(const CameraView& view, const Mat4& world,
                                     std::vector<DrawItem>& out) const {
    if (particles_.empty())
        return;
    const Mat4 toWorld = simulationSpace == ParticleSimulationSpace::Local ? world : Mat4();
    // The sprite keeps its shape; `size` is its longer side.
    Vec2 shape(1, 1);
    if (sprite && sprite->widthPx > 0 && sprite->heightPx > 0) {
        // A 64 by 32 sprite gets the shape (1, 0.5).
        const float longer = std::max(sprite->widthPx, sprite->heightPx);
        shape = Vec2(sprite->widthPx / longer, sprite->heightPx / longer);
    }
    const uint64_t id = gameObject()->instanceId();
    for (const Particle& p : particles_) {
        // Written as a negation so that a NaN size is skipped along with zero and negative ones.
        if (p.color.a <= 0 || !(p.size > 0))
            continue;
        const Mat4 m = toWorld * Mat4::TRS(p.position, Vec3(0, 0, p.rotation), Vec3(p.size, p.size, 1));
        DrawItem item;
        item.kind = sprite ? DrawKind::Sprite : DrawKind::SolidRect;
        if (!WorldQuad::Place(view, m, Vec2(), shape, item))
            continue;
        item.sprite = sprite;
        item.color = p.color;
        item.clip = view.clip;
        item.objectId = id;
        out.push_back(std::move(item));
    }
}

} // namespace wb
