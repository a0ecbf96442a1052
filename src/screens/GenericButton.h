#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Physics.h"

#include <vector>

namespace wb {

class IButtonHandler;
class PassThroughPlane;

// A world-space button: a sprite with a collider whose touches end in a click sent to its handler,
// usually the screen's controller, which tells buttons apart by their object names. The same button
// can be highlighted and activated by keys, a pad or a remote through its neighbour lists.
//
// Children it looks for, each optional: "Highlighter" (shown while keyboard navigation rests on the
// button), "DownState" (shown while held), "DisabledState" (shown while disabled) and "Text" (a text
// mesh showing mLabel).
//
// The plain button clicks 0.01 s after the release (at once while the game is paused) and does not
// filter the click on whether the touch was a tap; subclasses change what happens in between.
class GenericButton : public Component {
    WB_COMPONENT(GenericButton, Component)
public:
    static void Describe(ClassInfo<GenericButton>& c);

    // Where SetVisible(false) parks a button.
    static constexpr Vec3 INVISIBLE_POSITION{0, 20000, 20000};

    // --- Set in the scene ---------------------------------------------------------------------------
    Ref<IButtonHandler> mButtonHandler; // else the handler on "ScreenController", found at start
    std::string mLabel;
    Ref<PassThroughPlane> mContainerPlane; // the scrolling surface the button sits on, if any
    bool isEnabled = true;                 // disabled buttons are skipped by keyboard navigation
    // Neighbours for keyboard navigation, in order of preference.
    std::vector<Ref<GenericButton>> tabbingLeft, tabbingRight, tabbingUp, tabbingDown;
    Vec3 visiblePosition; // where SetVisible(true) puts the button; its position when created if unset

    // --- Touch state --------------------------------------------------------------------------------
    Vec3 mClickWorldPosition;   // where the press met mHitPlane
    Vec2 mClickScreenPosition;  // pointer pixels at the press
    Plane mHitPlane;            // through the button, facing along the camera axis
    bool mIsClicked = false;    // the last validity test
    float mMouseDownTime = 0;   // game time of the press
    float mDragMaxDistance = 0; // furthest the pointer got from the press point, world units
    bool isMouseDown = false;
    Ref<GameObject> highlighter;
    Ref<GameObject> downStateLayer;

    // --- Lifecycle and touch (engine) ----------------------------------------------------------------
    void Start() override;
    void Awake() override;
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;
    void OnMouseExit() override;

    // --- Used by handlers, navigation and subclasses --------------------------------------------------
    virtual void Highlight();
    virtual void Unhighlight();
    // Delivers the plain button's click: sets the touch flag and tells the handler (unless a
    // container plane takes the click itself).
    virtual void InvokeClickHandler();
    // Whether the pointer state now ends a tap rather than a drag.
    virtual bool IsValidClick();
    virtual void SetVisible(bool bVisible);
    virtual void SetActive(bool bActive);
    // Activation by key, pad or remote.
    virtual void HandleKeyDownFromNonTouch();
    // Asks the handler whether it moves the highlight itself; false without a handler.
    virtual bool HandleTabbingLeft();
    virtual bool HandleTabbingRight();
    virtual bool HandleTabbingUp();
    virtual bool HandleTabbingDown();

    void ShowDownState();
    void HideDownState();
    // Disabling only takes the button out of keyboard navigation; touch still works.
    void Enable(bool shouldEnable);
    bool IsEnabled() const { return isEnabled; }
    void SetText(std::string text);
    // Where the main camera's ray through the pointer meets mHitPlane; (0, 0, 0) when it misses.
    Vec3 GetHitPoint() const;
    // The pointer in pixels.
    Vec2 GetScreenHitPoint() const;

    IButtonHandler* handler() const;
    PassThroughPlane* containerPlane() const;

    // Plays the button-click sound through the sound service, when there is one.
    static void PlayClickSound();

protected:
    // The common press steps: ignored while a press is under way or a toolkit dialog is open; records
    // where and when the press happened. Returns whether the press was taken. With showDownState the
    // down state shows (or the container plane hears of the press).
    bool BeginPress(bool showDownState = true);
    // Ends the press this release belongs to. False when the press was never taken (it came while a
    // dialog was open, or the button only woke up under a held pointer): such a release does nothing.
    bool TakeRelease();
    void TellPlaneOfRelease();
    // The release steps the animated buttons share: the plane and the handler hear of it, the press
    // ends, and the click's validity is judged (mIsClicked); an invalid one drops the held look at
    // once, since no click will come to hide it. Returns mIsClicked.
    bool ReleaseIntoClick();

private:
    void FindChildren();
    void SetChildActive(const char* childName, bool active);
    // mLabel on the child "Text", world or UI text.
    void ShowLabel();

    bool pressTaken_ = false;
};

} // namespace wb
