/*
 * Drives the promo popup and the ads host through engine steps, with a picture from a local file
 * and a link opener that records. The first test lets the picture set the size of sprite, collider
 * and close icon, then hides the popup by a tap and by its close button. The second makes two ads
 * hosts and checks that the earlier one stays the instance, also after a scene change.
 */
#include "ads/PromoPopupController.h"
#include "ads/AdsController.h"
#include "engine/Collider.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/UrlOpener.h"
#include "screens/GenericButton.h"
#include "support/AdsFixture.h"

#include <filesystem>
#include <fstream>

using namespace wb;

namespace {

class PromoPopupControllerTest : public test::AdsTest {};

TEST_F(PromoPopupControllerTest, APictureLoadedAtRunTimeSizesThePopupAndATapOpensItsLink) {
    // After this reset UrlOpener::Get() has to yield the RecordingUrlOpener, since the reference
    // cast below throws std::bad_cast for another type.
    UrlOpener::Set(nullptr);
    GameObject* popup = GameObject::Create("Promo");
    popup->AddComponent<BoxCollider2D>();
    GameObject* close = GameObject::Create(PromoPopupController::CLOSE_ICON, popup);
    close->transform().SetLocalPosition(Vec3(0, 0, -0.5f));
    auto* promo = popup->AddComponent<PromoPopupController>();
    Step();
    // Hidden at start, well below the screen's bottom.
    EXPECT_NEAR(popup->transform().position().y, promo->bottomPosition.y - PromoPopupController::HIDDEN_BELOW,
                1e-3);

    // A 400 x 200 picture, as a download would leave it in the data folder.
    const auto file =
        std::filesystem::temp_directory_path() / ("wb-promo-" + std::to_string(::getpid()) + ".png");
    std::string png = "\x89PNG\r\n\x1a\n";
    // The literal begins with a zero byte, so its length of 21 is passed; without it the string
    // would be empty.
    png += std::string("\0\0\0\x0dIHDR\0\0\x01\x90\0\0\0\xc8\x08\x06\0\0\0", 21);
    std::ofstream(file, std::ios::binary) << png;
    const auto texture = Texture2D::Load(file);
    ASSERT_NE(texture, nullptr);
    promo->SetPromoImage(*texture);
    // 400 pixels give 4 world units, 100 to the unit, so the 200 pixel height gives 2.
    EXPECT_FLOAT_EQ(popup->GetComponent<SpriteRenderer>()->sprite->worldSize().x, 4);
    EXPECT_EQ(popup->GetComponent<BoxCollider2D>()->size, Vec2(4, 2));
    EXPECT_EQ(close->transform().localPosition(), Vec3(1.6f, 1, -0.5f)) << "top right, its depth kept";
    std::filesystem::remove(file);

    promo->SetPromoLink("https://www.burrowworks.invalid/links/apps.html");
    // Put on screen by hand, so that the check after the tap sees a real move back down.
    popup->transform().SetPosition(Vec3(0, 0, 0));
    promo->OnMouseDown();
    const auto& opened = dynamic_cast<RecordingUrlOpener&>(UrlOpener::Get()).opened();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://www.burrowworks.invalid/links/apps.html"}));
    StepSeconds(PromoPopupController::HIDE_TIME + 0.1);
    EXPECT_NEAR(popup->transform().position().y, promo->bottomPosition.y - PromoPopupController::HIDDEN_BELOW,
                1e-3)
        << "a tap hides it with its bounce";

    // The close icon hides it too.
    popup->transform().SetPosition(Vec3(0, 0, 0));
    promo->HandleButtonClick(close->AddComponent<GenericButton>());
    StepSeconds(PromoPopupController::HIDE_TIME + 0.1);
    EXPECT_LT(popup->transform().position().y, promo->bottomPosition.y - 1);
}

TEST_F(PromoPopupControllerTest, OnlyTheFirstAdsHostSurvives) {
    auto* first = GameObject::Create("Ads")->AddComponent<AdsController>();
    // The Ref turns false once its object is destroyed, so the check after Step does not touch a
    // dead object.
    const Ref<GameObject> second(GameObject::Create("Ads"));
    second->AddComponent<AdsController>();
    Step();
    EXPECT_EQ(AdsController::Instance(), first);
    EXPECT_TRUE(!second || second->isPendingDestroy()) << "the second host goes";
    EXPECT_EQ(GameObject::Find("Ads"), first->gameObject());
    ASSERT_TRUE(engine->scenes().LoadNow("Other"));
    EXPECT_EQ(AdsController::Instance(), first) << "it survives the scene change";
    EXPECT_FALSE(AdsController::isAdVisible.get());
}

} // namespace
