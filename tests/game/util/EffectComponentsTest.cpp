/*
 * Runs small visual components in a real engine and checks what they did to the object they sit
 * on: its scale, position, angle, colour, sprite or existence. Each test builds objects, sets the
 * component's fields, advances the clock in frames of 1/32 s and reads the result back. Most of
 * the timing checks share one table, whose rows pair a build function with values expected at
 * given moments. The rest have their own tests because they count changes, depend on the camera,
 * draw random values, or need sounds or the mouse.
 */
#include "game/util/EffectsTestSupport.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "support/BuildFromJson.h"
#include "util/BlinkAnimation.h"
#include "util/BlinkXTimes.h"
#include "util/CrossFade.h"
#include "util/DestroyOnStart.h"
#include "util/GuiProgressBar.h"
#include "util/MoveSomeSteps.h"
#include "util/ParticleSystemController.h"
#include "util/ProgressBar.h"
#include "util/PulsationScript.h"
#include "util/PunchToScale.h"
#include "util/QvStickToBottom.h"
#include "util/RCGRemoveAfter.h"
#include "util/RandomizeStartRotation.h"
#include "util/RotateSomeSteps.h"
#include "util/RotatingGemScript.h"
#include "util/RotationScript.h"
#include "util/SpriteTinter.h"
#include "util/appear.h"

#include <functional>

namespace wb::test {
namespace {

class EffectComponentsTest : public EffectsTest {
protected:
    // A sprite with nothing but a name, which is enough because the cross-fade case tells pictures
    // apart by name alone.
    static std::shared_ptr<Sprite> Picture(const std::string& name) {
        auto s = std::make_shared<Sprite>();
        s->name = name;
        return s;
    }
};

// The sprite starts disabled, so finding it toggled to hidden proves that StartBlinking showed it
// first. The ninth toggle is odd and hides the sprite, so the tenth blink, which also leaves it
// hidden, changes nothing visible. That is why ten blinks give nine toggles.
TEST_F(EffectComponentsTest, BlinkingTenTimesIsNineTogglesAndThenHidden) {
    GameObject* o = GameObject::Create("Badge");
    auto* sprite = o->AddComponent<SpriteRenderer>();
    auto* blink = o->AddComponent<BlinkXTimes>();
    blink->intervalInSeconds = 0.25f;
    sprite->SetEnabled(false);
    blink->StartBlinking();
    // Starts at 1 because the first toggle happened inside StartBlinking, before the loop could
    // see it.
    int toggles = 1;
    bool last = sprite->enabled();
    EXPECT_FALSE(last) << "shown, and the first blink toggles it at once";
    // Five seconds, twice the 2.5 s that ten blinks of 0.25 s need, so an eleventh blink would
    // show up in the counts.
    for (int i = 0; i < 5 * 32; ++i) {
        Step(1, STEP);
        if (sprite->enabled() != last) {
            last = sprite->enabled();
            ++toggles;
        }
    }
    EXPECT_EQ(blink->blinkCount, 10);
    EXPECT_FALSE(sprite->enabled());
    EXPECT_EQ(toggles, 9) << "nine toggles, then the tenth blink hides it for good";

    // Shown first and blinking later.
    blink->ShowThenBlink(1);
    EXPECT_TRUE(sprite->enabled());
    // Stops one frame short of the full second, where no blink may have been counted yet. The two
    // steps that follow cross the moment, and the count of 1 also shows that the earlier 10 was
    // reset.
    StepTo(engine->clock().time + 1 - STEP);
    EXPECT_TRUE(sprite->enabled());
    EXPECT_EQ(blink->blinkCount, 0);
    Step(2, STEP);
    EXPECT_EQ(blink->blinkCount, 1);
}

// Both components move by their whole speed in each step, so the positions are whole numbers and
// can be compared exactly. The first leg is 5 steps, from the middle to one end, and each later
// leg is 10: 5 + 10 + 10 makes the 25 samples.
TEST_F(EffectComponentsTest, SteppingBackAndForthTurnsAfterHalfALegAndThenEveryLeg) {
    GameObject* mover = GameObject::Create("Mover");
    auto* move = mover->AddComponent<MoveSomeSteps>();
    move->speed = {1, 0, 0};
    GameObject* rocker = GameObject::Create("Rocker");
    auto* rock = rocker->AddComponent<RotateSomeSteps>();
    rock->speed = {0, 0, 2};
    std::vector<float> x, angle;
    for (int i = 0; i < 25; ++i) {
        Step(1, STEP);
        x.push_back(mover->transform().localPosition().x);
        // Halved because the rocker turns 2 degrees a step, which lets one table serve both. The
        // angles must come back signed: at the far end the raw value is -10, not 350.
        angle.push_back(rocker->transform().localEulerAngles().z / 2);
    }
    const std::vector<float> expected = {1,  2,  3,  4,  5,  4,  3, 2, 1, 0, -1, -2, -3,
                                         -4, -5, -4, -3, -2, -1, 0, 1, 2, 3, 4,  5};
    EXPECT_EQ(x, expected);
    EXPECT_EQ(angle, expected);
}

// Each component's motion over time, sampled at the moments its fields name.
TEST_F(EffectComponentsTest, TimingsFollowTheirFields) {
    // One row of the table. The build function makes the object and returns a second function that
    // measures it, so each row can reduce its own kind of result to a single float.
    struct Case {
        const char* component;
        // Builds the object; returns what to measure.
        std::function<std::function<float()>(EffectComponentsTest&)> build;
        // Times must ascend, because StepTo only moves forward and a moment already passed would
        // be read late. A time of 0 takes no step and reads the object just as build left it.
        std::vector<std::pair<double, float>> samples; // seconds from the build, expected value
        float tolerance = 1e-4f;
    };
    // Holds the object through a Ref, which tests false once the object is destroyed. The removal
    // cases below use the same property to turn existence into 1 or 0.
    const auto scaleX = [](GameObject* o) {
        return [r = Ref<GameObject>(o)] { return r->transform().localScale().x; };
    };
    const Case cases[] = {
        {"PulsationScript",
         [&](EffectComponentsTest&) {
             GameObject* o = GameObject::Create("Pulse");
             auto* p = o->AddComponent<PulsationScript>();
             p->speed = 0.5f, p->delayTime = 1, p->targetScale = 2;
             return scaleX(o);
         },
         // Wait 1, grow 0.5, shrink 0.5 while the next wait of 1 runs, grow again...
         // (from its first frame, when it starts).
         {{0.5, 1},
          {1 + STEP, 1},
          {1.5 + STEP, 2},
          {2 + STEP, 1},
          {2.5 + STEP, 1},
          {3 + STEP, 2},
          {3.5 + STEP, 1}}},
        {"PunchToScale",
         [&](EffectComponentsTest&) {
             // The sample at 0 s shows that StartPunching changes the scale at once, without
             // waiting for a frame. The scale then overshoots to 2.5 and settles on the object's
             // own 2, not on 1.
             GameObject* o = GameObject::Create("Punch");
             o->transform().SetLocalScale({2, 2, 1});
             o->AddComponent<PunchToScale>()->StartPunching(0.5f);
             return scaleX(o);
         },
         {{0, 0.5f}, {0.25, 2.5f}, {0.5, 2}, {1, 2}}},
        {"SpriteTinter",
         [&](EffectComponentsTest&) {
             // The fade begins on the first frame, hence the extra STEP in the sample times. Red
             // is at 0.5 after half a second and at 0 after a full one, and the sample at 2 s
             // checks that it stays there.
             GameObject* o = GameObject::Create("Tint");
             auto* sprite = o->AddComponent<SpriteRenderer>();
             auto* tint = o->AddComponent<SpriteTinter>();
             tint->targetColorTint = Color(0, 0, 0, 1);
             return [r = Ref<SpriteRenderer>(sprite)] { return r->color.r; };
         },
         {{0.5 + STEP, 0.5f}, {1 + STEP, 0}, {2, 0}}},
        {"RCGRemoveAfter",
         [&](EffectComponentsTest&) {
             // The samples bracket the deadline: still there one frame before 0.5 s and gone one
             // frame after. The frame at exactly 0.5 s is left open.
             GameObject* o = GameObject::Create("Short");
             o->AddComponent<RCGRemoveAfter>()->removeAfter = 0.5f;
             return [r = Ref<GameObject>(o)] { return r ? 1.0f : 0.0f; };
         },
         {{0.25, 1}, {0.5 - STEP, 1}, {0.5 + STEP, 0}}},
        {"DestroyOnStart",
         [&](EffectComponentsTest&) {
             GameObject* o = GameObject::Create("Helper");
             o->AddComponent<DestroyOnStart>();
             return [r = Ref<GameObject>(o)] { return r ? 1.0f : 0.0f; };
         },
         {{STEP, 0}}},
        {"RotatingGemScript",
         [&](EffectComponentsTest&) {
             // 80.8 degrees over 8 frames is 10.1 a frame. That step has no exact binary form, so
             // this row allows more rounding than the others.
             GameObject* o = GameObject::Create("Gem");
             o->AddComponent<RotatingGemScript>();
             return [r = Ref<GameObject>(o)] { return r->transform().localEulerAngles().z; };
         },
         {{8 * STEP, 80.8f}},
         1e-3f},
        {"RotationScript",
         [&](EffectComponentsTest&) {
             // The speed is applied per step and not per second: 8 steps of 3 degrees make 24.
             GameObject* o = GameObject::Create("Wheel");
             o->AddComponent<RotationScript>()->speed = {0, 0, 3};
             return [r = Ref<GameObject>(o)] { return r->transform().localEulerAngles().z; };
         },
         {{8 * STEP, 24}}},
        {"CrossFade",
         [&](EffectComponentsTest&) {
             GameObject* o = GameObject::Create("Backdrop");
             auto* sprite = o->AddComponent<SpriteRenderer>();
             sprite->sprite = Picture("day");
             auto* fade = o->AddComponent<CrossFade>();
             // The blend grows by 2 a second, so 4 frames (0.125 s) give 0.25 and 16 frames (0.5
             // s) complete it. Reading exactly 10 from then on means the blend has also gone back
             // to 0 after the swap.
             fade->BlendSpeed = 2;
             fade->newTexture = Picture("evening");
             fade->newOffset = {0.5f, 0};
             fade->newTiling = {0.5f, 1};
             fade->CrossFadeToNew();
             // The blend while it runs, then 10 once the new picture has become the sprite's own.
             return [r = Ref<SpriteRenderer>(sprite)] {
                 // Picture, offset and tiling must all have changed over, since a swap of the
                 // picture alone would show the wrong part of it.
                 const bool swapped =
                     r->sprite->name == "evening" && r->textureOffset.x == 0.5f && r->textureScale.x == 0.5f;
                 return r->blend + (swapped ? 10.0f : 0.0f);
             };
         },
         {{4 * STEP, 0.25f}, {8 * STEP, 0.5f}, {16 * STEP, 10}, {1, 10}}},
        {"BlinkAnimation",
         [&](EffectComponentsTest&) {
             GameObject* o = GameObject::Create("Eyes");
             auto* sprite = o->AddComponent<SpriteRenderer>();
             auto* blink = o->AddComponent<BlinkAnimation>();
             blink->rate = 2;
             // One call plays the frames once. The last sample tells this from a loop: a cycle of
             // 12 steps would be on frame 2 at step 30 and read 1, while a finished blink rests on
             // frame 0.
             blink->Blink();
             // The frame's offset as x + 2y: frames 0, 1, 2, 3 of a 2 x 2 sheet read 0, 0.5, 1, 1.5.
             return [r = Ref<SpriteRenderer>(sprite)] {
                 EXPECT_EQ(r->textureScale, Vec2(0.5f, 0.5f));
                 return r->textureOffset.x + 2 * r->textureOffset.y;
             };
         },
         {{2 * STEP, 0}, {3 * STEP, 0.5f}, {6 * STEP, 1}, {9 * STEP, 1.5f}, {12 * STEP, 0}, {30 * STEP, 0}}},
        {"appear",
         [&](EffectComponentsTest&) {
             GameObject* o = GameObject::Create("Sign");
             // The object stays inactive until the fields are set, because the component acts on
             // activation: the sample at 0 s already finds it moved by the full distance of 2. It
             // waits out the delay there and then eases back to 0. The wide tolerance is for the
             // easing curve, which is only sampled roughly.
             o->SetActive(false);
             o->transform().SetLocalPosition({1, 0, 0});
             auto* a = o->AddComponent<appear>();
             a->distance = {0, 2, 0};
             a->delay = 0.5f;
             a->smoothTime = 0.25f;
             o->SetActive(true);
             return [r = Ref<GameObject>(o)] { return r->transform().localPosition().y; };
         },
         {{0, 2}, {0.5, 2}, {0.75, 0.8f}, {2.5, 0}},
         0.3f},
        {"GuiProgressBar",
         [&](EffectComponentsTest&) {
             GameObject* o = GameObject::Create("Loading");
             auto* image = o->AddComponent<Image>();
             auto* bar = o->AddComponent<GuiProgressBar>();
             bar->minFillAmount = 0.1f;
             bar->maxFillAmount = 0.9f;
             // Lets the bar start before it is given a value. This frame counts towards the sample
             // times, so 0.25 + STEP is a quarter second after SetValue. A value of 50 lands
             // halfway between the limits: 0.1 + 0.8 x 0.5 = 0.5.
             Step(1, STEP);
             bar->SetValue(50);
             return [r = Ref<Image>(image)] { return r->fillAmount; };
         },
         {{0.25 + STEP, 0.5f}, {1, 0.5f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // Taken before build, so that frames stepped inside build are counted. All rows share one
        // run, and only times relative to this start are comparable.
        const double start = engine->clock().time;
        const std::function<float()> measure = c.build(*this);
        for (const auto& [at, expected] : c.samples) {
            StepTo(start + at);
            EXPECT_NEAR(measure(), expected, c.tolerance) << "at " << at << " s";
        }
    }
}

// The bottom edge is the camera's height less its orthographic size: 1 - 5 = -4, then 1 - 6 = -5.
// The second half shows that the slot follows a camera that changes after the start. Only y may
// move.
TEST_F(EffectComponentsTest, ABannerSlotStaysOnTheScreensBottomEdge) {
    Screen::State().SetSize(1400, 1000);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 1, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    GameObject* slot = GameObject::Create("BannerSlot");
    slot->transform().SetPosition({2, 0, 3});
    slot->AddComponent<QvStickToBottom>();
    Step(1, STEP);
    EXPECT_NEAR(slot->transform().position().y, -4, 1e-4f);
    EXPECT_EQ(slot->transform().position().x, 2);
    EXPECT_EQ(slot->transform().position().z, 3);
    camera->orthographicSize = 6;
    Step(1, STEP);
    EXPECT_NEAR(slot->transform().position().y, -5, 1e-4f);
}

// The picked value is added to the rotation the object already has: 100 with a range of -30 to 30
// gives 70 to 130. An axis whose range is 0 to 0 must stay exactly as it was. Twenty objects are
// tried because one random pick could fall inside by luck.
TEST_F(EffectComponentsTest, AStartRotationIsPickedWithinEachAxissRange) {
    for (int i = 0; i < 20; ++i) {
        GameObject* o = GameObject::Create("Leaf");
        o->transform().SetLocalEulerAngles({0, 0, 100});
        auto* r = o->AddComponent<RandomizeStartRotation>();
        r->minRange = {0, 10, -30};
        r->maxRange = {0, 20, 30};
        Step(1, STEP);
        const Vec3 e = o->transform().localEulerAngles();
        EXPECT_EQ(e.x, 0);
        EXPECT_TRUE(e.y >= 10 && e.y <= 20) << e.y;
        EXPECT_TRUE(e.z >= 70 && e.z <= 130) << e.z;
    }
}

TEST_F(EffectComponentsTest, AParticleControllerPlaysItsBurstAfreshWithItsSound) {
    // The particle system sits on a child, so the controller has to search below its own object.
    // With no steady rate, the only particles are the 10 of the burst at time 0.
    GameObject* o = BuildObject(R"({"name": "Sparkles",
        "components": [{"type": "ParticleSystemController", "shouldStopOnAwake": true}],
        "children": [{"name": "Sparks", "components": [{"type": "ParticleSystem", "looping": false,
            "rateOverTime": 0, "bursts": [[0, 10]], "startLifetime": 0.5}]}]})");
    auto* controller = o->GetComponent<ParticleSystemController>();
    auto* system = o->GetComponentInChildren<ParticleSystem>();
    controller->sound = Clip("sparkle");
    EXPECT_EQ(controller->GetParticleSystem(), system);
    Step(2, STEP);
    EXPECT_EQ(system->particleCount(), 0) << "stopped when created";
    SoundsStarted();
    controller->Play();
    Step(2, STEP);
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_EQ(SoundsStarted(), std::vector<std::string>{"sparkle"});
    // The first burst lives 0.5 s, or 16 frames, and only 2 have passed. Without clearing, the
    // count below would be 20.
    controller->Play();
    Step(2, STEP);
    EXPECT_EQ(system->particleCount(), 10) << "played again from an empty start";
    controller->Stop();
    EXPECT_FALSE(system->emissionEnabled);
    Destroy(o);
    Step(1, STEP);
    EXPECT_EQ(GameObject::Find("Sparks"), nullptr);
}

TEST_F(EffectComponentsTest, AProgressBarTakesNoPointerInput) {
    Screen::State().SetSize(1400, 1000);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    camera->orthographicSize = 5;
    GameObject* o = GameObject::Create("Progress");
    o->AddComponent<BoxCollider2D>()->size = {4, 1};
    GameObject* thumb = GameObject::Create("Thumb", o);
    // The camera looks from z = -10, so this puts the thumb in front of the bar's own collider.
    thumb->transform().SetLocalPosition({0, 0, -0.1f});
    thumb->AddComponent<BoxCollider2D>()->size = {1, 1};
    auto* bar = o->AddComponent<ProgressBar>();
    Step(1, STEP);
    bar->SetValue(25);
    // A press on the thumb and a drag to the right end.
    InputSystem& input = Input::State();
    // Aims at wherever the thumb stands now, as its position may depend on the bar's value. Press,
    // drag and release each get their own frame, so that the components can see each state.
    input.InjectMousePosition(camera->WorldToScreenPoint(thumb->transform().position()).xy());
    input.InjectMouseButton(0, true);
    Step(1, STEP);
    // The view is 10 units over 1000 pixels, so a unit is 100 pixels and the centre is at 700. The
    // bar is 4 units wide and ends at 700 + 200 = 900.
    input.InjectMousePosition({900, 500});
    Step(1, STEP);
    input.InjectMouseButton(0, false);
    Step(1, STEP);
    EXPECT_FALSE(bar->isDragged);
    EXPECT_FLOAT_EQ(bar->value, 25);
}

} // namespace
} // namespace wb::test
