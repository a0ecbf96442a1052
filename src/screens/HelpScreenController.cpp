/*
 * Runs the help scene: a carousel of pages between a title and a bottom bar. Start fits these to
 * the camera's view, picks the TV or non-TV part of each page and focuses the first page. After
 * that, Update and HandleButtonClick either return to the title scene, open the thanks dialog or a
 * web page, or turn pages through PageBy.
 */
#include "screens/HelpScreenController.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "platform/GameSettings.h"
#include "platform/UrlOpener.h"
#include "progression/SwipingPlane.h"
#include "screens/GenericButton.h"
#include "util/Util.h"

#include <algorithm>

namespace wb {

namespace {

// Half the world height of the object's collider; 0 without one.
float PageHalfHeight(const GameObject* o) {
    const Collider* collider = o != nullptr ? o->GetComponent<Collider>() : nullptr;
    return collider != nullptr ? collider->bounds().extents.y : 0.0f;
}

void PlacePageY(GameObject* o, float y) {
    // Callers pass the result of a lookup by name, which may have found nothing, so null is
    // skipped.
    if (o == nullptr)
        return;
    const Vec3 at = o->transform().position();
    o->transform().SetPosition(Vec3(at.x, y, at.z));
}

void ShowPagePart(GameObject* o, bool active) {
    if (o != nullptr)
        o->SetActive(active);
}

} // namespace

void HelpScreenController::Describe(ClassInfo<HelpScreenController>& c) {
    WB_FIELD(c, thanksDialog);
}

void HelpScreenController::Start() {
    SectionController::Start();
    LayOut();
    HideBannerAd();
    const bool tv = Util::isTV();
    if (GameObject* pages = GameObject::Find("HelpScrollingPlane")) {
        for (GameObject* page : pages->children()) {
            if (!page->CompareTag("Item"))
                continue;
            // On a TV the child "TV" is shown and "NonTV" hidden, elsewhere the reverse; a page
            // without these children stays as it is.
            if (Transform* t = page->transform().Find("TV"))
                t->gameObject()->SetActive(tv);
            if (Transform* t = page->transform().Find("NonTV"))
                t->gameObject()->SetActive(!tv);
        }
        if (SwipingPlane* carousel = pages->GetComponent<SwipingPlane>()) {
            if (Transform* first = pages->transform().Find(FIRST_PAGE))
                carousel->focusToGameObject(first->gameObject());
        }
    }
    ShowPagePart(GameObject::Find("ThanksButton"), false);
    ShowPagePart(GameObject::Find("MoreGamesButton"), false);
    SetupAds();
    ActivateButtonController();
}

void HelpScreenController::LayOut() {
    Camera* camera = Camera::main();
    // The view is fitted first, because the edges measured below come from this camera.
    Util::FitAspectRatio(TARGET_ASPECT_WIDTH, TARGET_ASPECT_HEIGHT, camera);
    if (camera == nullptr)
        return;
    const float bottom = camera->ScreenToWorldPoint(Vec3(0, 0, 0)).y;
    const float top = camera->ScreenToWorldPoint(Vec3(0, static_cast<float>(Screen::height()), 0)).y;
    GameObject* title = GameObject::Find("TitlePlane");
    const float t = PageHalfHeight(title);
    // Half of t, not all of it, lifts the title partly past the edge: with top 100 and t 10 its
    // centre is at 95, so a centred collider spans 85 to 105.
    PlacePageY(title, top - 0.5f * t);
    GameObject* bottomBar = GameObject::Find("ScrollingPlaneBottomBar");
    PlacePageY(bottomBar, bottom + PageHalfHeight(bottomBar));
    GameObject* pages = GameObject::Find("HelpScrollingPlane");
    // The pages' upper edge lands at top - t: with top 100, t 10 and a half height of 80, the
    // centre is at 10 and the pages span 90 to -70.
    PlacePageY(pages, top - (t + PageHalfHeight(pages)));
    if (GameObject* dialog = thanksDialog.get()) {
        PlacePageY(dialog, (top + bottom) / 2);
        dialog->SetActive(false);
    }
}

void HelpScreenController::Update() {
    SectionController::Update();
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetPadButtonDown(1) || Input::GetButtonDown("BButton") ||
        Input::GetKeyDown(KeyCode::Home) || Input::GetKeyDown(KeyCode::Menu))
        SceneManager::LoadScene(TITLE_SCENE);
}

void HelpScreenController::PageBy(int step) {
    GameObject* pages = GameObject::Find("HelpScrollingPlane");
    SwipingPlane* carousel = pages != nullptr ? pages->GetComponent<SwipingPlane>() : nullptr;
    // With no items the upper limit below would be -1, under the lower limit of 0, which
    // std::clamp does not allow.
    if (carousel == nullptr || carousel->itemCount() == 0)
        return;
    // A negative current index counts as page 0, and steps stop at the ends. With 5 pages, a step
    // of 1 from index 4 gives 5, clamped to 4, and from -1 it gives 1.
    carousel->targetItemIndex =
        std::clamp(std::max(carousel->currentItemIndex, 0) + step, 0, carousel->itemCount() - 1);
    carousel->focusToGameObject(carousel->GetGameObjectAtIndex(carousel->targetItemIndex));
}

void HelpScreenController::HandleButtonClick(GenericButton* button) {
    if (button == nullptr)
        return;
    const std::string& name = button->name();
    Debug::Log("HelpScreenController::HandleButtonClick ", name);
    if (name == "BackButton" || name == "HomeButton") {
        SceneManager::LoadScene(TITLE_SCENE);
    } else if (name == "ThanksButton") {
        ShowPagePart(thanksDialog.get(), true);
    } else if (name == "MoreGamesButton") {
        UrlOpener::OpenURL(GameSettings::Get().appsPageUrl);
    } else if (name == "NextButton") {
        PageBy(1);
    } else if (name == "PrevButton") {
        PageBy(-1);
    }
}

} // namespace wb
