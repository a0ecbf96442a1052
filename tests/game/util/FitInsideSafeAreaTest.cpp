#include "util/FitInsideSafeArea.h"
#include "engine/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

namespace wb::test {
namespace {

// A 640 x 560 panel with a 66-unit ribbon over its top, centred on a canvas that matches the screen's
// width and height halfway from 1280 x 800.
class FitInsideSafeAreaTest : public EngineTest {
protected:
    FitInsideSafeArea* Panel(const std::string& name, Vec2 size) {
        if (canvas == nullptr) {
            canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>();
        }
        GameObject* object = GameObject::Create(name, canvas);
        object->AddComponent<RectTransform>()->sizeDelta = size;
        return object->AddComponent<FitInsideSafeArea>();
    }
    GameObject* canvas = nullptr;
};

TEST_F(FitInsideSafeAreaTest, APanelShrinksToTheSafeAreaAndNeverGrows) {
    FitInsideSafeArea* dialog = Panel("Dialog", {640, 560});
    dialog->overhangTop = 66;
    FitInsideSafeArea* texts = Panel("Texts", {640, 560});
    texts->scaleOf = dialog;
    // 692 units of height with the ribbon; 16 units of margin on each side.
    const struct {
        int width, height;
        Rect safe;     // empty: the whole screen
        float reserve; // units kept free at the bottom (a banner's strip)
        float scale;
    } cases[] = {
        {1280, 800, {}, 0, 1},                                    // room to spare: never larger
        {2560, 1080, {}, 0, (657.28f - 32) / 692},                // a wide TV: 657 canvas units high
        {640, 1920, {}, 0, (584.27f - 32) / 640},                 // a tall narrow phone: 584 wide
        {1280, 800, {0, 100, 1280, 600}, 0, (600.0f - 32) / 692}, // a notch and a bar take 200 pixels
        {1280, 800, {}, 100, (800.0f - 32 - 100) / 692},          // the banner's strip is kept free
        {2560, 1080, {}, 100, (657.28f - 32 - 100) / 692},
    };
    for (const auto& c : cases) {
        Screen::State().SetSize(c.width, c.height);
        if (c.safe.width > 0)
            Screen::State().safeArea = c.safe;
        dialog->bottomReserved = c.reserve;
        dialog->Fit();
        Step();
        EXPECT_NEAR(dialog->transform().localScale().x, c.scale, 1e-3) << c.width << "x" << c.height;
        EXPECT_NEAR(texts->transform().localScale().x, c.scale, 1e-3)
            << "the parts of a panel shrink together";
    }
}

} // namespace
} // namespace wb::test
