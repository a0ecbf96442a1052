/*
 * Runs one house ad on screen: its promotion picture, the delayed close button, the reward
 * countdown and the fitting to the screen. Awake wires the buttons, Update advances a single clock
 * that drives both the close delay and the reward, and LateUpdate sizes the strip and the cover.
 * Outcomes leave through the onClicked, onRewarded and onClosed callbacks. The object references
 * are optional, and a part that is not set is skipped.
 */
#include "platform/HouseAdCreative.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Sprite.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace wb {

void HouseAdCreative::Describe(ClassInfo<HouseAdCreative>& c) {
    WB_FIELD(c, closeDelay);
    WB_FIELD(c, rewardCountdown);
    WB_FIELD(c, closeButton);
    WB_FIELD(c, countdownText);
    WB_FIELD(c, countdownPrefix);
    WB_FIELD(c, rewardedText);
    WB_FIELD(c, promotions);
    WB_FIELD(c, strip);
    WB_FIELD(c, cover);
    WB_STATE(c, shownSeconds);
    WB_STATE(c, rewardEarned);
    WB_STATE(c, promotion);
    WB_OPERATION(c, OnCloseClicked);
}

void HouseAdCreative::Awake() {
    if (GameObject* close = closeButton.get()) {
        if (auto* button = close->GetComponent<Button>())
            button->onClick.AddListener([this] { OnCloseClicked(); });
        // With no delay the button shows from the start; otherwise Update turns it on.
        close->SetActive(closeDelay <= 0);
    }
    if (RectTransform* s = strip.get()) {
        if (auto* button = s->GetComponent<Button>()) {
            // The callback is looked up at click time, so it may be set or replaced after Awake.
            // The local copy keeps it alive if the handler replaces onClicked.
            button->onClick.AddListener([this] {
                if (auto clicked = onClicked)
                    clicked();
            });
        }
    }
    ShowPromotion(promotion);
}

void HouseAdCreative::ShowPromotion(int index) {
    if (promotions.empty())
        return;
    const int count = static_cast<int>(promotions.size());
    // Wraps any index into range, negative ones too: with three promotions, 7 gives 1 and -1 gives
    // (-1 + 3) % 3 = 2. The early return above keeps the count from being zero here.
    promotion = ((index % count) + count) % count;
    for (int i = 0; i < count; ++i) {
        if (GameObject* p = promotions[static_cast<size_t>(i)].get())
            p->SetActive(i == promotion);
    }
}

float HouseAdCreative::HeightInPixels() const {
    const RectTransform* rt = strip.get();
    return rt != nullptr ? rt->GetScreenRect().height : 0;
}

bool HouseAdCreative::CloseShowing() const {
    const GameObject* close = closeButton.get();
    return close != nullptr && close->activeInHierarchy();
}

void HouseAdCreative::OnCloseClicked() {
    // The back keys come through here as well, so this test holds them to the same delay as the
    // button. A creative without a close button cannot be closed this way.
    if (!CloseShowing())
        return;
    if (onClosed) {
        // The SDK removes this creative in answer; nothing here may be touched afterwards.
        auto closed = onClosed;
        // The call goes through a local copy because the member may be destroyed along with this
        // creative while it runs.
        closed();
    }
}

void HouseAdCreative::Update() {
    // Unscaled time keeps the delay and the countdown running while the game's time scale is zero.
    shownSeconds += Time::unscaledDeltaTime();
    if (GameObject* close = closeButton.get();
        close != nullptr && !close->activeSelf() && shownSeconds >= closeDelay)
        close->SetActive(true);
    if (rewardCountdown > 0 && !rewardEarned) {
        // The remaining time is rounded up: a countdown of 5 after 1.2 seconds leaves 3.8 and
        // shows 4. The number therefore never reads 0 before the rewarded text takes its place.
        const float left = rewardCountdown - shownSeconds;
        if (left <= 0) {
            // Set before the callback runs, so the reward is raised once and the countdown branch
            // is not entered again.
            rewardEarned = true;
            if (Text* t = countdownText.get())
                t->text = rewardedText;
            if (onRewarded) {
                auto rewarded = onRewarded;
                rewarded();
            }
        } else if (const int seconds = static_cast<int>(std::ceil(left)); seconds != shownCountdown_) {
            // Written when the whole seconds change, not rebuilt every frame.
            shownCountdown_ = seconds;
            if (Text* t = countdownText.get())
                t->text = countdownPrefix + std::to_string(seconds);
        }
    }
    // The game's own input is held back while a card is up (its canvas is modal), so the card reads
    // the back keys itself.
    const InputSystem* input = Engine::Current().FindSystem<InputSystem>();
    // Closing comes last in the frame step because it may remove this object.
    if (input != nullptr && (input->GetKeyDown(KeyCode::Escape) || input->GetPadButtonDown(1)))
        OnCloseClicked();
}

void HouseAdCreative::LateUpdate() {
    // The scale is a divisor below, so nothing is placed until the canvas has a positive one.
    const Canvas* canvas = GetComponent<Canvas>();
    if (canvas == nullptr || canvas->scale() <= 0)
        return;
    if (RectTransform* rt = strip.get()) {
        // Anchored along the bottom of the canvas: moved and narrowed to the safe area.
        const float scale = canvas->scale();
        const Rect safe = Screen::safeArea();
        const float screenWidth = static_cast<float>(Screen::width());
        // Screen pixels become canvas units. On a screen 2000 wide at scale 2, a safe area from x
        // 100, y 40 and 1900 wide has its centre 50 pixels right of the middle, giving position
        // (25, 20) and a width change of -50.
        rt->anchoredPosition = Vec2((safe.x + safe.width / 2 - screenWidth / 2) / scale, safe.y / scale);
        rt->sizeDelta.x = (safe.width - screenWidth) / scale;
    }
    if (RectTransform* rt = cover.get()) {
        const Image* image = rt->GetComponent<Image>();
        const Sprite* sprite = image != nullptr ? image->sprite.get() : nullptr;
        if (sprite != nullptr && sprite->widthPx > 0 && sprite->heightPx > 0) {
            const Rect area = canvas->rootRect();
            const float aspect = sprite->widthPx / sprite->heightPx;
            // Takes the smallest size of the sprite's shape that fills the canvas, letting the
            // excess run over the edges. An area of 1000 by 800 and a sprite of 400 by 200 give
            // max(1000, 800 * 2) = 1600 wide and 800 high.
            const float width = std::max(area.width, area.height * aspect);
            rt->sizeDelta = Vec2(width, width / aspect);
        }
    }
}

} // namespace wb
