/*
 * Keeps the pop-up out of sight by moving it below the screen rather than switching it off, and
 * handles the taps it gets. Start parks it at once, without a tween. A tap on the picture opens
 * the stored link and then slides the pop-up away; a click on the close icon only slides it away.
 */
#include "ads/PromoPopupController.h"

#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Transform.h"
#include "engine/Tween.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/UrlOpener.h"
#include "screens/GenericButton.h"

namespace wb {

void PromoPopupController::Describe(ClassInfo<PromoPopupController>& c) {
    c.Operation("SetPromoLink", &PromoPopupController::SetPromoLink);
    c.Operation("Hide", static_cast<void (PromoPopupController::*)(bool)>(&PromoPopupController::Hide));
}

void PromoPopupController::Start() {
    Hide(false);
}

void PromoPopupController::SetPromoLink(const std::string& url) {
    promoURL = url;
}

void PromoPopupController::SetPromoImage(const Texture2D& texture) {
    const std::shared_ptr<Sprite> sprite = Sprite::Create(texture, Vec2(0.5f, 0.5f), PIXELS_PER_UNIT);
    auto* renderer = GetComponent<SpriteRenderer>();
    if (renderer == nullptr)
        renderer = gameObject()->AddComponent<SpriteRenderer>();
    renderer->sprite = sprite;
    const Vec2 size = sprite->worldSize();
    if (auto* collider = GetComponent<BoxCollider2D>())
        collider->size = size;
    if (Transform* close = transform().Find(CLOSE_ICON)) {
        const Vec3 at = close->localPosition();
        // With the pivot in the middle, a 400x300 texture measures 4 by 3 units and the icon goes
        // to (1.6, 1.5): level with the top edge and 0.4 short of the right one. The icon keeps
        // its own z.
        close->SetLocalPosition(Vec3(size.x * 0.4f, size.y / 2, at.z));
    }
}

void PromoPopupController::Hide(bool shouldUseTween) {
    // Counted from bottomPosition and not from where the pop-up is now, so hiding it twice does
    // not sink it further.
    const float y = bottomPosition.y - HIDDEN_BELOW;
    if (shouldUseTween) {
        Tween::MoveTo(gameObject(), {.y = y, .time = HIDE_TIME, .ease = Ease::InOutBounce});
        return;
    }
    const Vec3 at = transform().position();
    transform().SetPosition(Vec3(at.x, y, at.z));
}

void PromoPopupController::HandleButtonClick(GenericButton* button) {
    if (button != nullptr && button->name() == CLOSE_ICON)
        Hide(true);
}

void PromoPopupController::OnMouseDown() {
    Debug::Log("PromoPopupController tapped, opening ", promoURL);
    UrlOpener::OpenURL(promoURL);
    Hide(true);
}

} // namespace wb
