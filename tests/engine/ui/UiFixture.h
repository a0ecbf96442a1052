#pragma once

#include "engine/render/DrawFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace wb::test {

// A draw test with one canvas at the 1280 × 800 reference, and helpers to add UI objects to it.
class UiTest : public DrawTest {
protected:
    UiTest() {
        GameObject* o = Named("Canvas");
        canvas = o->AddComponent<Canvas>();
        o->AddComponent<RectTransform>();
    }

    RectTransform* Rt(const std::string& name, GameObject* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                      Vec2 position, Vec2 sizeDelta) {
        GameObject* o = Named(name, parent != nullptr ? parent : canvas->gameObject());
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = anchorMin;
        rt->anchorMax = anchorMax;
        rt->pivot = pivot;
        rt->anchoredPosition = position;
        rt->sizeDelta = sizeDelta;
        return rt;
    }
    // A centred rectangle of the given size at a position from the parent's centre.
    RectTransform* Box(const std::string& name, Vec2 position, Vec2 size, GameObject* parent = nullptr) {
        return Rt(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }

    static void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
        EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
        EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
        EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
        EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
    }

    // Pointer input for the next frame, in screen pixels from the bottom left.
    void PointerTo(Vec2 p) { in().InjectMousePosition(p); }
    void Press(Vec2 p) {
        PointerTo(p);
        in().InjectMouseButton(0, true);
        Step();
    }
    void Release(Vec2 p) {
        PointerTo(p);
        in().InjectMouseButton(0, false);
        Step();
    }
    void Tap(Vec2 p) {
        Press(p);
        Release(p);
    }
    void Key(KeyCode key) {
        in().InjectKey(key, true);
        Step();
        in().InjectKey(key, false);
        Step();
    }
    static Vec2 CenterOf(const RectTransform* rt) { return rt->GetScreenRect().center(); }

    Canvas* canvas = nullptr;
};

} // namespace wb::test
