/*
 * Steps particle systems through frames and checks their counts, positions, play state and draw
 * items. Make returns a silent system, so a test switches on only the emission it measures:
 * bursts, a steady rate or direct Emit calls. Stepping then emits, moves and ages the particles,
 * and the expected numbers follow from burst sizes, rate, lifetime and elapsed time. The drawing
 * test finally passes a camera view and reads back one item for each particle.
 */
#include "engine/fx/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/fx/FxSystem.h"
#include "engine/render/CameraView.h"
#include "support/EngineFixture.h"

using namespace wb;

namespace {

class ParticleSystemTest : public test::EngineTest {
protected:
    // A system that does nothing until told: no auto-play, no steady emission, long-lived particles.
    ParticleSystem* Make(const std::string& name = "Fx", GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        // The fields must be set while the object is asleep. On an active object a new system
        // starts playing as soon as it is added, before playOnAwake could be turned off.
        o->SetActive(false);
        auto* ps = o->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        ps->rateOverTime = 0;
        ps->startLifetime = 10;
        ps->duration = 5;
        o->SetActive(true);
        return ps;
    }

    // Returns copies in the order of the particles, so a saved list stays as it was while the
    // system moves on, and two lists are equal only if their order matches too.
    static std::vector<Vec3> Positions(const ParticleSystem& ps) {
        std::vector<Vec3> out;
        for (const Particle& p : ps.particles())
            out.push_back(p.position);
        return out;
    }
};

TEST_F(ParticleSystemTest, ABurstEmitsItsCountAtItsTimeOfEachCycle) {
    ParticleSystem* ps = Make();
    // Each burst is a time within the cycle and a count. With a cycle of 1 s the total goes 30,
    // then 35 after the burst at 0.5 s, then 65 when the next cycle starts; the lifetime of 10 s
    // lets none die meanwhile.
    ps->bursts = {{0, 30}, {0.5f, 5}};
    ps->duration = 1;
    ps->Play();
    EXPECT_TRUE(ps->isPlaying());
    Step(1);
    EXPECT_EQ(ps->particleCount(), 30);
    StepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 35);
    StepSeconds(0.5);
    EXPECT_EQ(ps->particleCount(), 65) << "a looping system bursts again each cycle";

    // Turned off early in the second cycle, whose burst of 5 at its half is still to come: 65 + 5
    // = 70.
    ps->looping = false;
    StepSeconds(2);
    EXPECT_EQ(ps->particleCount(), 70) << "a system that stops looping finishes its cycle and stops emitting";
    EXPECT_FALSE(ps->isEmitting());
}

TEST_F(ParticleSystemTest, ParticlesLiveTheirLifetimeThenTheSystemStops) {
    ParticleSystem* ps = Make();
    ps->startLifetime = 0.5f;
    ps->bursts = {{0, 10}};
    // Shorter than the lifetime of 0.5 s, so there is a stretch in which emission is over but the
    // system still counts as playing because particles are alive.
    ps->duration = 0.2f;
    ps->looping = false;
    ps->Play();
    Step(1);
    ASSERT_EQ(ps->particleCount(), 10);
    StepSeconds(0.4);
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying()) << "past its duration but with particles alive";
    EXPECT_TRUE(ps->IsAlive());
    StepSeconds(0.2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_EQ(engine->System<FxSystem>().activeCount(), 0u) << "a finished system is no longer stepped";
}

TEST_F(ParticleSystemTest, RateEmissionGivesItsRateOverASecond) {
    struct Case {
        float rate;
        double dt;
    };
    // Most of these rates give a fraction of a particle per frame, which has to be carried over: 7
    // a second at 0.1 s is 0.7 a frame and must add up to 7 after ten frames, where rounding each
    // frame would give 0 or 10.
    for (const Case& c : {Case{10, 1.0 / 30}, Case{10, 1.0 / 60}, Case{45, 1.0 / 30}, Case{7, 0.1}}) {
        ParticleSystem* ps = Make();
        ps->rateOverTime = c.rate;
        ps->Play();
        StepSeconds(1, c.dt);
        EXPECT_EQ(ps->particleCount(), static_cast<int>(c.rate)) << c.rate << "/s at " << c.dt << " s frames";
        // Removed before the next case so that systems do not pile up in the engine.
        Destroy(ps->gameObject());
        Step(1);
    }
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFinishWhileClearingRemovesThem) {
    ParticleSystem* stopped = Make("Stopped");
    ParticleSystem* cleared = Make("Cleared");
    ParticleSystem* playing = Make("Playing");
    for (ParticleSystem* ps : {stopped, cleared, playing}) {
        ps->rateOverTime = 30;
        ps->startLifetime = 1;
        ps->Play();
    }
    StepSeconds(0.5);
    const int before = stopped->particleCount();
    // Half a second at 30 a second gives about 15, enough to make the later comparisons
    // meaningful.
    ASSERT_GT(before, 10);

    stopped->Stop();
    cleared->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    playing->Clear();
    EXPECT_TRUE(stopped->isStopped());
    EXPECT_FALSE(stopped->isEmitting());
    EXPECT_EQ(stopped->particleCount(), before) << "Stop keeps what is alive";
    EXPECT_EQ(cleared->particleCount(), 0);
    EXPECT_EQ(playing->particleCount(), 0);
    EXPECT_TRUE(playing->isPlaying()) << "Clear does not stop emitting";

    // Three frames are short enough that the oldest particle, about 0.6 s old, is still within its
    // lifetime of 1 s; a changed count could only come from new emission.
    Step(3);
    EXPECT_EQ(stopped->particleCount(), before) << "no new particles after Stop";
    EXPECT_GT(playing->particleCount(), 0);
    StepSeconds(1);
    EXPECT_EQ(stopped->particleCount(), 0) << "the live ones ran out";
    EXPECT_EQ(cleared->particleCount(), 0);
}

TEST_F(ParticleSystemTest, SimulateWithRestartRepeatsExactlyForASeed) {
    ParticleSystem* a = Make("A");
    ParticleSystem* b = Make("B");
    ParticleSystem* c = Make("C");
    for (ParticleSystem* ps : {a, b, c}) {
        ps->rateOverTime = 20;
        ps->bursts = {{0, 5}};
        ps->startSpeed = FloatRange(1, 3);
        ps->spread = 360;
        ps->gravity = Vec3(0, -9.8f, 0);
    }
    // The speed range and the full spread depend on random draws, so systems with the same seed
    // must agree and the one with another seed must differ.
    a->randomSeed = b->randomSeed = 7;
    c->randomSeed = 8;
    a->Simulate(0.75f);
    b->Simulate(0.75f);
    c->Simulate(0.75f);
    EXPECT_TRUE(a->isPaused()) << "Simulate leaves it paused";
    // The burst of 5 at the start plus 20 a second for 0.75 s, which is 15.
    EXPECT_EQ(a->particleCount(), 5 + 15);
    EXPECT_EQ(Positions(*a), Positions(*b)) << "one seed, one picture";
    EXPECT_NE(Positions(*a), Positions(*c));

    const auto first = Positions(*a);
    Step(10);
    EXPECT_EQ(Positions(*a), first) << "paused particles hold still";
    a->Play();
    Step(5);
    EXPECT_NE(Positions(*a), first);
    // Starts again from the beginning instead of adding 0.75 s to what was played, so the saved
    // picture comes back exactly.
    a->Simulate(0.75f);
    EXPECT_EQ(Positions(*a), first) << "a restart repeats it";

    // The start-over sequence of an effect player: rewind, advance by nothing, play.
    a->Simulate(0);
    EXPECT_EQ(a->particleCount(), 5) << "bursts at the start come out at once";
    a->Play();
    // One frame at 20 a second is less than a whole particle, so a higher count here could only
    // mean that the starting burst was repeated.
    Step(1);
    EXPECT_EQ(a->particleCount(), 5) << "and not a second time on play";
}

TEST_F(ParticleSystemTest, MaxParticlesCapsEveryKindOfEmission) {
    ParticleSystem* ps = Make();
    ps->maxParticles = 20;
    ps->bursts = {{0, 50}};
    ps->rateOverTime = 100;
    ps->Play();
    Step(1);
    // The burst of 50 is cut to the 20 places there are. With a lifetime of 10 s none comes free,
    // so neither the steady rate nor the Emit call below can add more.
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Emit(10);
    Step(3);
    EXPECT_EQ(ps->particleCount(), 20);
}

TEST_F(ParticleSystemTest, PlayOnAwakeUnlessCodeSpokeFirstAndChildrenFollowTheirParent) {
    GameObject* auto_ = GameObject::Create("Auto");
    auto* autoPs = auto_->AddComponent<ParticleSystem>();
    EXPECT_TRUE(autoPs->isPlaying()) << "plays when it first becomes active";

    GameObject* held = GameObject::Create("Held");
    held->SetActive(false);
    auto* heldPs = held->AddComponent<ParticleSystem>();
    // An explicit Stop before the first activation outweighs playOnAwake, which is on by default,
    // as the first system shows.
    heldPs->Stop();
    held->SetActive(true);
    EXPECT_FALSE(heldPs->isPlaying()) << "stopped by code before it became active";

    ParticleSystem* parent = Make("Parent");
    ParticleSystem* child = Make("Child", parent->gameObject());
    parent->Play();
    EXPECT_TRUE(child->isPlaying());
    parent->Stop(false);
    EXPECT_TRUE(child->isPlaying()) << "without children";
    // The parent is already stopped, yet the call must still pass on to the child.
    parent->Stop();
    EXPECT_TRUE(child->isStopped());
}

TEST_F(ParticleSystemTest, EmitWorksWhileStoppedAndInactiveSystemsHoldStill) {
    ParticleSystem* ps = Make();
    ps->startSpeed = 1;
    ps->spread = 0;
    ps->Emit(3);
    EXPECT_EQ(ps->particleCount(), 3);
    EXPECT_TRUE(ps->isStopped());
    // A stopped system emits nothing by itself but still moves and ages the particles it has.
    StepSeconds(1);
    EXPECT_NEAR(ps->particles()[0].position.y, 1, 1e-3f) << "straight up at one unit a second";

    ps->gameObject()->SetActive(false);
    StepSeconds(1);
    EXPECT_NEAR(ps->particles()[0].position.y, 1, 1e-3f);
    ps->gameObject()->SetActive(true);
    StepSeconds(1);
    // Height 2, not 3: the second spent inactive neither moved the particles nor is made up for
    // afterwards.
    EXPECT_NEAR(ps->particles()[0].position.y, 2, 1e-3f);
}

TEST_F(ParticleSystemTest, LocalParticlesFollowTheEmitterAndWorldOnesStayBehind) {
    ParticleSystem* local = Make("Local");
    ParticleSystem* world = Make("World");
    world->simulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* ps : {local, world}) {
        ps->startSpeed = 0;
        ps->transform().SetPosition(Vec3(1, 1, 0));
        ps->Emit(1);
        // Moved after emitting, which is what separates the two spaces: the local particle is
        // carried along to x = 5, the world one stays at x = 1.
        ps->transform().SetPosition(Vec3(5, 1, 0));
    }
    Step(1);
    EXPECT_EQ(local->particleToWorld().MultiplyPoint(local->particles()[0].position), Vec3(5, 1, 0));
    EXPECT_EQ(world->particleToWorld().MultiplyPoint(world->particles()[0].position), Vec3(1, 1, 0));
}

TEST_F(ParticleSystemTest, EachVisibleParticleBecomesOneQuadOfItsColourAndSize) {
    ParticleSystem* ps = Make();
    auto sprite = std::make_shared<Sprite>();
    sprite->name = "spark";
    sprite->widthPx = 64;
    sprite->heightPx = 32;
    ps->sprite = sprite;
    ps->startSpeed = 0;
    ps->startSize = 0.5f;
    ps->endSizeScale = 2;
    ps->startLifetime = 1;
    ps->startColor = Color(1, 0, 0, 1);
    ps->endColor = Color(1, 0, 0, 0);
    ps->transform().SetPosition(Vec3(2, 1, 0));
    ps->Emit(2);
    // Half of the lifetime, so size and colour are midway: 0.5 to 1 unit gives 0.75 units or 75
    // px, the height is 75 * 32 / 64 = 37.5 px, and alpha is 0.5.
    StepSeconds(0.5);

    CameraView view; // 100 px a unit, the origin at the screen's centre
    view.a = 100;
    // Negative because screen y grows downwards: the emitter at (2, 1) lands at 640 + 200 = 840
    // and 400 - 100 = 300.
    view.d = -100;
    view.tx = 640;
    view.ty = 400;
    view.clip = Rect(0, 0, 1280, 800);
    std::vector<DrawItem> items;
    ps->AppendDrawItems(view, ps->transform().localToWorldMatrix(), items);
    ASSERT_EQ(items.size(), 2u);
    for (const DrawItem& item : items) {
        EXPECT_EQ(item.kind, DrawKind::Sprite);
        EXPECT_EQ(item.sprite, sprite);
        EXPECT_NEAR(item.center.x, 840, 0.01f);
        EXPECT_NEAR(item.center.y, 300, 0.01f);
        EXPECT_NEAR(item.size.x, 75, 0.1f) << "half way from 0.5 to 1 unit across";
        EXPECT_NEAR(item.size.y, 37.5f, 0.1f) << "the sprite keeps its shape";
        EXPECT_NEAR(item.color.a, 0.5f, 1e-3f);
        EXPECT_EQ(item.objectId, ps->gameObject()->instanceId());
    }
    DrawItem single;
    // The call for a single item has to refuse, so a system is drawn only through AppendDrawItems.
    EXPECT_FALSE(ps->MakeDrawItem(view, Mat4(), single)) << "a system is never one quad";
}

} // namespace
