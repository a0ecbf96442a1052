/*
 * Checks the calls that a scene's JSON attaches to UI controls, from loading them to the method
 * that is run. The tests hand Load the components of one control and, where the scene loads, tap
 * it or set its value and read the journal in which UiReceiver notes its calls. Journal and type
 * registry outlive a single test, so the fixture registers the types and empties the journal each
 * time. A malformed call or a missing object fails the load, while an operation nobody has is only
 * logged and the other calls still run.
 */
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiReceiver.h"
#include "support/ErrorWatch.h"

#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRegistry.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace wb;
using test::UiReceiver;
using Journal = std::vector<std::string>;

namespace {

// Scenes written to a scratch folder and loaded as the game loads them.
class UiEventTest : public test::DrawTest {
protected:
    // The types have to be registered before Load, since the scene names its components by type.
    // The process id in the folder's name keeps test processes running side by side from writing
    // the same scene file.
    UiEventTest() {
        RegisterUiComponents(TypeRegistry::Global());
        TypeRegistry::Global().Register<Camera>();
        TypeRegistry::Global().Register<UiReceiver>();
        UiReceiver::Journal().clear();
        scratch = std::filesystem::temp_directory_path() / ("wb-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(scratch / "scenes");
        engine->resources().SetRoots({scratch});
    }
    ~UiEventTest() override { std::filesystem::remove_all(scratch); }

    // A scene with a receiver, a canvas holding one control (its components given as JSON), a panel,
    // and a camera.
    bool Load(const std::string& controlComponents) {
        // The temporary stream closes the file at the end of this statement, before LoadNow reads
        // it. controlComponents lands behind a comma, so it must hold one or more JSON objects
        // with commas between them and none at the end. A second Load in the same test overwrites
        // the file.
        std::ofstream(scratch / "scenes" / "Ui.json") << R"({ "name": "Ui", "objects": [
            { "name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
              "components": [ { "type": "Camera" } ] },
            { "name": "Receiver", "components": [ { "type": "UiReceiver" } ] },
            { "name": "Canvas", "components": [ { "type": "Canvas" }, { "type": "RectTransform" } ],
              "children": [
                { "name": "Panel", "components": [ { "type": "RectTransform" } ],
                  "children": [ { "name": "Label", "components": [ { "type": "UiReceiver" } ] } ] },
                { "name": "Control", "components": [
                    { "type": "RectTransform", "sizeDelta": [200, 80] },
                    { "type": "Image" }, )" + controlComponents +
                                                             R"( ] } ] } ] })";
        return engine->scenes().LoadNow("Ui");
    }
    GameObject* Control() { return GameObject::Find("Canvas/Control"); }
    void TapControl() {
        const Vec2 at = Control()->GetComponent<RectTransform>()->GetScreenRect().center();
        in().InjectMousePosition(at);
        // Press and release get a frame each, so that both changes of the button can be seen.
        in().InjectMouseButton(0, true);
        Step();
        in().InjectMouseButton(0, false);
        Step();
    }

    std::filesystem::path scratch;
};

TEST_F(UiEventTest, ButtonCallsItsTargetsInOrderWithTheirArguments) {
    // The panel is switched off last, after its child Label has had its own call.
    ASSERT_TRUE(Load(R"({ "type": "Button", "onClick": [
        { "target": "Receiver", "operation": "OnPlay" },
        { "target": "Receiver", "operation": "SetLevel", "argument": 7 },
        { "target": "Canvas/Panel/Label", "operation": "OnName", "argument": "Level7" },
        { "target": "Canvas/Panel", "operation": "SetActive", "argument": false } ] })"))
        << engine->scenes().lastError();
    Step();
    TapControl();
    EXPECT_EQ(UiReceiver::Journal(),
              (Journal{"Receiver.OnPlay", "Receiver.SetLevel 7", "Label.OnName Level7"}));
    // Find passes over inactive objects, which the null for the panel rests on; finding the
    // receiver shows that the lookup itself still works.
    EXPECT_FALSE(GameObject::Find("Receiver") == nullptr);
    EXPECT_EQ(GameObject::Find("Canvas/Panel"), nullptr) << "SetActive switched the panel off";

    // The dump shows the calls as they were written.
    const Value written = Control()->GetComponent<Button>()->GetType().FindField("onClick")->write(
        *Control()->GetComponent<Button>());
    ASSERT_TRUE(written.isArray());
    ASSERT_EQ(written.items().size(), 4u);
    // Arguments keep their JSON type, and targets come back as paths, not as the objects they were
    // resolved to.
    EXPECT_EQ(written.items()[1].Find("argument")->asInt(), 7);
    EXPECT_EQ(written.items()[0].Find("target")->asString(), "Receiver");
}

TEST_F(UiEventTest, ToggleAndSliderPassTheirValueUnlessTheCallNamesOne) {
    // Toggle and slider share one object, and the slider is not interactable so that the tap is
    // left to the toggle. The slider's handler is a single call in place of a list, and without a
    // target it goes to the UiReceiver added here.
    ASSERT_TRUE(Load(R"({ "type": "Toggle", "onValueChanged": [
        { "target": "Receiver", "operation": "OnToggle" },
        { "target": "Receiver", "operation": "SetLevel", "argument": 2 } ] },
        { "type": "Slider", "interactable": false, "onValueChanged": { "operation": "OnVolume" } },
        { "type": "UiReceiver" })"))
        << engine->scenes().lastError();
    Step();
    TapControl();
    EXPECT_EQ(UiReceiver::Journal(), (Journal{"Receiver.OnToggle true", "Receiver.SetLevel 2"}));
    UiReceiver::Journal().clear();
    // SetValue reports the change even though the slider is not interactable; 0.5 is journalled as
    // 50.
    Control()->GetComponent<Slider>()->SetValue(0.5f);
    EXPECT_EQ(UiReceiver::Journal(), (Journal{"Control.OnVolume 50"}))
        << "no target: the control's own object";
}

TEST_F(UiEventTest, AnObjectArgumentIsResolvedLikeATargetAndWrittenBackAsAPath) {
    ASSERT_TRUE(Load(R"({ "type": "Button", "onClick": [
        { "target": "Receiver", "operation": "OnObject", "argument": { "object": "Canvas/Control" } },
        { "target": "Receiver", "operation": "OnObject", "argument": { "object": "Canvas/Panel/Label" } } ] })"))
        << engine->scenes().lastError();
    Step();
    // Both arguments exist at load, where a missing one would fail the scene. The label goes only
    // afterwards, with a step for Destroy to take effect before the tap.
    Destroy(GameObject::Find("Canvas/Panel/Label"));
    Step();
    TapControl();
    EXPECT_EQ(UiReceiver::Journal(), (Journal{"Receiver.OnObject Control", "Receiver.OnObject null"}))
        << "an argument that has gone arrives as null";
    const Button* button = Control()->GetComponent<Button>();
    const Value written = button->GetType().FindField("onClick")->write(*button);
    const Value* argument = written.items()[0].Find("argument");
    ASSERT_TRUE(argument != nullptr && argument->isObject());
    EXPECT_EQ(argument->Find("object")->asString(), "Canvas/Control");
}

TEST_F(UiEventTest, ComponentNarrowsTheReceivers) {
    wb::test::ExpectError("no component of Canvas/Panel/Label of type Button has it");
    // Label has a UiReceiver but no Button, so the second call finds nobody although the object
    // does have the operation.
    ASSERT_TRUE(Load(R"({ "type": "Button", "onClick": [
        { "target": "Canvas/Panel/Label", "component": "UiReceiver", "operation": "OnPlay" },
        { "target": "Canvas/Panel/Label", "component": "Button", "operation": "OnPlay" } ] })"))
        << engine->scenes().lastError();
    Step();
    TapControl();
    EXPECT_EQ(UiReceiver::Journal(), (Journal{"Label.OnPlay"}));
    EXPECT_TRUE(Debug::Contains("no component of Canvas/Panel/Label of type Button has it"));
}

TEST_F(UiEventTest, AnOperationNobodyHasIsLoggedNotFatal) {
    wb::test::ExpectError("calls OnPaly but no component of Receiver has it");
    ASSERT_TRUE(Load(R"({ "type": "Button", "onClick": [ { "target": "Receiver", "operation": "OnPaly" },
                                                          { "target": "Receiver", "operation": "OnPlay" } ] })"));
    Step();
    TapControl();
    EXPECT_TRUE(Debug::Contains("calls OnPaly but no component of Receiver has it"));
    EXPECT_EQ(UiReceiver::Journal(), (Journal{"Receiver.OnPlay"}));
}

TEST_F(UiEventTest, BadCallsFailTheSceneWithWhatWasWrong) {
    wb::test::ExpectError("/onClick: ");
    // component is what Load splices into the control, message a fragment that the load error must
    // contain.
    struct Case {
        std::string component;
        std::string message;
    };
    // The last two entries give onClick a bare object, which is allowed, so it is their argument
    // that fails: one names a missing object, the other lacks the "object" key.
    const std::vector<Case> cases = {
        {R"({ "type": "Button", "onClick": [ { "target": "Nowhere", "operation": "OnPlay" } ] })",
         "missing object \"Nowhere\""},
        {R"({ "type": "Button", "onClick": [ { "target": "Receiver" } ] })", "needs an \"operation\""},
        {R"({ "type": "Button", "onClick": [ { "target": "Receiver", "operation": "OnPlay", "when": 1 } ] })",
         "unknown key \"when\""},
        {R"({ "type": "Button", "onClick": [ { "operation": "OnPlay", "argument": [1] } ] })", "argument:"},
        {R"({ "type": "Button", "onClick": "OnPlay" })", "expected a list of calls"},
        {R"({ "type": "Button", "onClick": { "operation": "OnObject", "argument": { "object": "Nowhere" } } })",
         "argument refers to a missing object \"Nowhere\""},
        {R"({ "type": "Button", "onClick": { "operation": "OnObject", "argument": { "path": "Receiver" } } })",
         "argument:"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(Load(c.component)) << c.component;
        EXPECT_NE(engine->scenes().lastError().find(c.message), std::string::npos)
            << engine->scenes().lastError() << "\nwanted: " << c.message;
        // Beside the reason, the error has to name the field, so that the faulty call can be found
        // in the scene.
        EXPECT_NE(engine->scenes().lastError().find("onClick"), std::string::npos)
            << engine->scenes().lastError();
    }
}

} // namespace
