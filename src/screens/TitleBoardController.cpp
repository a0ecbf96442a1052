/*
 * Places the title's parts from the world positions of the safe area's corners, then fits the
 * title and the play buttons into the space that is left. AdjustPosition reads the corners through
 * the camera, sets out the icons from their measured collider boxes and hands the free space to
 * LayOutCentre. Awake has to run first, since it records the scales each fit starts from. The icon
 * row is separate from this and is centred again on each Update. Taps on the quit, help and info
 * icons are acted on in HandleButtonClick.
 */
#include "screens/TitleBoardController.h"

#include "audio/MusicManager.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "screens/GenericButton.h"
#include "screens/TitleScreenController.h"
#include "util/Util.h"

#include <algorithm>

namespace wb {

namespace {

// Space left between the title, the icon rows and the play buttons when they are fitted together.
constexpr float FIT_GAP = 0.15f;

// The world box of the object's collider, else of its descendants' colliders together; an empty box
// at the object when it has none.
Bounds BoardBoundsOf(const GameObject* o) {
    if (const Collider* own = o->GetComponent<Collider>())
        return own->bounds();
    // The first collider sets the box instead of widening an empty one, which would pull the
    // world's origin into it.
    bool any = false;
    Vec3 lo, hi;
    for (const Collider* c : o->GetComponentsInChildren<Collider>(true)) {
        const Bounds b = c->bounds();
        lo = any ? Vec3(std::min(lo.x, b.min().x), std::min(lo.y, b.min().y), std::min(lo.z, b.min().z))
                 : b.min();
        hi = any ? Vec3(std::max(hi.x, b.max().x), std::max(hi.y, b.max().y), std::max(hi.z, b.max().z))
                 : b.max();
        any = true;
    }
    if (!any)
        return {o->transform().position(), Vec3()};
    // A box is given as centre and half size: from 1 to 5 on an axis becomes centre 3, extent 2.
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// A missing part measures zero, so the sums in AdjustPosition still work without it.
Vec3 HalfSize(const GameObject* o) {
    return o != nullptr ? BoardBoundsOf(o).extents : Vec3();
}

// Keeps the object's z, so a layout does not change its depth.
void PlaceAt(GameObject* o, float x, float y) {
    if (o != nullptr)
        o->transform().SetPosition(Vec3(x, y, o->transform().position().z));
}

void PlaceBoardY(GameObject* o, float y) {
    if (o != nullptr)
        PlaceAt(o, o->transform().position().x, y);
}

} // namespace

void TitleBoardController::Describe(ClassInfo<TitleBoardController>& c) {
    WB_FIELD(c, screenController);
    WB_FIELD(c, moreGamesButton);
    WB_FIELD(c, quitButton);
    WB_FIELD(c, signupButton);
    WB_FIELD(c, guiCamera);
    WB_FIELD(c, edgeMargin);
    WB_FIELD(c, bottomReserve);
    WB_FIELD(c, iconRow);
    WB_FIELD(c, iconRowSpacing);
    WB_STATE(c, numberOfTimesHelpIconClicked);
    WB_OPERATION(c, AdjustPosition);
}

GameObject* TitleBoardController::Part(const char* name) const {
    return Util::FindInChildren(gameObject(), name);
}

// Can still be null when there is no main camera either; AdjustPosition checks for that.
Camera* TitleBoardController::LayoutCamera() const {
    if (Camera* camera = guiCamera.get())
        return camera;
    return Camera::main();
}

void TitleBoardController::Awake() {
    SectionController::Awake();
    if (!screenController) {
        if (GameObject* o = GameObject::Find("ScreenController"))
            screenController = o->GetComponent<TitleScreenController>();
    }
    if (!moreGamesButton)
        moreGamesButton = Part("MoreGamesButton");
    if (!quitButton)
        quitButton = Part("QuitIcon");
    if (!guiCamera) {
        if (GameObject* o = GameObject::Find("GUICamera"))
            guiCamera = o->GetComponent<Camera>();
    }
    // Taken before Start runs the first fit, while the scales are still the scene's own.
    if (GameObject* title = Part("TitlePlane"))
        titleScale_ = title->transform().localScale();
    if (GameObject* buttons = Part("ButtonsPlane"))
        buttonsScale_ = buttons->transform().localScale();
}

void TitleBoardController::Start() {
    SectionController::Start();
    AdjustPosition();
    ArrangeIconRow();
    transform().SetPosition(Vec3(0, 0, transform().position().z));
}

void TitleBoardController::Update() {
    SectionController::Update();
    // Repeated each frame, so that a button switched on or off opens or closes its gap without
    // anyone telling the board.
    ArrangeIconRow();
}

void TitleBoardController::ArrangeIconRow() {
    GameObject* row = iconRow.get();
    if (row == nullptr)
        return;
    std::vector<GameObject*> shown;
    for (GameObject* child : row->children()) {
        if (child->activeSelf())
            shown.push_back(child);
    }
    // Three shown buttons at a spacing of 1.1 stand at -1.1, 0 and 1.1, two at -0.55 and 0.55. The
    // size is unsigned, so an empty row is tested first: 0 - 1 would wrap to a huge number.
    const float first = -0.5f * iconRowSpacing * static_cast<float>(shown.size() > 0 ? shown.size() - 1 : 0);
    for (size_t i = 0; i < shown.size(); ++i) {
        Transform& t = shown[i]->transform();
        t.SetLocalPosition(Vec3(first + iconRowSpacing * static_cast<float>(i), 0, t.localPosition().z));
    }
}

void TitleBoardController::Show() {
    gameObject()->SetActive(true);
    isVisible = true;
}

void TitleBoardController::Hide() {
    gameObject()->SetActive(false);
    isVisible = false;
}

void TitleBoardController::AdjustPositions() {
    AdjustPosition();
}

void TitleBoardController::AdjustPosition() {
    // The camera is fitted before the corners are read, because they are converted through it.
    Camera* camera = LayoutCamera();
    Util::FitAspectRatio(TARGET_ASPECT_WIDTH, TARGET_ASPECT_HEIGHT, camera);
    // Only when nothing plays yet: laying out again after a resize must not restart the music.
    if (MusicManager* music = MusicManager::GetInstance(); music != nullptr && !MusicManager::mAudioHasBegin)
        music->SwapToDefaultMusic();
    // Without a camera there are no corners to measure from, so the parts stay where they are. The
    // class name in front of the call is needed: the plain name would reach this class's override
    // and come straight back here.
    if (camera == nullptr) {
        SectionController::AdjustPositions();
        return;
    }

    const Rect safe = Screen::safeArea();
    Vec3 bottomLeft = camera->ScreenToWorldPoint(Vec3(safe.x, safe.y, 0));
    Vec3 topLeft = camera->ScreenToWorldPoint(Vec3(safe.x, safe.yMax(), 0));
    Vec3 topRight = camera->ScreenToWorldPoint(Vec3(safe.xMax(), safe.yMax(), 0));
    bottomLeft += Vec3(edgeMargin, edgeMargin, 0);
    topLeft += Vec3(edgeMargin, -edgeMargin, 0);
    topRight += Vec3(-edgeMargin, -edgeMargin, 0);
    const float bottomRight = topRight.x; // the bottom corners stay where they are on a TV
    if (Util::isTV()) {
        topRight += Vec3(TV_TOP_RIGHT_OFFSET.x, TV_TOP_RIGHT_OFFSET.y, 0);
        topLeft += Vec3(TV_TOP_LEFT_OFFSET.x, TV_TOP_LEFT_OFFSET.y, 0);
    }
    const float bottom = bottomLeft.y + bottomReserve;

    GameObject* quit = quitButton.get();
    GameObject* help = Part("HelpIcon");
    GameObject* info = Part("InfoIcon");
    GameObject* options = Part("OptionsButton");
    GameObject* twitter = Part("TwitterIcon");
    GameObject* facebook = Part("FacebookIcon");
    GameObject* musicToggle = Part("MusicToggle");
    GameObject* soundToggle = Part("SoundToggle");

    PlaceBoardY(Part("BottomPlane"), bottom);
    for (const Ref<GameObject>& corner : {signupButton, moreGamesButton}) {
        if (GameObject* o = corner.get()) {
            // The half size moves the centre inwards so that the edge meets the corner: with the
            // right edge at 5 and a half width of 1, the button stands at x 4.
            const Vec3 half = HalfSize(o);
            PlaceAt(o, o == signupButton.get() ? bottomRight - half.x : bottomLeft.x + half.x,
                    bottom + half.y);
            o->SetActive(false);
        }
    }

    if (GameObject* logout = Part("LogoutGameServiceButton")) {
        const Vec3 half = HalfSize(logout);
        PlaceAt(logout, bottomRight - half.x, bottom + half.y);
    }

    const Vec3 quitHalf = HalfSize(quit);
    // The icon's top lies 1.5 of its half heights below the corner: with the corner at 5 and a
    // half height of 0.4, the centre is at 4 and the top at 4.4. Without a quit icon the row's
    // line is the corner's own height.
    const float iconRowY = topRight.y - quitHalf.y - 1.5f * quitHalf.y;
    PlaceAt(quit, topRight.x - quitHalf.x, iconRowY);
    const Vec3 helpHalf = HalfSize(help);
    const float helpX = topLeft.x + helpHalf.x;
    // Uses the quit icon's drop with the help icon's own half height, so the tops of the two line
    // up. The height comes from the right corner for both sides, as a TV moves the two corners by
    // different amounts.
    PlaceAt(help, helpX, topRight.y - helpHalf.y - 1.5f * quitHalf.y);
    const Vec3 infoHalf = HalfSize(info);
    if (quit != nullptr)
        PlaceAt(info, quit->transform().position().x - 2 * infoHalf.x, iconRowY);
    const Vec3 optionsHalf = HalfSize(options);
    PlaceAt(options, helpX + 2 * optionsHalf.x, iconRowY);

    const Vec3 soundHalf = HalfSize(soundToggle);
    PlaceAt(twitter, helpX, bottom + helpHalf.y);
    if (twitter != nullptr)
        PlaceAt(facebook, twitter->transform().position().x + helpHalf.x + soundHalf.y, bottom + helpHalf.y);
    if (musicToggle != nullptr) {
        PlaceAt(musicToggle, helpX + helpHalf.x + HalfSize(musicToggle).x, iconRowY);
        musicToggle->SetActive(false);
    }
    if (soundToggle != nullptr)
        soundToggle->transform().SetPosition(
            Vec3(SOUND_TOGGLE_PARKING, SOUND_TOGGLE_PARKING, SOUND_TOGGLE_PARKING));

    // The tallest icon decides where the row is taken to end.
    const float iconRowBottom = iconRowY - std::max({quitHalf.y, helpHalf.y, infoHalf.y, optionsHalf.y});
    // The edges of the icons that face the middle. Without the options button the help icon's edge
    // counts, and below, without the info icon, the quit icon's.
    const float innerLeft =
        options != nullptr ? options->transform().position().x + optionsHalf.x : helpX + helpHalf.x;
    const float innerRight =
        info != nullptr ? info->transform().position().x - infoHalf.x : topRight.x - 2 * quitHalf.x;
    // The social icons are centred one help half height above the bottom line, so the row is two
    // half heights tall.
    const float bottomRowTop = bottom + 2 * helpHalf.y;
    LayOutCentre(topLeft.y, bottomRowTop, topLeft.x, topRight.x, iconRowBottom, innerLeft, innerRight);
    SectionController::AdjustPositions();
}

void TitleBoardController::LayOutCentre(float top, float floor, float left, float right, float iconRowBottom,
                                        float innerLeft, float innerRight) {
    GameObject* title = Part("TitlePlane");
    GameObject* buttons = Part("ButtonsPlane");
    if (title == nullptr)
        return;
    // Back to the recorded scales before measuring. Measured as last fitted, the column would get
    // a new shrink on top of the old one at each layout.
    title->transform().SetLocalScale(titleScale_);
    if (buttons != nullptr)
        buttons->transform().SetLocalScale(buttonsScale_);

    // The column as authored: the title's box, then the buttons hanging 2.1 title half heights below
    // the title's top.
    const Bounds titleBox = BoardBoundsOf(title);
    const float halfHeight = titleBox.extents.y;
    float width = titleBox.size().x;
    float below = 2 * halfHeight; // how far the column reaches below the title's top
    if (buttons != nullptr) {
        const Bounds buttonsBox = BoardBoundsOf(buttons);
        width = std::max(width, buttonsBox.size().x);
        // With a half height of 1 and buttons reaching 1.5 below their own origin, the column is
        // 2.1 + 1.5 = 3.6 tall.
        below = std::max(below, 2.1f * halfHeight + (buttons->transform().position().y - buttonsBox.min().y));
    }
    if (width <= 0 || below <= 0)
        return;

    // Between the top icons, from the top; or below their row, across the whole width: whichever
    // lets the column be larger.
    const float between = 2 * std::min(-innerLeft, innerRight) - 2 * FIT_GAP;
    // The middle is taken as x 0, so the nearer side counts twice: inner edges at -3 and 4 leave 2
    // * 3 - 0.3 = 5.7, and a column 6 wide gets 0.95. The 1 in the list keeps the column from
    // growing past its recorded size.
    const float fitBetween = std::min({1.0f, between / width, (top - floor - FIT_GAP) / below});
    const float belowRow = iconRowBottom - FIT_GAP;
    const float fitBelow = std::min({1.0f, (right - left) / width, (belowRow - floor - FIT_GAP) / below});
    // A tie keeps the title between the icons.
    const bool underIcons = fitBelow > fitBetween;
    // The lower limit keeps the scale above zero where the space is nil or negative.
    const float scale = std::max(0.1f, underIcons ? fitBelow : fitBetween);
    const float columnTop = underIcons ? belowRow : top;

    title->transform().SetLocalScale(titleScale_ * scale);
    // With the top at 5, a half height of 1 and a scale of 0.5, the title is centred at 4.5 and
    // the buttons hang from 3.95.
    PlaceBoardY(title, columnTop - halfHeight * scale);
    if (buttons != nullptr) {
        buttons->transform().SetLocalScale(buttonsScale_ * scale);
        PlaceBoardY(buttons, columnTop - 2.1f * halfHeight * scale);
    }
}

void TitleBoardController::HandleButtonClick(GenericButton* button) {
    if (button == nullptr)
        return;
    const std::string& name = button->name();
    Debug::Log("TitleBoardController::HandleButtonClick ", name);
    // The flag is shared with the title screen controller, which sets it when a more-apps pop-up
    // opens and clears it a moment after the pop-up is dismissed.
    if (TitleScreenController::isMoreAppDialogOpen)
        return;
    // Quitting works without the screen controller. A help tap is still counted without one, but
    // no board opens.
    TitleScreenController* title = screenController.get();
    if (name == "QuitIcon") {
        Debug::Log("OnExitButtonClicked");
        Util::CustomApplicationQuit();
    } else if (name == "HelpIcon") {
        ++numberOfTimesHelpIconClicked;
        if (title != nullptr)
            title->ShowHelpBoard();
    } else if (name == "InfoIcon") {
        if (title != nullptr)
            title->ShowInfoBoard();
    }
}

} // namespace wb
