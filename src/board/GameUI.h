#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

#include <vector>

namespace wb {

class Camera;

// The game screen's tool bar in the world: the options, show/hide and undo buttons along the top edge
// of the GUI camera's view (at fixed distances from its corners, further in on a TV), and a movable
// bar ("Bar") that slides between its shown and hidden places. Laid out when created and whenever the
// screen size changes.
class GameUI : public Component {
    WB_COMPONENT(GameUI, Component)
public:
    static void Describe(ClassInfo<GameUI>& c);

    static constexpr float BAR_SECONDS = 1;
    static constexpr float CORNER_INSET = 0.9f;   // world units from the view's corners to a button's centre
    static constexpr float BUTTON_SPACING = 1.3f; // between neighbouring buttons along the edge
    static constexpr float TV_INSET = 0.6f;       // further in on a TV, where the picture's edge may be cut

    Ref<GameObject> topBar;   // the movable bar; "Bar" when not set
    Ref<Camera> cameraObject; // the camera of "GUICamera", else the main camera
    Ref<GameObject> backgroundObject;
    Vec3 barVisiblePosition, barHiddenPosition;
    std::vector<Ref<GameObject>> topUI, bottomUI;
    // Found by name among the descendants.
    Ref<GameObject> optionsButton, zoomInButton, zoomOutButton, showMovableButton, hideMovableButton,
        undoButton;
    bool isVisible = false;
    bool isShowMovableButtonActive = true;

    virtual void AdjustPosition();
    virtual void ShowBar();
    virtual void HideBar(bool shouldTween);
    // After a won level: the bar and the objects "Timer" and "TileStat" go.
    void HideAfterWin();
    void PlayButtonClickSound();

    void Update() override;
    void Awake() override;
    void Start() override;

private:
    float lastScreenWidth_ = 0, lastScreenHeight_ = 0;
};

} // namespace wb
