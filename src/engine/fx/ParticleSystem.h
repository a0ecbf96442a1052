#pragma once

#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/Math.h"
#include "engine/Random.h"
#include "engine/render/Renderer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace wb {

struct Sprite;

// A number each new particle draws between two bounds. Scene files write one number (always that
// value) or [min, max].
struct FloatRange {
    float min = 0, max = 0;

    constexpr FloatRange() = default;
    constexpr FloatRange(float value)
        : min(value)
        , max(value) {}
    constexpr FloatRange(float lo, float hi)
        : min(lo)
        , max(hi) {}
    constexpr bool operator==(const FloatRange&) const = default;
    float Pick(RandomGenerator& random) const { return min == max ? min : random.Range(min, max); }
};

template <> struct FieldCodec<FloatRange> {
    static bool Read(const Value& v, FloatRange& out, LoadContext&, std::string& error);
    static Value Write(const FloatRange& r);
};

// A number of particles emitted at once, at a time of each cycle: {"time": 0, "count": 30} or [0, 30].
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

template <> struct FieldCodec<ParticleBurst> {
    static bool Read(const Value& v, ParticleBurst& out, LoadContext&, std::string& error);
    static Value Write(const ParticleBurst& b);
};

enum class ParticleSimulationSpace {
    Local, // particles move with the emitter
    World, // particles stay where they were emitted when the emitter moves
};

enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// One live particle, in the system's simulation space.
struct Particle {
    Vec3 position;
    Vec3 velocity;
    float rotation = 0;        // degrees about z
    float angularVelocity = 0; // degrees a second
    float startSize = 1;
    float size = 1; // world units across (local units in local space)
    Color color;
    float age = 0;
    float lifetime = 1;
};

// Sprite particles for sparkles, confetti and puffs. While playing it emits over each cycle of
// `duration` seconds: `rateOverTime` a second plus the `bursts`, repeating when `looping`. Each
// particle starts at the emitter (within `radius`), flies off along `direction` (degrees, 90 = up)
// give or take half of `spread`, falls with `gravity`, turns, fades from startColor to endColor and
// grows to endSizeScale × its start size over its lifetime, then goes. At most maxParticles live at
// once; further ones are not emitted.
//
// Play starts (or resumes) emitting; Stop ends emitting and lets the live particles finish (or clears
// them with StopEmittingAndClear); Clear removes the live ones; Emit adds some at once; Simulate
// fast-forwards and leaves the system paused. Play, Stop, Pause, Clear and Simulate also reach the
// particle systems below this object unless told otherwise.
//
// Random draws come from the system's own generator, seeded from `randomSeed`, or from the engine's
// Random when that is 0: with a seed, every restart (Simulate with restart, Play after Stop) repeats
// exactly. Advanced after LateUpdate on the scaled clock, or on real time with useUnscaledTime.
// Drawn as one sprite per particle on the renderer's sorting layer and order, older ones below.
class ParticleSystem : public Renderer {
    WB_COMPONENT(ParticleSystem, Renderer)
public:
    static void Describe(ClassInfo<ParticleSystem>& c);

    // Main.
    float duration = 5;
    bool looping = true;
    bool playOnAwake = true; // starts when it first becomes active, unless code told it otherwise first
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    bool useUnscaledTime = false;
    uint32_t randomSeed = 0;

    // Each particle.
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    float endSizeScale = 1;
    FloatRange startRotation{0};
    FloatRange rotationSpeed{0};
    Color startColor = Color::White();
    Color endColor = Color::White();
    float direction = 90;
    float spread = 30;
    float radius = 0;
    Vec3 gravity;

    // Emission.
    bool emissionEnabled = true;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;

    // Drawing; without a sprite each particle is a square of its colour.
    std::shared_ptr<Sprite> sprite;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Adds particles now, playing or not, within maxParticles; emissionEnabled does not matter.
    void Emit(int count);
    // Runs the system forward by `seconds` at once, as if playing, and leaves it paused; with
    // `restart` it first starts over from an empty, rewound, reseeded state.
    void Simulate(float seconds, bool withChildren = true, bool restart = true);
    void SetEmissionEnabled(bool enabled) { emissionEnabled = enabled; }

    bool isPlaying() const { return state_ == PlayState::Playing; }
    bool isPaused() const { return state_ == PlayState::Paused; }
    bool isStopped() const { return state_ == PlayState::Stopped; }
    // Playing, and the cycle is still emitting (a system that does not loop stops at its duration).
    bool isEmitting() const { return state_ == PlayState::Playing && emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    // Live particles, or more to come.
    bool IsAlive() const { return !particles_.empty() || (state_ != PlayState::Stopped && emitting_); }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // The live particles, oldest first, in the simulation space.
    const std::vector<Particle>& particles() const { return particles_; }
    // From the simulation space to the world: the emitter's matrix in local space, else identity.
    Mat4 particleToWorld() const;

    Bounds bounds() const override;
    // A system is many quads: see AppendDrawItems.
    bool MakeDrawItem(const CameraView& view, const Mat4& world, DrawItem& out) const override;
    // One item per visible particle, oldest first; `world` is the emitter's world matrix.
    void AppendDrawItems(const CameraView& view, const Mat4& world,
                         std::vector<DrawItem>& out) const override;

    void OnEnable() override;
    void OnDisable() override;
    ~ParticleSystem() override;

private:
    friend class FxSystem;
    enum class PlayState { Stopped, Playing, Paused };

    template <class Fn> void ForEach(bool withChildren, Fn fn);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void SimulateSelf(float seconds, bool restart);
    void BeginCycle();
    void Reseed(bool fresh);
    void Advance(float dt, bool emit);
    void RunEmission(float dt);
    void EmitNow(int count);
    void Wake();
    bool StepParticles();
    void PlayOperation() { Play(); }
    void StopOperation() { Stop(); }
    void StopAndClearOperation() { Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear); }
    void PauseOperation() { Pause(); }
    void ClearOperation() { Clear(); }
    void SimulateOperation(float seconds) { Simulate(seconds); }

    std::vector<Particle> particles_;
    PlayState state_ = PlayState::Stopped;
    float time_ = 0;
    double emitDebt_ = 0;     // rate emission owed but not yet a whole particle
    bool cycleStart_ = false; // the next emission also takes bursts at exactly the cycle's start
    bool emitting_ = false;
    bool seeded_ = false;
    bool told_ = false; // code played, stopped or simulated it before it first became active
    bool autoPlayed_ = false;
    bool live_ = false;
    int count_ = 0; // particleCount for dumps
    RandomGenerator random_{0};
    std::ptrdiff_t fxSlot_ = -1;
};

} // namespace wb

WB_ENUM_NAMES(wb::ParticleSimulationSpace, {wb::ParticleSimulationSpace::Local, "Local"},
              {wb::ParticleSimulationSpace::World, "World"})
