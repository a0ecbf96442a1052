/*
 * Opens the real help scene and checks its pages, the layout of its bars, its arrow buttons and
 * the ways back to the title. Each test calls Open, which loads the scene, finds the carousel and
 * lets it come to rest; after that Click acts on a button and waits for the glide. Device model
 * and screen size are set before Open, so that the scene starts with them.
 */
#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "platform/DeviceInfo.h"
#include "progression/SwipingPlane.h"
#include "screens/GenericButton.h"
#include "screens/HelpScreenController.h"
#include "support/AdsFixture.h"

#include <functional>
#include <string>

namespace wb::test {
namespace {

// The shipped help scene, loaded the way the game loads it.
class HelpSceneTest : public AdsTest {
protected:
    void SetUp() override { StoreConsent("pa"); }
    // A model set by a test would otherwise still be in force for the next one, which expects a
    // touch device.
    void TearDown() override { DeviceInfo::ResetModel(); }

    // May be called repeatedly in a test: each call loads the scene afresh and replaces carousel,
    // which pointed into the scene before. A failed ASSERT leaves this helper only, and the
    // calling test runs on.
    void Open() {
        ASSERT_TRUE(engine->scenes().LoadNow("HelpScene")) << engine->scenes().lastError();
        Step();
        GameObject* plane = GameObject::Find("HelpScrollingPlane");
        ASSERT_NE(plane, nullptr);
        carousel = plane->GetComponent<SwipingPlane>();
        ASSERT_NE(carousel, nullptr);
        StepSeconds(SwipingPlane::GLIDE_SECONDS);
    }
    static bool Shown(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        return o != nullptr && o->activeInHierarchy();
    }
    void Click(const std::string& path) {
        GameObject* o = GameObject::Find(path);
        ASSERT_NE(o, nullptr) << path;
        auto* button = o->GetComponent<GenericButton>();
        // Calls the handler directly, so no pointer, tap rule or bounce is involved; the button
        // must already have a handler.
        button->handler()->HandleButtonClick(button);
        StepSeconds(SwipingPlane::GLIDE_SECONDS);
    }

    SwipingPlane* carousel = nullptr;
};

TEST_F(HelpSceneTest, EveryPageShowsThePictureForTheDeviceAndTheFirstOneIsInView) {
    // Touch comes first, because the TV model stays set until TearDown.
    for (const bool tv : {false, true}) {
        SCOPED_TRACE(tv ? "TV" : "touch");
        if (tv)
            DeviceInfo::SetModel("AFTB");
        Open();
        int pages = 0;
        for (GameObject* page : GameObject::Find("HelpScrollingPlane")->children()) {
            // The plane has other children besides its pages; the tag tells them apart.
            if (!page->CompareTag("Item"))
                continue;
            ++pages;
            EXPECT_EQ(page->transform().Find("TV")->gameObject()->activeSelf(), tv) << page->name();
            EXPECT_EQ(page->transform().Find("NonTV")->gameObject()->activeSelf(), !tv) << page->name();
        }
        EXPECT_GE(pages, 5) << "the pages teach all three ways to play";
        EXPECT_EQ(carousel->currentItemIndex, 0);
        // Pages are named from 1 while the index starts at 0, so page "1" belongs to index 0 and
        // must be centred at x = 0.
        EXPECT_NEAR(GameObject::Find("HelpScrollingPlane/1")->transform().position().x, 0, 1e-3f);
    }
}

TEST_F(HelpSceneTest, TheBarsSitOnTheScreensEdgesWithThePagesBetweenThem) {
    for (const auto& [w, h] : {std::pair{1280, 800}, std::pair{800, 1280}, std::pair{2560, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Screen::State().SetSize(w, h);
        Open();
        const Camera* camera = Camera::main();
        const float top = camera->ScreenToWorldPoint(Vec3(0, static_cast<float>(h), 0)).y;
        const float bottom = camera->ScreenToWorldPoint(Vec3(0, 0, 0)).y;
        auto box = [](const char* path) {
            return GameObject::Find(path)->GetComponent<Collider>()->bounds();
        };
        // With t = 1 and the screen's top at 5, the title plane has to be centred at 4.5 and the
        // pages have to begin at 4.
        const float t = box("TitlePlane").extents.y;
        EXPECT_NEAR(GameObject::Find("TitlePlane")->transform().position().y, top - 0.5f * t, 1e-3f);
        EXPECT_NEAR(box("ScrollingPlaneBottomBar").min().y, bottom, 1e-3f);
        EXPECT_NEAR(box("HelpScrollingPlane").max().y, top - t, 1e-3f);
        EXPECT_GE(box("HelpScrollingPlane").min().y, box("ScrollingPlaneBottomBar").max().y - 1e-3f);
    }
}

TEST_F(HelpSceneTest, TheArrowButtonsPageAndShowOnlyWhereThereIsAPageThatWay) {
    Open();
    EXPECT_FALSE(Shown("ScrollingPlaneBottomBar/PrevButton")) << "nothing before the first page";
    Click("ScrollingPlaneBottomBar/NextButton");
    Click("ScrollingPlaneBottomBar/NextButton");
    EXPECT_EQ(carousel->currentItemIndex, 2);
    EXPECT_NEAR(GameObject::Find("HelpScrollingPlane/3")->transform().position().x, 0, 1e-3f);
    EXPECT_TRUE(Shown("ScrollingPlaneBottomBar/PrevButton"));
    // The loop ends when the next button disappears. The limit of 20 clicks stops it if the button
    // stays, and the check below then reports the wrong page.
    for (int guard = 0; guard < 20 && Shown("ScrollingPlaneBottomBar/NextButton"); ++guard)
        Click("ScrollingPlaneBottomBar/NextButton");
    EXPECT_EQ(carousel->currentItemIndex, carousel->itemCount() - 1)
        << "the next button goes with the last page";
    Click("ScrollingPlaneBottomBar/PrevButton");
    EXPECT_EQ(carousel->currentItemIndex, carousel->itemCount() - 2);
}

TEST_F(HelpSceneTest, BackHomeMenuThePadsBackButtonAndTheHomeButtonReturnToTheTitle) {
    const std::function<void()> ways[] = {
        [] { Input::State().InjectKey(KeyCode::Escape, true); },
        [] { Input::State().InjectKey(KeyCode::Home, true); },
        [] { Input::State().InjectKey(KeyCode::Menu, true); },
        [] { Input::State().InjectPadButton(1, true); },
        [] { Input::State().InjectButton("BButton", true); },
    };
    // Each way needs a fresh scene, since the one before it has already left for the title.
    for (const auto& press : ways) {
        Open();
        press();
        // Two frames, so that the press can be read and the change of scene can follow.
        Step(2);
        EXPECT_EQ(SceneManager::GetActiveScene().name(), "TitleScene");
    }
    Open();
    Click("ScrollingPlaneBottomBar/HomeButton");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "TitleScene");
}

} // namespace
} // namespace wb::test
