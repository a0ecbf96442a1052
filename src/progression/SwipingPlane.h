#pragma once

#include "screens/PassThroughPlane.h"

#include <vector>

namespace wb {

class GenericButton;

// A horizontal carousel: its direct children tagged "Item" sit side by side, and the player pages
// through them by swiping (a drag of an eighth of the screen's width pages once, three quarters of
// it four times), with the arrow keys, a pad or a remote, or with the scene's "NextButton" and
// "PrevButton" (shown only when there is an item that way). Up and down move the keyboard focus to
// the back button ("HomeButton") and back; Enter activates the focused one.
//
// Paging glides the carousel so the item lands in the middle, and shows that item's "Highlighter".
// While a glide runs, keys do not page again, so a held direction pages once per glide.
class SwipingPlane : public PassThroughPlane {
    WB_COMPONENT(SwipingPlane, PassThroughPlane)
public:
    static void Describe(ClassInfo<SwipingPlane>& c);

    static constexpr float DEAD_ZONE = 0.5f;         // world units a drag must go before the plane follows
    static constexpr float PAGE_SHARE = 0.125f;      // of the screen width: a drag that pages once
    static constexpr float LONG_SWIPE_SHARE = 0.75f; // of the screen width: a drag that pages four times
    static constexpr int LONG_SWIPE_EXTRA = 3;
    static constexpr float GLIDE_SECONDS = 1.2f;
    static constexpr float GLIDE_GUARD_SECONDS = 0.8f; // keys page again after this

    // --- Set in the scene ---------------------------------------------------------------------------
    // Whether the carousel reads the arrows, the pad and Enter itself. A screen whose button
    // navigation moves between the items' own buttons turns it off and pages to follow the highlight.
    bool readsNavigationKeys = true;

    // --- State --------------------------------------------------------------------------------------
    float previousXAxisValue = 0, previousYAxisValue = 0;
    Ref<GenericButton> backButton; // on "HomeButton"
    bool isTouchDetected = false;  // the last frame was in touch mode
    bool isPageNavActive = false;  // the keyboard focus is on the back button, not on the items
    Ref<GameObject> nextButton, previousButton;
    int currentItemIndex = -1;                         // the item in view; -1 before the first move
    int targetItemIndex = 0;                           // the item being moved to
    float mousePosDiff = 0;                            // horizontal length of the last drag, world units
    std::vector<Ref<GameObject>> gameObjectsArrayList; // the items, left to right
    Vec3 v3StartPos, v3LastPos, v3Delta;
    float fStartTime = 0;
    Vec3 topLeftPosition, topRightPosition;
    float halfScreenDistance = 0; // the screen's whole width in world units, despite the name
    bool bTranslating = false;    // a drag has ended and is resolved on the next frame
    bool isDirectionalButtonHeldDown = false;
    bool isTweening = false; // a glide is under way: keys do not page

    // --- Screens ------------------------------------------------------------------------------------
    // Glides to the item (callers set targetItemIndex first).
    virtual void focusToGameObject(GameObject* targetGameObject);
    GameObject* GetGameObjectAtIndex(int i) const;
    int itemCount() const { return static_cast<int>(gameObjectsArrayList.size()); }
    void UnhighlightAll();
    void OnDoneTweening();
    void UnsetTweenFlag();

    // --- Touch --------------------------------------------------------------------------------------
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

    // --- Engine -------------------------------------------------------------------------------------
    void Awake() override;
    void Start() override;
    void Update() override;

protected:
    // The plane's local x that puts the item in the middle.
    static float CentredX(const GameObject& item);
    void SetChildHighlighter(GameObject& item, bool shown);
    void ShowArrows(bool next, bool previous);

private:
    void ReadNavigationKeys();
    void ResolveDrag();
};

} // namespace wb
