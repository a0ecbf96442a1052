#include "game/progression/SelectionTestSupport.h"

#include "engine/render/SpriteRenderer.h"
#include "progression/SwipingPlane.h"
#include "progression/WorldButton.h"
#include "progression/WorldSelectSwipingPlane.h"
#include "screens/RubberButton.h"

namespace wb {
namespace {

using test::SelectionTest;

// The screen is 16 world units wide: a page turns past 2 units of drag, four pages past 12.
constexpr float W = 16;
constexpr int ITEMS = 6;
constexpr float SPACING = 10;

class SwipingPlaneTest : public SelectionTest {
protected:
    // A carousel of six items 10 apart with highlighters, the arrows and a back button; started.
    template <class Plane = SwipingPlane> Plane* MakeCarousel() {
        back = MakeButton<RubberButton>("HomeButton", {-7, 4, 0});
        next = GameObject::Create("NextButton");
        previous = GameObject::Create("PrevButton");
        GameObject* o = GameObject::Create("Carousel");
        o->AddComponent<BoxCollider2D>()->size = {200, 6};
        for (int i = 0; i < ITEMS; ++i) {
            GameObject* item = GameObject::Create("Item" + std::to_string(i), o);
            item->SetTag("Item");
            item->transform().SetLocalPosition({SPACING * static_cast<float>(i), 0, 0});
            GameObject::Create("Highlighter", item);
        }
        auto* plane = o->AddComponent<Plane>();
        Step(1, FRAME_60);
        return plane;
    }
    float X(const Component* c) const { return c->transform().position().x; }
    static bool HighlighterShown(const SwipingPlane& p, int i) {
        return p.GetGameObjectAtIndex(i)->transform().Find("Highlighter")->gameObject()->activeSelf();
    }
    void Settle() { StepSeconds(1.5, FRAME_60); }
    // Takes the carousel and its buttons away, for the next case of a table.
    void Clear() {
        for (const char* name : {"Carousel", "HomeButton", "NextButton", "PrevButton"})
            Destroy(GameObject::Find(name));
        Step(1, FRAME_60);
    }

    RubberButton* back = nullptr;
    GameObject* next = nullptr;
    GameObject* previous = nullptr;
};

// How far a drag pages depends on its length against the screen's width: under an eighth it snaps
// back, past an eighth it pages once, past three quarters four times, never beyond the ends.
TEST_F(SwipingPlaneTest, PagingByDragDistance) {
    const struct {
        int from;
        float drag; // world units, negative to the left
        int to;
    } cases[] = {
        {0, -0.1f * W, 0}, {0, -0.2f * W, 1}, {0, -0.8f * W, 4}, {3, -0.8f * W, 5},
        {3, 0.2f * W, 2},  {1, 0.8f * W, 0},  {5, -0.2f * W, 5},
    };
    for (const auto& c : cases) {
        SwipingPlane* plane = MakeCarousel();
        plane->targetItemIndex = c.from;
        plane->focusToGameObject(plane->GetGameObjectAtIndex(c.from));
        Settle();
        ASSERT_EQ(plane->currentItemIndex, c.from);
        Drag({0, 0, 0}, {c.drag, 0, 0}, 8, FRAME_60);
        Step(1, FRAME_60); // the drag is resolved on the frame after the release
        EXPECT_EQ(plane->targetItemIndex, c.to) << c.from << " by " << c.drag;
        Settle();
        EXPECT_NEAR(X(plane), -SPACING * static_cast<float>(c.to), 1e-3) << c.from << " by " << c.drag;
        EXPECT_TRUE(HighlighterShown(*plane, c.to));
        EXPECT_EQ(next->activeSelf(), c.to < ITEMS - 1);
        EXPECT_EQ(previous->activeSelf(), c.to > 0);
        Clear();
    }
}

// The carousel follows the pointer only once the drag has gone half a unit.
TEST_F(SwipingPlaneTest, ShortDragsDoNotMoveThePlane) {
    SwipingPlane* plane = MakeCarousel();
    in().InjectMousePosition(ScreenOf({0, 0, 0}));
    in().InjectMouseButton(0, true);
    Step(1, FRAME_60);
    in().InjectMousePosition(ScreenOf({-0.4f, 0, 0}));
    Step(1, FRAME_60);
    EXPECT_FLOAT_EQ(X(plane), 0);
    in().InjectMousePosition(ScreenOf({-1.4f, 0, 0}));
    Step(1, FRAME_60);
    EXPECT_NEAR(X(plane), -1.0f, 1e-4) << "moves by the pointer's step once out of the dead zone";
}

// With no item in view Right brings the second item and Left the first; a held direction pages once
// per glide; Up and Down move the focus to the back button and back, and Enter then uses it.
TEST_F(SwipingPlaneTest, KeysPageAndReachTheBackButton) {
    for (const auto& [key, expected] :
         {std::pair{KeyCode::RightArrow, 1}, std::pair{KeyCode::LeftArrow, 0}}) {
        SwipingPlane* fresh = MakeCarousel();
        ASSERT_EQ(fresh->currentItemIndex, -1);
        Key(key);
        EXPECT_EQ(fresh->currentItemIndex, expected);
        Clear();
    }
    SwipingPlane* plane = MakeCarousel();
    Key(KeyCode::LeftArrow);
    Settle();

    // Held to the right: one page per glide guard (0.8 s), not one per frame.
    in().InjectAxis("Horizontal", 1);
    StepSeconds(1.0, FRAME_60);
    EXPECT_EQ(plane->targetItemIndex, 2);
    in().InjectAxis("Horizontal", 0);
    Settle();

    Key(KeyCode::UpArrow);
    EXPECT_TRUE(plane->isPageNavActive);
    EXPECT_TRUE(Highlighted(back));
    Key(KeyCode::Return);
    StepSeconds(0.3);
    EXPECT_EQ(handler->events, (std::vector<std::string>{"pre:HomeButton", "click:HomeButton"}));
    Key(KeyCode::DownArrow);
    EXPECT_FALSE(plane->isPageNavActive);
    EXPECT_FALSE(Highlighted(back));
}

// The world list's carousel fades the world button of the item in view in and the others out, and
// glides there in half a second; it leaves the arrows alone.
TEST_F(SwipingPlaneTest, TheWorldCarouselHighlightsTheWorldInViewAndGlidesFaster) {
    back = MakeButton<RubberButton>("HomeButton", {-7, 4, 0});
    GameObject* arrow = GameObject::Create("NextButton");
    GameObject* o = GameObject::Create("Carousel");
    o->AddComponent<BoxCollider2D>()->size = {200, 6};
    std::vector<WorldButton*> worlds;
    for (int i = 0; i < 3; ++i) {
        GameObject* item = GameObject::Create(std::to_string(i + 1), o);
        item->SetTag("Item");
        item->transform().SetLocalPosition({SPACING * static_cast<float>(i), 0, 0});
        item->AddComponent<BoxCollider2D>();
        GameObject::Create("Highlighter", item)->AddComponent<SpriteRenderer>();
        worlds.push_back(item->AddComponent<WorldButton>());
    }
    auto* plane = o->AddComponent<WorldSelectSwipingPlane>();
    Step(1, FRAME_60);
    arrow->SetActive(true);

    plane->targetItemIndex = 2;
    plane->focusToGameObject(plane->GetGameObjectAtIndex(2));
    EXPECT_TRUE(plane->isTweening);
    StepSeconds(0.5, FRAME_60);
    EXPECT_NEAR(X(plane), -2 * SPACING, 1e-3);
    EXPECT_FALSE(plane->isTweening) << "keys page again after 0.4 s";
    StepSeconds(1.0, FRAME_60);
    EXPECT_NEAR(worlds[2]->highlighterAlpha, 1, 1e-4);
    EXPECT_NEAR(worlds[0]->highlighterAlpha, 0, 1e-4);
    EXPECT_TRUE(arrow->activeSelf());
}

} // namespace
} // namespace wb
