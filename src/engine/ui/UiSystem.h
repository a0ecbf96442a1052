#pragma once

#include "engine/Engine.h"
#include "engine/Math.h"

#include <vector>

namespace wb {

class Canvas;
class EventSystem;
class Graphic;
class Renderer;
class ScrollRect;
class Selectable;
struct DrawList;

// The UI of one run: lays out the canvases, hit-tests the pointer against them, delivers presses,
// drags and clicks to controls, and moves the keyboard selection. UI presses come before the world:
// a press that lands on an interactable control never reaches the colliders under it.
class UiSystem : public EngineSystem {
public:
    UiSystem();

    static UiSystem& Current() { return Engine::Current().System<UiSystem>(); }

    // Lays out every root canvas: layout groups, rectangles, and the Transforms of UI objects.
    void UpdateLayout();
    // Lays out and appends the canvases' draw items, canvas by canvas in sorting order.
    void AppendDrawItems(DrawList& list);

    // --- Hit testing (screen pixels, origin bottom left) -----------------------------------------
    // The topmost raycast-target graphic under the point, or none.
    Graphic* RaycastGraphic(Vec2 screen);
    // The interactable control that owns the topmost raycast target under the point, or none.
    Selectable* SelectableAt(Vec2 screen);
    // The innermost scrolling list under the point (through its graphics or its entries'), or none.
    ScrollRect* ScrollRectAt(Vec2 screen);
    // True when a press at the point belongs to the UI and not to the world: always while a modal
    // canvas is up.
    bool ClaimsPointer(Vec2 screen) {
        return ModalCanvas() != nullptr || SelectableAt(screen) != nullptr || ScrollRectAt(screen) != nullptr;
    }

    // --- Modal canvases --------------------------------------------------------------------------
    // The live modal canvas drawn on top, or none. Hit tests and keyboard navigation keep to it and
    // to the canvases drawn over it, and the game's Input reads nothing while there is one.
    Canvas* ModalCanvas() const;

    // The control the pointer pressed and has not released yet.
    Selectable* pressedControl() const;
    EventSystem* eventSystem() const;
    const std::vector<Selectable*>& selectables() const { return selectables_; }
    // The nearest navigable control from `from` in a direction (screen x right, y up), or none.
    // Controls under an open panel are not candidates (see IsUncovered). A control clipped out of view
    // is a candidate only from within its own scrolling list, which then brings it into view.
    Selectable* FindSelectable(const Selectable& from, Vec2 direction);
    // Whether the arrows may land on the control now: navigable, usable, in sight and not under a
    // modal canvas.
    bool IsStop(Selectable& s, const Canvas* modal);
    // False when something that takes the pointer is drawn over the control's centre (an open
    // panel's backdrop, another canvas): what a tap cannot reach, the keyboard does not reach either.
    // A control scrolled out of view in a list is as reachable as the list's window.
    bool IsUncovered(const Selectable& control);

    // --- Registration by the components ----------------------------------------------------------
    void AddCanvas(Canvas& c);
    void RemoveCanvas(Canvas& c);
    void AddSelectable(Selectable& s);
    void RemoveSelectable(Selectable& s);
    void AddEventSystem(EventSystem& e);
    void RemoveEventSystem(EventSystem& e);

    // Something the last layout holds changed; the next hit test lays out again.
    void InvalidateLayout() { layoutValid_ = false; }

    // A modal canvas stood when the frame began: the frame's presses were the UI's, even once it
    // closes during the frame.
    bool modalAtFrameStart() const { return modalAtFrameStart_; }

    void BeginFrame() override {
        layoutValid_ = false;
        modalAtFrameStart_ = ModalCanvas() != nullptr;
    }
    void PreUpdate() override;
    void PostLateUpdate() override;
    void OnObjectDestroyed(GameObject&) override { layoutValid_ = false; }
    void OnSceneLoaded() override { layoutValid_ = false; }

private:
    // A UI graphic, or a renderer placed inside a canvas (a particle burst over a panel), which
    // draws with the canvas in its place in the hierarchy instead of through the cameras.
    struct Node {
        Graphic* graphic;
        Mat4 world; // the object's canvas units to screen pixels (origin bottom left)
        Rect rect;  // in the object's own space
        Rect clip;  // screen pixels (origin bottom left) the masks above it leave visible
        const Renderer* renderer = nullptr;
    };

    void EnsureLayout();
    void Visit(GameObject* object, const Mat4& parentWorld, const Rect& parentRect, const Rect& clip,
               bool canvasRoot);
    void HandlePointer();
    // Turns a press that moves along a scrolling list into a drag of the list; true while the list
    // has the press.
    bool HandleListDrag(Vec2 pos, bool moved, bool up);
    void HandleNavigation();
    // Whether the object's canvas draws at or above the modal canvas (true without a modal one).
    bool ReachableUnderModal(const GameObject& object, const Canvas* modal) const;
    Selectable* FirstNavigableIn(const Canvas& canvas) const;

    std::vector<Canvas*> canvases_;
    std::vector<Selectable*> selectables_;
    std::vector<EventSystem*> eventSystems_;
    std::vector<Node> nodes_; // every drawn graphic and renderer of the last layout, in drawing order
    bool layoutValid_ = false;
    bool modalAtFrameStart_ = false;

    Ref<Selectable> pressed_;
    Ref<Selectable> hovered_;
    Ref<ScrollRect> pressedList_; // the list under the press, which may still take it as a drag
    Ref<ScrollRect> draggedList_; // the list the press drags
    Vec2 pressOrigin_;
    Vec2 lastPointer_{-1, -1};
    float lastAxisX_ = 0, lastAxisY_ = 0;
};

} // namespace wb
