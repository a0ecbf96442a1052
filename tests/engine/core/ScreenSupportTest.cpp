// The engine pieces the game's screens lean on: the time since the scene loaded, the smoothing
// helper, the persistent data folder, pictures loaded at run time, and dropping unused assets.
#include "engine/Application.h"
#include "engine/Prefab.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <filesystem>
#include <fstream>

using namespace wb;

namespace {

namespace fs = std::filesystem;

class ScreenSupportTest : public test::EngineTest {
protected:
    ScreenSupportTest()
        : scratch(fs::temp_directory_path() / ("wb-screen-support-" + std::to_string(::getpid()))) {
        fs::create_directories(scratch);
    }
    ~ScreenSupportTest() override { fs::remove_all(scratch); }

    // A PNG of the given size as far as a size reader looks: the signature and the header chunk.
    fs::path Png(const std::string& name, uint32_t w, uint32_t h) {
        std::string bytes = "\x89PNG\r\n\x1a\n";
        bytes += std::string("\0\0\0\x0dIHDR", 8);
        for (uint32_t v : {w, h}) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes += static_cast<char>((v >> shift) & 0xff);
        }
        bytes += std::string("\x08\x06\0\0\0", 5);
        const fs::path file = scratch / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    fs::path scratch;
};

TEST_F(ScreenSupportTest, TimeSinceLevelLoadStartsOverWithEachScene) {
    StepSeconds(2);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), Time::time(), 1e-4);
    ASSERT_TRUE(engine->scenes().LoadNow("Other"));
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 0, 1e-6);
    StepSeconds(1);
    EXPECT_NEAR(Time::timeSinceLevelLoad(), 1, 0.05);
    EXPECT_NEAR(Time::time(), 3, 0.05);
    // A paused clock holds it too.
    Time::SetTimeScale(0);
    const float held = Time::timeSinceLevelLoad();
    Step(10);
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), held);
}

TEST_F(ScreenSupportTest, SmoothDampArrivesWithoutOvershootingWithinItsSpeedLimit) {
    struct Case {
        std::string what;
        float from, to, smoothTime, maxSpeed;
    };
    const std::vector<Case> cases = {
        {"up", 0, 10, 0.3f, INFINITY},
        {"down", 5, -3, 0.5f, INFINITY},
        {"speed-limited", 0, 100, 0.2f, 20},
    };
    for (const Case& c : cases) {
        float x = c.from, v = 0, previous = c.from;
        bool monotonic = true, withinSpeed = true;
        const float dt = 1.0f / 30;
        for (int i = 0; i < 300; ++i) {
            x = Mathf::SmoothDamp(x, c.to, v, c.smoothTime, dt, c.maxSpeed);
            monotonic =
                monotonic && (c.to > c.from ? x >= previous && x <= c.to : x <= previous && x >= c.to);
            withinSpeed = withinSpeed && std::fabs(x - previous) <= c.maxSpeed * dt * 1.001f;
            previous = x;
        }
        EXPECT_TRUE(monotonic) << c.what;
        EXPECT_TRUE(withinSpeed) << c.what;
        EXPECT_NEAR(x, c.to, 1e-3f) << c.what;
    }
    // Critically damped: after its smoothing time it is where 1 - (1 + wt) e^-wt puts it (w = 2 / time).
    float x = 0, v = 0;
    for (int i = 0; i < 15; ++i)
        x = Mathf::SmoothDamp(x, 1, v, 0.5f, 1.0f / 30);
    EXPECT_NEAR(x, 1 - 3 * std::exp(-2.0f), 0.01f);
    // A step of no time changes nothing; nor does a smoothing time of 0 blow up.
    EXPECT_FLOAT_EQ(Mathf::SmoothDamp(0.25f, 1, v, 0.5f, 0), 0.25f);
    float v0 = 0;
    EXPECT_TRUE(std::isfinite(Mathf::SmoothDamp(0, 1, v0, 0, 1.0f / 30)));

    // A point moves along the line to its target and stops on it.
    Vec3 p(0, 0, 0), pv;
    for (int i = 0; i < 200; ++i)
        p = Mathf::SmoothDamp(p, Vec3(3, 4, 0), pv, 0.3f, 1.0f / 30, 2);
    EXPECT_NEAR(p.x, 3, 1e-3f);
    EXPECT_NEAR(p.y, 4, 1e-3f);
    Vec3 q(0, 0, 0), qv;
    q = Mathf::SmoothDamp(q, Vec3(3, 4, 0), qv, 0.3f, 1.0f / 30, 2);
    EXPECT_LE(q.Length(), 2.0f / 30 * 1.001f) << "the speed limit holds for the distance, not per axis";
    EXPECT_NEAR(q.y / q.x, 4.0f / 3, 1e-4f);
}

TEST_F(ScreenSupportTest, PersistentDataPathIsThePreferencesFolderUnlessGiven) {
    EXPECT_EQ(Application::persistentDataPath(), "") << "an in-memory run keeps nothing on disk";
    engine.reset();
    EngineOptions withPrefs;
    withPrefs.preferencesFile = scratch / "prefs" / "preferences.json";
    engine = std::make_unique<Engine>(withPrefs);
    EXPECT_EQ(Application::persistentDataPath(), (scratch / "prefs").string());
    engine.reset();
    EngineOptions given = withPrefs;
    given.persistentDataPath = scratch / "data";
    engine = std::make_unique<Engine>(given);
    EXPECT_EQ(Application::persistentDataPath(), (scratch / "data").string());
}

TEST_F(ScreenSupportTest, ASpriteIsMadeFromAPictureLoadedAtRunTime) {
    wb::test::ExpectError("broken.png is not a picture that can be read");
    wb::test::ExpectError("missing.png is not a picture that can be read");
    const auto texture = Texture2D::Load(Png("promo.png", 300, 150));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 300);
    EXPECT_EQ(texture->height, 150);
    const auto sprite = Sprite::Create(*texture);
    EXPECT_EQ(sprite->file, texture->file);
    EXPECT_FLOAT_EQ(sprite->worldSize().x, 3.0f) << "100 pixels to a unit";
    EXPECT_FLOAT_EQ(sprite->worldSize().y, 1.5f);
    EXPECT_EQ(sprite->pivot, Vec2(0.5f, 0.5f));
    const auto corner = Sprite::Create(*texture, Vec2(0, 1), 50);
    EXPECT_FLOAT_EQ(corner->worldSize().x, 6.0f);
    EXPECT_EQ(corner->pivot, Vec2(0, 1));

    std::ofstream(scratch / "broken.png") << "not a picture";
    for (const fs::path& bad : {scratch / "broken.png", scratch / "missing.png"}) {
        Debug::ClearCapture();
        EXPECT_EQ(Texture2D::Load(bad), nullptr) << bad;
        EXPECT_TRUE(Debug::Contains("Texture2D::Load: " + bad.string())) << bad;
    }
}

TEST_F(ScreenSupportTest, UnusedAssetsAreDroppedAndWhatIsHeldStays) {
    std::shared_ptr<const Prefab> held = Resources::LoadPrefab("prefabs/TestRow");
    ASSERT_NE(held, nullptr);
    {
        auto dropped = Resources::LoadPrefab("prefabs/DeepRow");
        ASSERT_NE(dropped, nullptr);
    }
    const size_t freed = Resources::UnloadUnusedAssets();
    EXPECT_GE(freed, 1u);
    // What is still held is the same object on the next load; the dropped one is read again.
    EXPECT_EQ(Resources::LoadPrefab("prefabs/TestRow"), held);
    EXPECT_NE(Resources::LoadPrefab("prefabs/DeepRow"), nullptr);
}

} // namespace
