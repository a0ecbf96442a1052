#pragma once

#include "engine/Collider.h"
#include "engine/Preferences.h"
#include "game/screens/ScreensTestSupport.h"
#include "progression/ScrollingPlane.h"
#include "support/RecordingAdsSdk.h"

#include <memory>
#include <string>

namespace wb::test {

// The screens fixture (a 14 x 10 camera on 1280 x 800, a handler, a sound service) with ads going to
// a RecordingAdsSdk, and the steps the list and carousel tests share.
class SelectionTest : public ScreensTest {
protected:
    static constexpr double FRAME_60 = 1.0 / 60.0;

    SelectionTest() {
        sdk = std::make_shared<RecordingAdsSdk>();
        AdsSdk::Install(sdk);
    }

    // A list whose origin is its top edge, `height` tall and 12 wide, with a bottom bar at barY.
    ScrollingPlane* MakeList(float y, float height, float barY) {
        GameObject* bar = GameObject::Create("BottomBar");
        bar->transform().SetPosition({0, barY, 0});
        bar->AddComponent<BoxCollider2D>()->size = {14, 0.8f};
        GameObject* o = GameObject::Create("List");
        o->transform().SetPosition({0, y, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {12, height};
        box->offset = {0, -height / 2};
        auto* list = o->AddComponent<ScrollingPlane>();
        list->bottomBar = bar;
        Step(1, FRAME_60);
        return list;
    }

    // Presses at a world point, drags in equal steps to another over `frames` frames, and lets go
    // there; every frame lasts dt.
    void Drag(Vec3 from, Vec3 to, int frames, double dt) {
        in().InjectMousePosition(ScreenOf(from));
        in().InjectMouseButton(0, true);
        Step(1, dt);
        for (int i = 1; i <= frames; ++i) {
            const Vec3 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames));
            in().InjectMousePosition(ScreenOf(p));
            Step(1, dt);
        }
        in().InjectMouseButton(0, false);
        Step(1, dt);
    }

    static float Y(const Component* c) { return c->transform().position().y; }

    std::shared_ptr<RecordingAdsSdk> sdk;
};

} // namespace wb::test
