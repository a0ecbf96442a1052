#include "engine/ui/UiFixture.h"

#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

#include <functional>
#include <string>
#include <vector>

using namespace wb;

namespace {

class PressCounter : public Component {
    WB_COMPONENT(PressCounter, Component)
public:
    int downs = 0;
    void OnMouseDown() override { ++downs; }
};

// The game's side of a press: what a screen reads of the keys in its frame.
class PressReader : public Component {
    WB_COMPONENT(PressReader, Component)
public:
    std::vector<std::string> seen;
    void Update() override {
        if (Input::GetKeyDown(KeyCode::Return))
            seen.push_back("Return down");
        if (Input::GetKeyDown(KeyCode::Escape))
            seen.push_back("Escape down");
        if (Input::GetPadButtonDown(0))
            seen.push_back("pad 0 down");
        if (Input::GetMouseButtonUp(0))
            seen.push_back("mouse up");
    }
};

// A world collider and a button on a plain canvas, both at the screen's centre; a modal canvas over
// them with its own button lower down, and an event system.
class ModalCanvasTest : public test::UiTest {
protected:
    ModalCanvasTest() {
        MakeCamera("Main Camera", {0, 0, -10})->gameObject()->SetTag("MainCamera");
        GameObject* world = Named("World");
        world->AddComponent<BoxCollider2D>()->size = Vec2(4, 4);
        counter = world->AddComponent<PressCounter>();

        below = MakeButton("Below", canvas->gameObject(), {0, 0});
        GameObject* top = Named("Dialog");
        modal = top->AddComponent<Canvas>();
        top->AddComponent<RectTransform>();
        modal->sortingOrder = 10;
        ok = MakeButton("Ok", top, {0, -200});
        events = Named("EventSystem")->AddComponent<EventSystem>();
        Step();
    }

    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 at) {
        RectTransform* rt = Box(name, at, {200, 80}, parent);
        rt->gameObject()->AddComponent<Image>();
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.AddListener([this, name] { clicks.push_back(name); });
        return b;
    }
    Vec2 At(Button* b) { return CenterOf(b->GetComponent<RectTransform>()); }

    PressCounter* counter = nullptr;
    Button* below = nullptr;
    Button* ok = nullptr;
    Canvas* modal = nullptr;
    EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ModalCanvasTest, NothingUnderAModalCanvasTakesThePointer) {
    Tap(At(below));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
    Tap({760, 500}); // over the world's collider, beside the button
    EXPECT_EQ(counter->downs, 1) << "a plain canvas over the world takes only its controls";

    modal->modal = true;
    clicks.clear();
    const int downsBefore = counter->downs;
    Tap(At(below));
    Tap({760, 500});
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(counter->downs, downsBefore);
    Tap(At(ok));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"}));

    // A canvas drawn over the modal one still has its say.
    GameObject* toastObject = Named("Toast");
    toastObject->AddComponent<Canvas>()->sortingOrder = 20;
    toastObject->AddComponent<RectTransform>();
    Button* toast = MakeButton("ToastButton", toastObject, {300, 300});
    clicks.clear();
    Tap(At(toast));
    EXPECT_EQ(clicks, (std::vector<std::string>{"ToastButton"}));

    modal->modal = false;
    clicks.clear();
    Tap(At(below));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Below"}));
}

TEST_F(ModalCanvasTest, TheGameReadsNoInputWhileTheUiReadsIt) {
    modal->modal = true;
    in().InjectKey(KeyCode::Space, true);
    in().InjectMouseButton(0, true);
    in().InjectAxis("Horizontal", 1);
    Step();
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_TRUE(in().GetKey(KeyCode::Space)) << "the input itself still holds the key";

    // Closing the modal canvas (here: deactivating it) gives the input back.
    modal->gameObject()->SetActive(false);
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_TRUE(Input::GetMouseButton(0));
    modal->gameObject()->SetActive(true);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    Destroy(modal->gameObject());
    Step();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
}

// A press that closes the modal canvas was the canvas's: the screen under it, which has the input back
// at once, does not take the same press as one of its own (Enter closing a full-screen card pressed the
// button behind it as well). The keys held stay readable, and the next press is the game's.
TEST_F(ModalCanvasTest, APressThatClosesTheModalCanvasIsNotTheGamesToo) {
    PressReader* reader = Named("Screen")->AddComponent<PressReader>();
    modal->modal = true;
    ok->onClick.AddListener([this] { modal->gameObject()->SetActive(false); });
    Step();
    const struct {
        const char* name;
        std::function<void(bool)> press;
    } presses[] = {
        {"Return", [this](bool down) { in().InjectKey(KeyCode::Return, down); }},
        {"pad 0", [this](bool down) { in().InjectPadButton(0, down); }},
        {"a tap",
         [this](bool down) {
             in().InjectMousePosition(At(ok));
             in().InjectMouseButton(0, down);
         }},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.name);
        modal->gameObject()->SetActive(true);
        Step();
        reader->seen.clear();
        p.press(true);
        Step();
        p.press(false);
        Step();
        ASSERT_FALSE(modal->gameObject()->activeSelf()) << "the press closed the canvas";
        EXPECT_TRUE(reader->seen.empty()) << reader->seen.front();
    }
    in().InjectKey(KeyCode::Return, true);
    Step();
    EXPECT_EQ(reader->seen, (std::vector<std::string>{"Return down"})) << "the next press is the game's";
}

TEST_F(ModalCanvasTest, TheKeyboardKeepsToTheModalCanvas) {
    events->SetSelectedGameObject(below->gameObject());
    modal->modal = true;
    Key(KeyCode::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Ok"})) << "the selection moved off the control underneath";
    EXPECT_EQ(events->currentSelectedGameObject(), ok->gameObject());

    // Arrows never lead out of it.
    Key(KeyCode::UpArrow);
    EXPECT_EQ(events->currentSelectedGameObject(), ok->gameObject());

    // A control shrunk to nothing is no stop either: the next visible one is chosen.
    MakeButton("Second", modal->gameObject(), {300, -200});
    Step();
    ok->transform().SetLocalScale(Vec3(0, 0, 1));
    Key(KeyCode::Return);
    EXPECT_EQ(clicks.back(), "Second");
}

} // namespace
