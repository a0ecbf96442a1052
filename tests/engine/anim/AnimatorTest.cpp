/*
 * Drives the animator's state machine through its parameters and checks which state it reaches and
 * how that state's clip poses the object. Make starts an animator from one of the two JSON
 * controllers above the fixture. Tests then set bools and triggers, call Step and compare the
 * state name, often as a table handed to Run. Parameters are set between steps and the result is
 * read after the next one. Timing follows 30 frames a second, with a state's first frame showing
 * its clip at time 0. The last test takes the controller from scene data.
 */
#include "engine/anim/Animator.h"
#include "engine/SceneBuilder.h"
#include "engine/anim/AnimRegistry.h"
#include "support/EngineFixture.h"

#include <functional>

using namespace wb;

namespace {

// A dialog that pops in on "On" and, on "Off" with the bool "Off" set, shrinks away and goes back to
// hidden when the shrinking clip has ended; "Reset" from anywhere hides it at once.
constexpr const char* DIALOG = R"({
    "bools": ["On", "Off"], "triggers": ["On", "Off"], "entry": "Hidden",
    "states": {
        "Hidden":  { "clip": {"name": "Hidden", "curves": [{"property": "localScale", "keys": [[0, 0]]}]},
                     "transitions": [{"to": "Shown", "when": [{"trigger": "On"}]}] },
        "Shown":   { "clip": {"name": "Pop", "curves": [{"property": "localScale", "keys": [[0, 0], [0.2, 1]]}]},
                     "transitions": [{"to": "Hiding", "when": [{"trigger": "Off"}, {"bool": "Off", "is": true}]}] },
        "Hiding":  { "clip": {"name": "Shrink", "curves": [{"property": "localScale", "keys": [[0, 1], [0.2, 0]]}]},
                     "transitions": [{"to": "Hidden", "exitTime": 1}] } },
    "anyState": [{"to": "Hidden", "when": [{"trigger": "Reset"}]}] })";

// A lock that stays shut while "locked" holds.
constexpr const char* LOCK = R"({
    "bools": {"locked": true},
    "states": {
        "Locked": { "transitions": [{"to": "Open", "when": [{"bool": "locked", "is": false}]}] },
        "Open":   { "transitions": [{"to": "Locked", "when": [{"bool": "locked"}]}] } } })";

class AnimatorTest : public test::EngineTest {
protected:
    // Both stages report through EXPECT with the message they produced. A controller that fails to
    // build is still returned, as null, because a function with a result cannot use ASSERT.
    static std::shared_ptr<const AnimatorController> Controller(const std::string& json) {
        Value v;
        std::string error;
        EXPECT_TRUE(Value::Parse(json, v, error)) << error;
        auto c = AnimatorController::FromValue(v, "Test", error);
        EXPECT_TRUE(c) << error;
        return c;
    }

    Animator* Make(const std::string& name, const char* json) {
        GameObject* o = GameObject::Create(name);
        auto* a = o->AddComponent<Animator>();
        a->controller = Controller(json);
        // Added before its controller was set: the first activation is what starts it.
        o->SetActive(false);
        // From here the machine stands in its entry state and accepts parameters, so tests may set
        // a trigger before their first Step.
        o->SetActive(true);
        return a;
    }

    // One step of a scripted run. A null act means that time simply passes.
    struct Row {
        const char* what;
        std::function<void(Animator&)> act;
        int frames;
        const char* state;
    };
    // Rows share one animator and build on each other, so their order matters. A mismatch is
    // reported with the row's text and the remaining rows still run, which means that one wrong
    // transition can show up as several failures.
    void Run(Animator& a, const std::vector<Row>& rows) {
        for (const Row& r : rows) {
            if (r.act)
                r.act(a);
            Step(r.frames);
            EXPECT_EQ(a.currentStateName(), r.state) << r.what;
        }
    }
};

TEST_F(AnimatorTest, TriggersAreConsumedOnceAndBoolsHoldTheirConditions) {
    Animator* a = Make("Dialog", DIALOG);
    // The sixth row also proves that "On" was used up: a leftover trigger would send Hidden
    // straight back to Shown. That row allows 8 frames because the shrinking clip lasts 0.2 s, or
    // 6 frames after its first. "Reset" is missing from the controller's "triggers" list and is
    // named only in a condition, yet the last row expects it to work.
    Run(*a, {
                {"starts in its entry state", nullptr, 1, "Hidden"},
                {"a trigger moves it", [](Animator& x) { x.SetTrigger("On"); }, 1, "Shown"},
                {"the trigger was used up", nullptr, 10, "Shown"},
                {"a trigger alone is not enough when a bool is also asked for",
                 [](Animator& x) { x.SetTrigger("Off"); }, 3, "Shown"},
                {"the waiting trigger fires once the bool holds", [](Animator& x) { x.SetBool("Off", true); },
                 1, "Hiding"},
                {"an exit time leads on when the clip has ended", nullptr, 8, "Hidden"},
                {"Play jumps to a state", [](Animator& x) { x.Play("Hiding"); }, 1, "Hiding"},
                {"any-state transitions go from everywhere", [](Animator& x) { x.SetTrigger("Reset"); }, 1,
                 "Hidden"},
            });
    EXPECT_FALSE(a->IsTriggerSet("On"));
    EXPECT_FALSE(a->IsTriggerSet("Off")) << "used by the transition to Hiding";
    // "Off" is both a bool and a trigger in this controller. The trigger has been consumed while
    // the bool keeps its value, so the two must be stored apart.
    EXPECT_TRUE(a->GetBool("Off"));
    EXPECT_EQ(a->transform().localScale(), Vec3(0, 0, 0));
}

TEST_F(AnimatorTest, TheCurrentStatesClipPosesTheObject) {
    Animator* a = Make("Dialog", DIALOG);
    a->SetTrigger("On");
    Step(1);
    EXPECT_EQ(a->transform().localScale(), Vec3(0, 0, 0)) << "a state shows its clip's first frame first";
    // Three frames after the first is 0.1 s, half of the 0.2 s clip, hence a scale of 0.5.
    Step(3);
    EXPECT_NEAR(a->transform().localScale().x, 0.5f, 1e-3f);
    // Far past the clip's end, so the pose is final and the system should have dropped the
    // animator from its count.
    Step(10);
    EXPECT_EQ(a->transform().localScale(), Vec3::One());
    EXPECT_EQ(engine->System<AnimationSystem>().playingCount(), 0u) << "a settled machine is not stepped";

    // The reset has to come before SetTrigger. In the opposite order it would clear the trigger,
    // and the transition to Hiding, which asks for the trigger and the bool together, would not be
    // taken.
    a->ResetTrigger("Off");
    a->SetBool("Off", true);
    a->SetTrigger("Off");
    Step(1);
    EXPECT_EQ(a->currentStateName(), "Hiding") << "a parameter change wakes a settled machine";
}

TEST_F(AnimatorTest, ABoolHoldsAStateUntilItChanges) {
    // This controller names no entry, and the first row expects its first state. Its "bools" entry
    // is an object, which supplies starting values, and a bool condition without "is" asks for
    // true.
    Animator* a = Make("LockIcon", LOCK);
    Run(*a, {
                {"starts locked: the bool starts true", nullptr, 5, "Locked"},
                {"unlocking opens it", [](Animator& x) { x.SetBool("locked", false); }, 1, "Open"},
                {"and it stays open", nullptr, 10, "Open"},
                {"locking shuts it", [](Animator& x) { x.SetBool("locked", true); }, 1, "Locked"},
                {"setting the same value changes nothing", [](Animator& x) { x.SetBool("locked", true); }, 3,
                 "Locked"},
            });
}

TEST_F(AnimatorTest, UnknownParametersAndStatesAreLoggedNotFatal) {
    Animator* a = Make("Dialog", DIALOG);
    // None of these names occur in the controller. Each call has to leave the machine as it was
    // and write a warning that names the object.
    a->SetBool("Visible", true);
    a->SetTrigger("Pressed");
    a->ResetTrigger("Pressed");
    a->Play("Open");
    // Reading the name back gives false although true was set, so the unknown bool was not created
    // by the call.
    EXPECT_FALSE(a->GetBool("Visible"));
    Step(2);
    EXPECT_EQ(a->currentStateName(), "Hidden");
    EXPECT_TRUE(Debug::Contains("Animator \"Dialog\": no bool parameter \"Visible\""));
    EXPECT_TRUE(Debug::Contains("Animator \"Dialog\": no trigger parameter \"Pressed\""));
    EXPECT_TRUE(Debug::Contains("Animator \"Dialog\": no state \"Open\""));

    // An Animator without a controller has no parameters or states to look names up in, and the
    // calls must still return normally.
    GameObject* bare = GameObject::Create("Bare");
    auto* none = bare->AddComponent<Animator>();
    none->SetTrigger("On");
    none->Play("Shown");
    Step(1);
    EXPECT_EQ(none->currentStateName(), "") << "without a controller there is no state";
}

TEST_F(AnimatorTest, ReactivationStartsFromTheEntryUnlessTheStateIsKept) {
    Animator* fresh = Make("Fresh", DIALOG);
    Animator* kept = Make("Kept", DIALOG);
    kept->keepStateOnDisable = true;
    // Both animators reach Shown and use up "On" on the way. That matters for the fresh one: with
    // the trigger still set it would leave Hidden again right after restarting.
    for (Animator* a : {fresh, kept})
        a->SetTrigger("On");
    Step(1);
    for (Animator* a : {fresh, kept}) {
        a->gameObject()->SetActive(false);
        a->gameObject()->SetActive(true);
    }
    Step(1);
    EXPECT_EQ(fresh->currentStateName(), "Hidden");
    EXPECT_EQ(kept->currentStateName(), "Shown");
}

TEST_F(AnimatorTest, AnUnscaledAnimatorRunsWhileTheGameIsPaused) {
    Animator* game = Make("Game", DIALOG);
    Animator* menu = Make("Menu", DIALOG);
    menu->useUnscaledTime = true;
    Time::SetTimeScale(0);
    // Both animators receive the trigger, but only the unscaled one gets 3 / 30 = 0.1 s into its
    // 0.2 s clip. The other keeps a scale of 0.
    for (Animator* a : {game, menu})
        a->SetTrigger("On");
    Step(4);
    EXPECT_EQ(game->transform().localScale(), Vec3(0, 0, 0));
    EXPECT_NEAR(menu->transform().localScale().x, 0.5f, 1e-3f);
}

TEST_F(AnimatorTest, ControllersComeFromSceneDataWithTheirFaultsNamed) {
    // The scene names its component by type, so the types must be registered before anything is
    // built. The other tests add the component directly and do without this.
    RegisterAnimComponents(TypeRegistry::Global());
    // The text is pasted in as a JSON value, so it may be a whole controller or a quoted name, as
    // in the last case below.
    auto build = [](const std::string& controller, std::string& error) {
        Value doc;
        const std::string text =
            R"({"objects": [{"name": "Dialog", "components": [{"type": "Animator", "controller": )" +
            controller + "}]}]}";
        if (!Value::Parse(text, doc, error))
            return false;
        SceneBuilder builder(SceneManager::GetActiveScene(), "inline");
        if (!builder.BuildScene(doc))
            return (error = builder.error()), false;
        builder.Activate();
        return true;
    };
    // One string serves all the builds that follow. A build that fails in the builder replaces it,
    // so each comparison sees the message of its own case.
    std::string error;
    ASSERT_TRUE(build(DIALOG, error)) << error;
    // No switching off and on is needed as in Make, because the builder sets the controller before
    // Activate.
    auto* a = GameObject::Find("Dialog")->GetComponent<Animator>();
    a->SetTrigger("On");
    Step(1);
    EXPECT_EQ(a->currentStateName(), "Shown");

    struct Case {
        const char* controller;
        const char* error;
    };
    // Each fault is expected with its place inside the controller. The first reaches down to one
    // transition's target, and the second is a transition that has neither a condition nor an exit
    // time and so has nothing to wait for.
    const Case cases[] = {
        {R"({"states": {"A": {"transitions": [{"to": "B", "when": [{"trigger": "Go"}]}]}}})",
         "states.A.transitions[0].to: no state \"B\""},
        {R"({"states": {"A": {"transitions": [{"to": "A"}]}}})", "needs a condition or an exitTime"},
        {R"({"states": {"A": {}}, "entry": "B"})", "entry: no state \"B\""},
        {R"({"states": {"A": {"transitions": [{"to": "A", "when": [{"trigger": "X", "bool": "Y"}]}]}}})",
         "states.A.transitions[0].when[0]: expected {\"trigger\": name}"},
        {R"({"states": {}})", "states: expected an object of named states"},
        {R"("NoSuchController")", "no animator controller \"NoSuchController\""},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(build(c.controller, error)) << c.controller;
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error;
    }
}

} // namespace
