/*
 * Turns pointer events and key presses on a button into calls to its handler, and switches child
 * objects to show its state. BeginPress records where and when a press began, OnMouseDrag tracks
 * how far it strays, and OnMouseUp sends the click through InvokeClickHandler, directly or after a
 * short delay. ReleaseIntoClick is another way to end a press, which sends the pre-click and asks
 * both the container plane and the tap test. Key and pad input enters at HandleKeyDownFromNonTouch
 * and needs no recorded press. The direction methods pass navigation questions on to the handler.
 */
#include "screens/GenericButton.h"

#include "audio/SoundFxManager.h"
#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/ui/Label.h"
#include "screens/IButtonHandler.h"
#include "screens/PassThroughPlane.h"
#include "screens/UIEvents.h"
#include "util/Util.h"

namespace wb {

namespace {
// A tap: released near the press point soon after it, without wandering far in between...
constexpr float QUICK_TAP_SECONDS = 0.5f;
constexpr float QUICK_TAP_WORLD_DISTANCE = 0.5f;
// In world units too, because the drag is measured between hit points on the button's plane and
// not in pixels.
constexpr float QUICK_TAP_MAX_DRAG = 50.0f;
// ...or held longer but kept within a few pixels.
constexpr float SLOW_TAP_SECONDS = 3.0f;
constexpr float SLOW_TAP_PIXELS = 20.0f;

constexpr float CLICK_DELAY = 0.01f;
constexpr float HIDE_DOWN_STATE_DELAY = 0.1f;
} // namespace

void GenericButton::Describe(ClassInfo<GenericButton>& c) {
    WB_FIELD(c, mButtonHandler);
    WB_FIELD(c, mLabel);
    WB_FIELD(c, mContainerPlane);
    WB_FIELD(c, isEnabled);
    WB_FIELD(c, tabbingLeft);
    WB_FIELD(c, tabbingRight);
    WB_FIELD(c, tabbingUp);
    WB_FIELD(c, tabbingDown);
    WB_FIELD(c, visiblePosition);
    WB_STATE(c, mClickWorldPosition);
    WB_STATE(c, mClickScreenPosition);
    WB_STATE(c, mIsClicked);
    WB_STATE(c, mMouseDownTime);
    WB_STATE(c, mDragMaxDistance);
    WB_STATE(c, isMouseDown);
    WB_STATE(c, highlighter);
    WB_STATE(c, downStateLayer);
    WB_OPERATION(c, Highlight);
    WB_OPERATION(c, Unhighlight);
    WB_OPERATION(c, InvokeClickHandler);
    WB_OPERATION(c, ShowDownState);
    WB_OPERATION(c, HideDownState);
    WB_OPERATION(c, HandleKeyDownFromNonTouch);
    WB_OPERATION(c, Enable);
    WB_OPERATION(c, SetText);
    WB_OPERATION(c, SetVisible);
    WB_OPERATION(c, SetActive);
}

void GenericButton::Awake() {
    FindChildren();
    if (highlighter)
        highlighter->SetActive(false);
    if (downStateLayer)
        downStateLayer->SetActive(false);
    // A button parked with SetVisible(false) must come back to where the scene put it.
    if (visiblePosition == Vec3())
        visiblePosition = transform().position();
}

void GenericButton::Start() {
    // Pointer rays are cut with this plane to get world points. It has no bounds, so moving the
    // button in x or y needs no new plane, but a change of its z would.
    mHitPlane = Plane(Vec3(0, 0, 1), transform().position());
    ShowLabel();
    // A handler set in the scene data takes precedence; the lookup by object name is the fallback.
    if (!mButtonHandler) {
        if (GameObject* screen = GameObject::Find("ScreenController")) {
            mButtonHandler = screen->GetComponent<IButtonHandler>();
        }
    }
}

void GenericButton::FindChildren() {
    if (Transform* t = transform().Find("Highlighter"))
        highlighter = t->gameObject();
    if (Transform* t = transform().Find("DownState"))
        downStateLayer = t->gameObject();
}

void GenericButton::SetChildActive(const char* childName, bool active) {
    // A button without a child of this name simply lacks that look, and the call does nothing.
    if (Transform* t = transform().Find(childName))
        t->gameObject()->SetActive(active);
}

IButtonHandler* GenericButton::handler() const {
    return mButtonHandler.get();
}
PassThroughPlane* GenericButton::containerPlane() const {
    return mContainerPlane.get();
}

void GenericButton::PlayClickSound() {
    if (SoundFxManager* sound = SoundFxManager::GetInstance())
        sound->Play(sound->buttonClickSound);
}

// --- Touch ------------------------------------------------------------------------------------------

bool GenericButton::BeginPress(bool showDownState) {
    // Refuses before any state is touched, so a press already under way keeps its starting point
    // and time.
    if (isMouseDown || UIEvents::VisibleDialogCount() >= 1)
        return false;
    isMouseDown = true;
    // Differs from isMouseDown, which OnMouseExit clears as soon as the pointer leaves. This mark
    // lasts until TakeRelease, so a press that wandered off the button still has its release
    // handled.
    pressTaken_ = true;
    mIsClicked = false;
    mClickWorldPosition = GetHitPoint();
    mClickScreenPosition = GetScreenHitPoint();
    mMouseDownTime = Time::time();
    mDragMaxDistance = 0;
    // Inside a container plane the press is reported to the plane, and the down state is not shown
    // here whatever showDownState says.
    if (PassThroughPlane* plane = containerPlane()) {
        plane->MouseDownFromButton();
    } else if (showDownState) {
        ShowDownState();
    }
    return true;
}

// Grants each accepted press one release: the first call returns true and clears the mark. A
// release whose press was refused, or a second release of the same press, gets false.
bool GenericButton::TakeRelease() {
    if (!pressTaken_)
        return false;
    pressTaken_ = false;
    return true;
}

void GenericButton::TellPlaneOfRelease() {
    if (PassThroughPlane* plane = containerPlane())
        plane->MouseUpFromButton();
}

// The plane hears of the release before it is asked whether it accepts the press. The handler gets
// its pre-click before the tap is judged, so a pre-click may be followed by no click. A rejected
// tap hides the down state at once, while an accepted one leaves it as it is.
bool GenericButton::ReleaseIntoClick() {
    TellPlaneOfRelease();
    if (IButtonHandler* h = handler())
        h->HandleButtonPreClick(this);
    isMouseDown = false;
    PassThroughPlane* plane = containerPlane();
    mIsClicked = (plane == nullptr || plane->ShouldAcceptButtonDown()) && IsValidClick();
    if (!mIsClicked)
        HideDownState();
    return mIsClicked;
}

void GenericButton::OnMouseDown() {
    BeginPress();
}

void GenericButton::OnMouseDrag() {
    if (!pressTaken_)
        return;
    // Keeps the farthest distance and not the latest, so a wide drag that returns to its start
    // still counts against the quick tap.
    mDragMaxDistance = std::max(mDragMaxDistance, Vec3::Distance(mClickWorldPosition, GetHitPoint()));
    if (PassThroughPlane* plane = containerPlane())
        plane->MouseDragFromButton();
}

void GenericButton::OnMouseExit() {
    isMouseDown = false;
    HideDownState();
}

void GenericButton::OnMouseUp() {
    if (!TakeRelease())
        return;
    isMouseDown = false;
    // Game time stands still at a scale of 0, so the click goes out within this call instead of
    // waiting for a timer.
    if (Time::timeScale() == 0) {
        InvokeClickHandler();
        return;
    }
    // Dropping a call that is still pending means two releases within the 0.01 second delay lead
    // to one click.
    CancelInvoke("InvokeClickHandler");
    Invoke("InvokeClickHandler", CLICK_DELAY);
    TellPlaneOfRelease();
    HideDownState();
}

// Either of two tests is enough. A press held 0.3 seconds without dragging and released 0.2 units
// away passes the first. One held 1 second fails that on time but passes the second if it ends 12
// pixels from its start. One held 4 seconds fails both.
bool GenericButton::IsValidClick() {
    const float held = Time::time() - mMouseDownTime;
    if (Vec3::Distance(GetHitPoint(), mClickWorldPosition) < QUICK_TAP_WORLD_DISTANCE &&
        held < QUICK_TAP_SECONDS && mDragMaxDistance < QUICK_TAP_MAX_DRAG) {
        return true;
    }
    return held < SLOW_TAP_SECONDS &&
           Vec2::Distance(GetScreenHitPoint(), mClickScreenPosition) < SLOW_TAP_PIXELS;
}

void GenericButton::InvokeClickHandler() {
    isMouseDown = false;
    // Set before the handler runs, so whatever the handler calls already sees touch as the input
    // in use.
    Util::SetTouchDetected(true);
    mIsClicked = IsValidClick();
    // A button inside a container plane does not report its click from here.
    if (IButtonHandler* h = handler(); h != nullptr && containerPlane() == nullptr)
        h->HandleButtonClick(this);
    Invoke("HideDownState", HIDE_DOWN_STATE_DELAY);
}

// There is no recorded press on this path, so no tap test is made and the touch flag is left
// alone. Unlike InvokeClickHandler, it calls the handler even when the button lies in a container
// plane.
void GenericButton::HandleKeyDownFromNonTouch() {
    TellPlaneOfRelease();
    if (IButtonHandler* h = handler())
        h->HandleButtonClick(this);
}

// --- Looks ------------------------------------------------------------------------------------------

void GenericButton::Highlight() {
    if (highlighter)
        highlighter->SetActive(true);
}

void GenericButton::Unhighlight() {
    if (highlighter)
        highlighter->SetActive(false);
}

void GenericButton::ShowDownState() {
    if (downStateLayer)
        downStateLayer->SetActive(true);
}

void GenericButton::HideDownState() {
    if (downStateLayer)
        downStateLayer->SetActive(false);
}

// Changes the flag and the look but leaves the object itself active, unlike SetActive.
void GenericButton::Enable(bool shouldEnable) {
    isEnabled = shouldEnable;
    SetChildActive("DisabledState", !shouldEnable);
}

// The text is stored as well as shown, because Start writes mLabel to the child again and would
// otherwise bring back the old text.
void GenericButton::SetText(std::string text) {
    mLabel = std::move(text);
    ShowLabel();
}

void GenericButton::ShowLabel() {
    if (Transform* text = transform().Find("Text"))
        SetLabel(text->gameObject(), mLabel);
}

// Hides by moving the button away while its object stays active. Showing puts it at
// visiblePosition, not where it last stood, so code that moves a button for good must update that
// field too. Awake takes a value of all zeros as not set and fills in the scene position.
void GenericButton::SetVisible(bool bVisible) {
    transform().SetPosition(bVisible ? visiblePosition : INVISIBLE_POSITION);
}

void GenericButton::SetActive(bool bActive) {
    gameObject()->SetActive(bActive);
}

// --- Pointer ----------------------------------------------------------------------------------------

Vec3 GenericButton::GetHitPoint() const {
    // Casts a ray from the main camera through the pointer and returns the point where it meets
    // the button's plane, with enter as the distance along the ray. Without a camera, or when the
    // ray misses, the result is the origin, which callers cannot tell from a real hit there.
    Camera* cam = Camera::main();
    if (cam == nullptr)
        return {};
    const Ray ray = cam->ScreenPointToRay(Input::mousePosition());
    float enter = 0;
    if (!mHitPlane.Raycast(ray, enter))
        return {};
    return ray.GetPoint(enter);
}

Vec2 GenericButton::GetScreenHitPoint() const {
    return Input::mousePosition().xy();
}

// --- Navigation -------------------------------------------------------------------------------------

bool GenericButton::HandleTabbingLeft() {
    // With no handler the answer is false, the same as from a handler that declines the move. The
    // other three directions work alike.
    IButtonHandler* h = handler();
    return h != nullptr && h->HandleTabbingLeft(this);
}

bool GenericButton::HandleTabbingRight() {
    IButtonHandler* h = handler();
    return h != nullptr && h->HandleTabbingRight(this);
}

bool GenericButton::HandleTabbingUp() {
    IButtonHandler* h = handler();
    return h != nullptr && h->HandleTabbingUp(this);
}

bool GenericButton::HandleTabbingDown() {
    IButtonHandler* h = handler();
    return h != nullptr && h->HandleTabbingDown(this);
}

} // namespace wb
