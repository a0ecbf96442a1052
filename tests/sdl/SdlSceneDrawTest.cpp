#include "EngineDrawTest.h"

#include "engine/Camera.h"
#include "engine/Screen.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace wb::test {
namespace {

// The engine's own draw list of a small scene, drawn by the SDL renderer: the two agree on where
// things are.
class SdlSceneDrawTest : public EngineDrawTest {
protected:
    Camera* MakeCamera(Color background) {
        GameObject* obj = GameObject::Create("Main Camera");
        obj->SetTag("MainCamera");
        auto* camera = obj->AddComponent<Camera>();
        camera->orthographicSize = 1; // 200 pixels show 2 units: 100 pixels a unit
        camera->backgroundColor = background;
        return camera;
    }

    void DrawFrame() {
        Step();
        DrawList list;
        DrawListBuilder::Build(list);
        renderer->Render(list);
        int w = 0, h = 0;
        ASSERT_TRUE(renderer->CaptureFrame(pixels, w, h));
    }

    TempFolder folder;
};

TEST_F(SdlSceneDrawTest, ASpriteAndTheCameraBackgroundLandWhereTheCameraSees) {
    MakeCamera(Color(0, 1, 0, 1));
    GameObject* obj = GameObject::Create("Halves");
    obj->transform().SetPosition(Vec3(0.5f, 0.5f, 0));
    auto* sprite = obj->AddComponent<SpriteRenderer>();
    sprite->sprite = SpriteOf(folder.Write("halves.svg", TWO_HALVES_SVG), 128, 64);
    DrawFrame();

    EXPECT_TRUE(Near(At(5, 5), 0, 255, 0)) << "the camera's background " << At(5, 5);
    // One unit by half a unit, centred half a unit right of and above the screen's centre.
    EXPECT_TRUE(Near(At(185, 50), 255, 0, 0, 8)) << At(185, 50);
    EXPECT_TRUE(Near(At(235, 50), 0, 0, 255, 8)) << At(235, 50);
    EXPECT_TRUE(Near(At(185, 80), 0, 255, 0)) << "below the picture " << At(185, 80);
}

TEST_F(SdlSceneDrawTest, AViewportBeyondTheScreenIsClampedAndOutsideItStaysBlack) {
    Camera* camera = MakeCamera(Color(1, 1, 1, 1));
    camera->rect = Rect(0.5f, 0, 1, 1); // the right half, and as much again past the edge
    DrawFrame();
    EXPECT_TRUE(Near(At(80, 100), 0, 0, 0)) << At(80, 100);
    EXPECT_TRUE(Near(At(240, 100), 255, 255, 255)) << At(240, 100);
    EXPECT_TRUE(Near(At(319, 199), 255, 255, 255)) << At(319, 199);
}

TEST_F(SdlSceneDrawTest, AFrameOfThePictureAndABlendOfTwoPicturesAreDrawnAsTheEngineDescribesThem) {
    MakeCamera(Color(0, 1, 0, 1));
    const auto halves = SpriteOf(folder.Write("halves.svg", TWO_HALVES_SVG), 128, 64);
    GameObject* obj = GameObject::Create("Halves");
    obj->transform().SetPosition(Vec3(0.5f, 0.5f, 0));
    auto* sprite = obj->AddComponent<SpriteRenderer>();
    sprite->sprite = halves;
    // The right half (blue) stretched over the whole quad.
    sprite->textureScale = {0.5f, 1};
    sprite->textureOffset = {0.5f, 0};
    DrawFrame();
    EXPECT_TRUE(Near(At(160, 50), 0, 0, 255, 8)) << At(160, 50);
    EXPECT_TRUE(Near(At(255, 50), 0, 0, 255, 8)) << At(255, 50);

    // The left half (red) with the right half (blue) blended half over it.
    sprite->textureOffset = {0, 0};
    sprite->secondSprite = halves;
    sprite->secondTextureScale = {0.5f, 1};
    sprite->secondTextureOffset = {0.5f, 0};
    sprite->blend = 0.5f;
    DrawFrame();
    EXPECT_TRUE(Near(At(210, 50), 128, 0, 128, 10)) << At(210, 50);
    sprite->blend = 1;
    DrawFrame();
    EXPECT_TRUE(Near(At(210, 50), 0, 0, 255, 8)) << At(210, 50);
}

// The rows that hold dark ink on the white background, top and bottom; -1 when there are none.
std::pair<int, int> InkRows(const std::vector<std::uint32_t>& pixels) {
    int top = -1, bottom = -1;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            if (Unpack(pixels[static_cast<size_t>(y) * W + static_cast<size_t>(x)]).r < 128) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return {top, bottom};
}

// Capitals in every game font sit in the middle of where they are centred, in the world and on a
// canvas alike: centred on the letters drawn, not on the font's line box (whose room above the
// capitals differs from font to font).
class SdlCentredTextTest : public SdlSceneDrawTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SdlCentredTextTest, CapitalsAreCentredOnWhatIsDrawn) {
    MakeCamera(Color(1, 1, 1, 1));
    GameObject* world = GameObject::Create("Letter");
    auto* mesh = world->AddComponent<TextMesh>();
    mesh->text = "HEM";
    mesh->fontName = GetParam();
    mesh->characterSize = 0.8f; // 80 pixels
    mesh->color = Color(0, 0, 0, 1);
    DrawFrame();
    auto [top, bottom] = InkRows(pixels);
    ASSERT_GE(top, 0) << "nothing drawn";
    EXPECT_NEAR((top + bottom + 1) / 2.0, H / 2.0, 1.0) << "world text ink " << top << ".." << bottom;

    world->SetActive(false);
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<RectTransform>();
    GameObject* label = GameObject::Create("Label", canvasObject);
    auto* rt = label->AddComponent<RectTransform>();
    rt->sizeDelta = Vec2(300, 120);
    auto* text = label->AddComponent<Text>();
    text->text = "HEM";
    text->fontName = GetParam();
    text->fontSize = 80;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = Color(0, 0, 0, 1);
    DrawFrame();
    std::tie(top, bottom) = InkRows(pixels);
    ASSERT_GE(top, 0) << "nothing drawn";
    EXPECT_NEAR((top + bottom + 1) / 2.0, H / 2.0, 1.0) << "UI text ink " << top << ".." << bottom;
}

INSTANTIATE_TEST_SUITE_P(GameFonts, SdlCentredTextTest,
                         ::testing::Values("Title", "UI", "Tile1", "Tile2", "Tile3", "Tile4", "Tile5",
                                           "Tile6", "Tile7", "Tile8"));

// Pictures as a careless tool or a damaged disk leaves them. Each one is read for its size through the
// resources and drawn turned (the turned copy is where a huge one hurt): it comes out at a size the
// renderer can make, or it is skipped with an error naming it. None may take the game down.
TEST_F(SdlSceneDrawTest, DamagedPicturesLoadAtADrawableSizeOrAreSkippedWithAnError) {
    ExpectError("SdlRenderer: cannot draw picture");
    ExpectError("SdlRenderer: cannot read picture");
    const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )";
    const std::string red = R"(><rect width="10" height="10" fill="#ff0000"/></svg>)";
    const std::string box = R"(viewBox="0 0 10 10")";
    const std::string huge(200 * 1024, '7');
    struct Case {
        const char* name;
        std::string svg;
        float width, height; // as the sprite reads it
        bool drawn;          // else skipped, with an error
    };
    const std::vector<Case> cases = {
        {"a 200 kB attribute", svg + R"(data-note=")" + huge + R"(" width="64" height="64" )" + box + red,
         128, 128, false},
        {"a 200 kB width", svg + R"(width=")" + huge + R"(" height="64" )" + box + red, 128, 128, false},
        {"50000 wide", svg + R"(width="50000" height="25000" )" + box + red, 4096, 2048, true},
        {"1e8 square", svg + R"(width="1e8" height="1e8" )" + box + red, 4096, 4096, true},
        {"inf and NaN, with a view box", svg + R"(width="inf" height="NaN" viewBox="0 0 10 10")" + red, 10,
         10, true},
        {"a view box past float", svg + R"(viewBox="0 0 1e39 10")" + red, 128, 128, false},
        {"no size at all", svg + red, 128, 128, false},
        {"an empty picture", svg + "/>", 128, 128, false},
        {"not an SVG", "<html><body>a page saved under the wrong name</body></html>", 128, 128, false},
        {"cut off in the tag", svg + R"(width="64)", 128, 128, false},
        {"empty", "", 128, 128, false},
    };
    MakeCamera(Color(0, 0, 0, 1));
    GameObject* obj = GameObject::Create("Picture");
    obj->transform().SetLocalEulerAngles(Vec3(0, 0, 30));
    auto* picture = obj->AddComponent<SpriteRenderer>();
    std::filesystem::create_directories(folder.path() / "sprites");
    engine->resources().SetRoots({folder.path()});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const std::string name = "damaged" + std::to_string(i);
        folder.Write("sprites/" + name + ".svg", c.svg);
        Debug::ClearCapture();
        picture->sprite = Resources::LoadSprite(name);
        ASSERT_NE(picture->sprite, nullptr);
        EXPECT_NEAR(picture->sprite->widthPx, c.width, 0.01f);
        EXPECT_NEAR(picture->sprite->heightPx, c.height, 0.01f);
        DrawFrame();
        EXPECT_EQ(Near(At(W / 2, H / 2), 255, 0, 0, 8), c.drawn) << At(W / 2, H / 2);
        const auto& lines = Debug::Captured();
        const bool named = std::any_of(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == LogLevel::Error && l.text.find(name + ".svg") != std::string::npos;
        });
        EXPECT_EQ(named, !c.drawn) << "an error names the skipped file";
    }
}

} // namespace
} // namespace wb::test
