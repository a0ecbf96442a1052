#pragma once

#include "engine/Component.h"

namespace wb {
class RectTransform;
class UIEvents;
} // namespace wb

namespace wb::Tarvolin {

class TRVGameController;

// The look panel over the round (tile styles and letter faces). Open, it pauses the round, so the
// player is not timed while choosing, and it takes all input until it closes: on its own button, on
// its close button, on Escape (or the pad's back button) and on a tap beside it. It does not open
// once the game has ended. While open it counts as an open dialog of the scene's dialog hub, until
// the frame after it closed, so an Escape that closed it is not also read as a request to leave.
class ArcadeLookOptions : public Component {
    WB_COMPONENT(ArcadeLookOptions, Component)
public:
    static void Describe(ClassInfo<ArcadeLookOptions>& c);

    Ref<GameObject> panel;        // shown while open
    Ref<GameObject> openButton;   // opens and closes it; takes the keyboard focus back
    Ref<GameObject> firstControl; // takes the keyboard focus on opening
    // The panel's card, bottom-anchored: it rises above the open button where the two would overlap
    // (narrow screens), else sits `cardBottom` canvas units over the bottom.
    Ref<RectTransform> card;
    float cardBottom = 12;
    float cardGap = 12;                    // canvas units between the open button's top and a risen card
    Ref<TRVGameController> gameController; // found in the scene when not set
    // The banner steps aside while the panel is open: the card opens over the bottom strip it holds.
    bool hideBannerWhileOpen = false;

    bool isOpen = false;

    // --- The panel's buttons --------------------------------------------------------------------
    void Open();
    void Close();
    void Toggle();

    // --- Engine ----------------------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    TRVGameController* Controller();
    void MoveFocusTo(GameObject* control);
    void KeepCardClearOfTheButton();
    void CountAsDialog(bool open);

    bool pausedRound_ = false; // this panel paused the round and unpauses it
    Ref<UIEvents> countedHub_; // the dialog hub that counts this panel
    int releaseDialogFrame_ = -1;
};

} // namespace wb::Tarvolin
