#pragma once

#include "screens/ScreenController.h"

namespace wb {

class Camera;
class TitleScreenController;

// The title's main board: the title graphic, the play buttons and the corner icons. It lays itself
// out against the screen's corners at start and whenever the screen's size changes:
// - the title graphic ("TitlePlane") hangs from the top, the play buttons ("ButtonsPlane") below it,
//   the bottom strip ("BottomPlane") sits on the bottom;
// - the quit icon ("QuitIcon") in the top-right corner with the info icon ("InfoIcon") beside it, the
//   help icon ("HelpIcon") in the top-left corner with the options button ("OptionsButton") beside it;
// - the social icons ("TwitterIcon", "FacebookIcon") in the bottom-left corner, the hidden logout
//   button ("LogoutGameServiceButton") in the bottom-right one;
// - "MoreGamesButton", the sign-up button and "MusicToggle" are placed and hidden, "SoundToggle" is
//   parked far out of view (its half height still spaces the social icons).
// On a TV the top corners move in (the top-right by TV_TOP_RIGHT_OFFSET, the top-left by
// TV_TOP_LEFT_OFFSET), away from the edges a television may cut off.
//
// Where the title graphic would run into the top icons (tall screens) it hangs below their row
// instead, and the title and the play buttons shrink together to fit between the corners and above
// the bottom row, so nothing overlaps at any shape of screen.
//
// Showing and hiding switch it on and off at once; its buttons answer only while no ad network's
// more-apps pop-up is open.
class TitleBoardController : public ScreenController {
    WB_COMPONENT(TitleBoardController, ScreenController)
public:
    static void Describe(ClassInfo<TitleBoardController>& c);

    static constexpr Vec2 TV_TOP_RIGHT_OFFSET{-0.3f, -0.2f};
    static constexpr Vec2 TV_TOP_LEFT_OFFSET{0.5f, -0.5f};
    static constexpr float SOUND_TOGGLE_PARKING = -90000;

    // --- Set in the scene (else found by name when created) ---------------------------------------------
    Ref<TitleScreenController> screenController;
    Ref<GameObject> moreGamesButton; // "MoreGamesButton"
    Ref<GameObject> quitButton;      // "QuitIcon"
    Ref<GameObject> signupButton;    // none unless set
    Ref<Camera> guiCamera;           // the camera of "GUICamera", else the main camera
    float edgeMargin = 0;            // world units kept free along every edge of the safe area
    float bottomReserve = 0;         // world units kept free at the bottom (the banner's strip)
    // A row of buttons whose shown ones stay side by side and centred (sign-in hides some).
    Ref<GameObject> iconRow;
    float iconRowSpacing = 1.1f; // centre to centre

    // --- State --------------------------------------------------------------------------------------
    int numberOfTimesHelpIconClicked = 0;

    // --- The title screen ---------------------------------------------------------------------------
    void Show() override;
    void Hide() override;

    // --- Layout -------------------------------------------------------------------------------------
    void AdjustPosition();
    void AdjustPositions() override;

    void HandleButtonClick(GenericButton* button) override;

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ArrangeIconRow();
    // A part of the board's layout, by name or path below the board.
    GameObject* Part(const char* name) const;
    Camera* LayoutCamera() const;
    void LayOutCentre(float top, float bottom, float left, float right, float iconRowBottom, float innerLeft,
                      float innerRight);

    Vec3 titleScale_{1, 1, 1}, buttonsScale_{1, 1, 1}; // as authored: what the fitting shrinks from
};

} // namespace wb
