#include "engine/ui/UiFixture.h"
#include "engine/ui/UiReceiver.h"

#include "engine/Collider.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <cmath>

using namespace wb;
using test::PressProbe;

namespace {

// A 400 × 300 window at the screen's centre (canvas units are pixels here) onto ten 100-high entries
// stacked from the top: the content is 1000 high, so the list scrolls 700. A "Back" button sits above
// the window, an event system selects things.
class ScrollRectTest : public test::UiTest {
protected:
    static constexpr int ENTRIES = 10;
    static constexpr float ENTRY = 100;

    ScrollRectTest() {
        RectTransform* window = Box("List", {0, 0}, {400, 300});
        window->gameObject()->AddComponent<Image>()->color = Color::Clear();
        list = window->gameObject()->AddComponent<ScrollRect>();
        items = Rt("Items", window->gameObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
        items->gameObject()->AddComponent<VerticalLayoutGroup>()->fitHeightToContent = true;
        list->content = items;
        for (int i = 0; i < ENTRIES; ++i) {
            const std::string name = "Entry" + std::to_string(i);
            RectTransform* rt = Box(name, {0, 0}, {400, ENTRY}, items->gameObject());
            rt->gameObject()->AddComponent<Image>();
            auto* b = rt->gameObject()->AddComponent<Button>();
            b->onClick.AddListener([this, name] { clicks.push_back(name); });
            entries.push_back(b);
        }
        RectTransform* backRt = Box("Back", {0, 250}, {200, 80});
        backRt->gameObject()->AddComponent<Image>();
        back = backRt->gameObject()->AddComponent<Button>();
        back->onClick.AddListener([this] { clicks.push_back("Back"); });
        events = Named("EventSystem")->AddComponent<EventSystem>();
        Step();
    }

    Rect ScreenOf(int entry) const {
        return entries[static_cast<size_t>(entry)]->GetComponent<RectTransform>()->GetScreenRect();
    }
    // Window edges on the screen: x 440 .. 840, y 250 .. 550.
    static constexpr float TOP = 550, BOTTOM = 250, MID_X = 640;

    // A press at `from`, moved to `to` in even steps one frame apart, held still for `hold` frames and
    // released there.
    void Swipe(Vec2 from, Vec2 to, int steps, int hold = 0) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            PointerTo(from + (to - from) * t);
            Step();
        }
        Step(hold);
        Release(to);
    }
    void Wheel(Vec2 at, float notches) {
        PointerTo(at);
        in().InjectMouseScroll({0, notches});
        Step();
    }
    float Y() const { return list->scrollPosition().y; }
    std::string Selected() const {
        GameObject* o = events->currentSelectedGameObject();
        return o != nullptr ? o->name() : "none";
    }
    // Whether the entry lies whole inside the window.
    bool InView(int entry) const {
        const Rect r = ScreenOf(entry);
        return r.y >= BOTTOM - 0.5f && r.yMax() <= TOP + 0.5f;
    }

    ScrollRect* list = nullptr;
    RectTransform* items = nullptr;
    std::vector<Button*> entries;
    Button* back = nullptr;
    EventSystem* events = nullptr;
    std::vector<std::string> clicks;
};

TEST_F(ScrollRectTest, EntriesOutsideTheWindowAreNeitherDrawnNorHit) {
    EXPECT_EQ(list->maxScrollPosition(), Vec2(0, 700));
    const DrawList drawn = Build();
    for (int i = 0; i < ENTRIES; ++i) {
        const DrawItem* item = Find(drawn, "Entry" + std::to_string(i));
        EXPECT_EQ(item != nullptr, i < 3) << "entry " << i << " of three that fit";
        if (item != nullptr)
            ExpectRect(item->clip, Rect(440, 250, 400, 300), "clip of entry " + std::to_string(i));
    }

    list->SetScrollPosition({0, 150}); // entries 1 and 4 half in view
    const DrawList scrolled = Build();
    EXPECT_EQ(Find(scrolled, "Entry0"), nullptr);
    ASSERT_NE(Find(scrolled, "Entry4"), nullptr);
    EXPECT_EQ(Find(scrolled, "Entry5"), nullptr);

    // Entry 4's lower half hangs below the window, over the screen under it: a tap there is not its.
    const Rect four = ScreenOf(4);
    ASSERT_LT(four.y, BOTTOM);
    Tap({MID_X, BOTTOM - 20});
    Tap({MID_X, BOTTOM + 20});
    EXPECT_EQ(clicks, (std::vector<std::string>{"Entry4"}));
}

TEST_F(ScrollRectTest, MasksInsideMasksClipToBoth) {
    // A masked strip across the list's middle row: only the overlap of the two shows.
    GameObject* entry1 = entries[1]->gameObject();
    entry1->AddComponent<RectMask>();
    RectTransform* wide = Box("Wide", {0, 0}, {1000, 40}, entry1);
    wide->gameObject()->AddComponent<Image>();
    const DrawList drawn = Build();
    const DrawItem* item = Find(drawn, "Wide");
    ASSERT_NE(item, nullptr);
    ExpectRect(item->clip, Rect(440, 350, 400, 100), "the entry's own box inside the window");
}

TEST_F(ScrollRectTest, DraggingScrollsAndTheEntryUnderThePressDoesNotClick) {
    Swipe({MID_X, 400}, {MID_X, 550}, 5, 30);
    EXPECT_NEAR(Y(), 150, 0.5f) << "the content follows the finger up";
    EXPECT_TRUE(clicks.empty());

    // A press that wobbles less than the threshold is still a tap.
    const Vec2 at = ScreenOf(3).center();
    Press(at);
    PointerTo(at + Vec2(4, 6));
    Step();
    Release(at + Vec2(4, 6));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Entry3"}));

    // Sideways motion does not drag a vertical list.
    clicks.clear();
    list->StopMovement();
    const float before = Y();
    Swipe(ScreenOf(3).center(), ScreenOf(3).center() + Vec2(120, 0), 3);
    EXPECT_NEAR(Y(), before, 0.01f);
}

TEST_F(ScrollRectTest, AFlickGlidesOnSlowsDownAndStopsInsideTheEnds) {
    Swipe({MID_X, 300}, {MID_X, 500}, 2); // 100 px a frame: 3000 a second
    const float released = Y();
    Step();
    const float v1 = list->velocity().y;
    EXPECT_GT(v1, 500) << "still moving after the release";
    EXPECT_GT(Y(), released);
    Step(5);
    EXPECT_LT(list->velocity().y, v1) << "slowing down";
    Step(150);
    EXPECT_FALSE(list->IsMoving());
    EXPECT_GE(Y(), 0);
    EXPECT_LE(Y(), 700.01f) << "a flick past the end springs back to it";

    // Dragged and let go within one frame: no speed at all, not a division by zero.
    list->SetScrollPosition({0, 300});
    Press({MID_X, 400});
    PointerTo({MID_X, 480});
    in().InjectMouseButton(0, false);
    Step();
    Step();
    EXPECT_TRUE(std::isfinite(list->velocity().y));
    EXPECT_EQ(list->velocity().y, 0);
}

TEST_F(ScrollRectTest, PulledPastAnEndItStretchesAndSpringsBack) {
    const struct {
        const char* what;
        bool elastic;
        float start;
        float pull; // screen pixels, up the screen
        float expected;
    } cases[] = {
        {"past the top", true, 0, -200, 0},
        {"past the bottom", true, 700, 200, 700},
        {"clamped at the top", false, 0, -200, 0},
        {"clamped at the bottom", false, 700, 200, 700},
    };
    for (const auto& c : cases) {
        list->elastic = c.elastic;
        list->SetScrollPosition({0, c.start});
        Press({MID_X, 400});
        for (int i = 1; i <= 4; ++i) {
            PointerTo({MID_X, 400 + c.pull * static_cast<float>(i) / 4});
            Step();
        }
        const float stretch = Y() - c.expected;
        if (c.elastic) {
            EXPECT_NE(stretch, 0) << c.what;
            EXPECT_LT(std::fabs(stretch), std::fabs(c.pull) * 0.75f) << c.what << ": follows the finger less";
        } else {
            EXPECT_NEAR(stretch, 0, 0.01f) << c.what;
        }
        Release({MID_X, 400 + c.pull});
        Step(45);
        EXPECT_NEAR(Y(), c.expected, 0.01f) << c.what;
        EXPECT_FALSE(list->IsMoving()) << c.what;
    }
}

TEST_F(ScrollRectTest, TheWheelScrollsTheListUnderThePointerOnly) {
    Wheel({MID_X, 400}, -2);
    Step(20);
    EXPECT_NEAR(Y(), 120, 0.01f) << "two notches of 60 down the list";
    Wheel({MID_X, 400}, 1);
    Step(20);
    EXPECT_NEAR(Y(), 60, 0.01f);

    Wheel({100, 100}, -3); // away from the list
    Step(20);
    EXPECT_NEAR(Y(), 60, 0.01f);

    for (int i = 0; i < 5; ++i)
        Wheel({MID_X, 400}, -4);
    Step(30);
    EXPECT_NEAR(Y(), 700, 0.01f) << "the wheel stops at the end";
}

TEST_F(ScrollRectTest, KeyboardSelectionWalksTheListAndScrollsIntoView) {
    events->SetSelectedGameObject(entries[0]->gameObject());
    for (int i = 1; i < ENTRIES; ++i) {
        Key(KeyCode::DownArrow);
        ASSERT_EQ(Selected(), "Entry" + std::to_string(i)) << "entries out of view are reached from within";
        Step(15);
        EXPECT_TRUE(InView(i)) << "entry " << i << " at " << ScreenOf(i).y;
    }
    EXPECT_NEAR(Y(), 700, 0.01f);
    Key(KeyCode::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Entry9"}));

    for (int i = 0; i < ENTRIES - 1; ++i)
        Key(KeyCode::UpArrow); // faster than the list glides: the arrows keep to the list
    Step(15);
    EXPECT_EQ(Selected(), "Entry0");
    EXPECT_NEAR(Y(), 0, 0.01f);
    Key(KeyCode::UpArrow);
    EXPECT_EQ(Selected(), "Back") << "past the list's end the arrows leave it";
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "Entry0");

    // From the button above the list, Down lands on an entry in view, not on one scrolled away.
    list->SetScrollPosition({0, 400});
    events->SetSelectedGameObject(back->gameObject());
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Selected(), "Entry4");
}

TEST_F(ScrollRectTest, ShortContentRestsAtTheTopAndCannotBeScrolledAway) {
    for (int i = 3; i < ENTRIES; ++i)
        entries[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    Step();
    EXPECT_EQ(list->maxScrollPosition(), Vec2());
    EXPECT_NEAR(ScreenOf(0).yMax(), TOP, 0.01f);
    Swipe({MID_X, 300}, {MID_X, 450}, 3);
    Wheel({MID_X, 400}, -3);
    Step(45);
    EXPECT_NEAR(Y(), 0, 0.01f);
    EXPECT_NEAR(ScreenOf(0).yMax(), TOP, 0.01f);
}

TEST_F(ScrollRectTest, ListsTakeThePointerFromTheWorldAndStopAtAModalCanvas) {
    MakeCamera("Main Camera", {0, 0, -10})->gameObject()->SetTag("MainCamera");
    GameObject* world = Named("World");
    world->AddComponent<BoxCollider2D>()->size = Vec2(20, 20);
    auto* probe = world->AddComponent<PressProbe>();
    // Where no entry takes the press, the list's clear background still does.
    entries[1]->GetComponent<Image>()->raycastTarget = false;
    Step();
    Tap({MID_X, TOP - 150});
    EXPECT_EQ(probe->downs, 0);
    Tap({100, 100});
    EXPECT_EQ(probe->downs, 1) << "outside the list the world gets its presses";

    GameObject* dialog = Named("Dialog");
    dialog->AddComponent<Canvas>()->modal = true;
    dialog->GetComponent<Canvas>()->sortingOrder = 5;
    dialog->AddComponent<RectTransform>();
    Step();
    Swipe({MID_X, 300}, {MID_X, 500}, 4);
    Wheel({MID_X, 400}, -3);
    Step(20);
    EXPECT_NEAR(Y(), 0, 0.01f) << "a list under a dialog does not move";
}

} // namespace
