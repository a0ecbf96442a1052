/*
 * Times DrawListBuilder::Build on a crowded scene of sprites, world texts and canvas items.
 * BuildBusyScene creates its objects without being handed an engine, so the benchmark constructs
 * the Engine before calling it. One frame then runs untimed, and after that only the repeated
 * builds into a single DrawList are measured.
 */
#include "engine/Camera.h"
#include "engine/Core.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace wb;

namespace {

// A busy frame: 2,000 sprites in 40 rows (two layers, mixed orders and depths, some turned), 100 world
// texts and a canvas of 100 labels on 100 images.
void BuildBusyScene() {
    Screen::State().SetSize(1280, 800);
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 5;

    // One Sprite, with only its name set, is shared by all 2,000 renderers.
    auto tile = std::make_shared<Sprite>();
    tile->name = "Tile";
    for (int row = 0; row < 40; ++row) {
        GameObject* parent = GameObject::Create("Row" + std::to_string(row));
        // Rows climb from y -5 to 4.75, and their tiles run from x -7 to 7.7.
        parent->transform().SetPosition({-7, -5 + row * 0.25f, 0});
        for (int i = 0; i < 50; ++i) {
            GameObject* o = GameObject::Create("T", parent);
            // Depth cycles through 3 values and sorting order through 7, so the 50 tiles of a row
            // cover all 21 pairings.
            o->transform().SetLocalPosition({i * 0.3f, 0, static_cast<float>(i % 3)});
            o->transform().SetLocalScale({0.25f, 0.25f, 1});
            // Five tiles in each row are turned, 200 in all.
            if (i % 10 == 0)
                o->transform().SetLocalEulerAngles({0, 0, 15});
            auto* r = o->AddComponent<SpriteRenderer>();
            r->sprite = tile;
            r->sortingLayerName = row % 2 ? "Tiles" : "Default";
            r->sortingOrder = i % 7;
        }
    }
    for (int i = 0; i < 100; ++i) {
        GameObject* o = GameObject::Create("Letter");
        // Twenty letters to a row, the integer division picking the row: letter 45 sits at x -3, y
        // -1.
        o->transform().SetPosition({-6 + (i % 20) * 0.6f, -4 + (i / 20) * 1.5f, 0});
        auto* t = o->AddComponent<TextMesh>();
        t->text = std::string(1, static_cast<char>('A' + i % 26));
        // Neighbouring letters use different fonts, cycling from Tile1 to Tile8.
        t->fontName = "Tile" + std::to_string(1 + i % 8);
        t->sortingLayerName = "Tiles";
        // Higher than the tiles' largest order, 6, on the layer they share.
        t->sortingOrder = 10;
    }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<RectTransform>();
    for (int i = 0; i < 100; ++i) {
        GameObject* panel = GameObject::Create("Item", canvas);
        auto* rt = panel->AddComponent<RectTransform>();
        // A 10 by 10 grid: panel 37 is at (240, -140). The 120 by 70 spacing leaves gaps of 10
        // between panels of 110 by 60.
        rt->anchoredPosition = Vec2(-600.0f + (i % 10) * 120, -350.0f + (i / 10) * 70);
        rt->sizeDelta = Vec2(110, 60);
        panel->AddComponent<Image>();
        GameObject* label = GameObject::Create("Label", panel);
        auto* lrt = label->AddComponent<RectTransform>();
        // Anchors at opposite corners with no size of its own make the label fill its panel.
        lrt->anchorMin = Vec2(0, 0);
        lrt->anchorMax = Vec2(1, 1);
        lrt->sizeDelta = Vec2(0, 0);
        auto* text = label->AddComponent<Text>();
        text->text = "Level " + std::to_string(i + 1) + " best 100";
        text->alignment = TextAnchor::MiddleCenter;
    }
}

// Building the draw list of that frame, as the renderer does once per drawn frame.
void BM_BuildDrawList2000Sprites200Texts(benchmark::State& state) {
    Debug::SetEcho(false);
    Engine engine(EngineOptions{.seed = 1});
    BuildBusyScene();
    engine.Frame(1.0 / 30);
    DrawList list;
    for (auto _ : state) {
        DrawListBuilder::Build(list);
        // Keeps the compiler from discarding a build whose result is otherwise unused inside the
        // loop.
        benchmark::DoNotOptimize(list.items.data());
    }
    // Read after the loop, so it reports the list as the last build left it.
    state.counters["items"] = static_cast<double>(list.items.size());
}
BENCHMARK(BM_BuildDrawList2000Sprites200Texts)->Unit(benchmark::kMicrosecond);

} // namespace
