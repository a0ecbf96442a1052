#pragma once

#include "engine/Component.h"

#include <functional>
#include <vector>

namespace wb {

class RectTransform;
class Text;

// One house ad on screen, the root of its prefab: the banner strip, the full-screen card or the
// rewarded card. HouseAdsSdk builds it, keeps it over scene loads and listens to it. It shows one of
// its promotions (in turn from one creative to the next), shows the close button after closeDelay,
// counts a rewarded card down to its reward, keeps a banner's strip on the bottom of the safe area and
// a card's backdrop over the whole screen. The cards take Escape, the back button and the pad's back button
// as the close button once it shows.
class HouseAdCreative : public Component {
    WB_COMPONENT(HouseAdCreative, Component)
public:
    static void Describe(ClassInfo<HouseAdCreative>& c);

    // --- Set in the prefab ----------------------------------------------------------------------------
    float closeDelay = 0;                       // seconds on screen before the close button shows
    float rewardCountdown = 0;                  // a rewarded card's seconds to the reward; 0 for the others
    Ref<GameObject> closeButton;                // carries a toolkit Button
    Ref<Text> countdownText;                    // the rewarded card's "Reward in 5"
    std::string countdownPrefix = "Reward in "; // followed by the whole seconds left
    std::string rewardedText = "You earned 25 carrots!";
    std::vector<Ref<GameObject>> promotions; // one shows at a time
    Ref<RectTransform> strip; // a banner's strip (a button), kept on the bottom of the safe area
    Ref<RectTransform> cover; // a card's backdrop picture, kept covering the screen at its proportions

    // --- State ------------------------------------------------------------------------------------------
    float shownSeconds = 0; // unscaled time on screen
    bool rewardEarned = false;
    int promotion = 0;

    // --- HouseAdsSdk ------------------------------------------------------------------------------------
    std::function<void()> onClosed;
    std::function<void()> onRewarded;
    std::function<void()> onClicked; // a tap on a banner's strip
    void ShowPromotion(int index);
    // The strip's height on the screen (a banner), else 0.
    float HeightInPixels() const;

    // --- The close button ---------------------------------------------------------------------------------
    void OnCloseClicked();

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool CloseShowing() const;

    int shownCountdown_ = -1; // the whole seconds the countdown text shows
};

} // namespace wb
