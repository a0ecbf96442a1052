/*
 * Turns the registered canvases into a flat list of nodes in drawing order, then draws from that
 * list and hit-tests against it. UpdateLayout sorts the root canvases and Visit walks each tree,
 * appending nodes with their matrix, rectangle and clip; AppendDrawItems reads the nodes forwards,
 * RaycastGraphic backwards. Hit tests reuse the last layout while layoutValid_ holds, so whatever
 * changes the nodes has to clear that flag. PreUpdate feeds the pointer and then the keyboard to
 * the controls, with pressed_, hovered_ and the two list references carrying a gesture from frame
 * to frame.
 */
#include "engine/ui/UiSystem.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/PointerSystem.h"
#include "engine/Screen.h"
#include "engine/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"

#include <algorithm>

namespace wb {

namespace {

// Compares addresses, so a component that registers twice is listed once and a single Drop takes
// it out. A canvas listed twice would be laid out and drawn twice.
template <class T> void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end())
        list.push_back(&item);
}
// Keeps the order of the remaining entries, which eventSystem() depends on, and does nothing for
// an item that is not listed.
template <class T> void Drop(std::vector<T*>& list, T& item) {
    list.erase(std::remove(list.begin(), list.end(), &item), list.end());
}

// Scale and z rotation only: the fast path of UI objects, which are rarely turned.
Mat4 LocalMatrix(const Transform& t) {
    return Mat4::TRS(t.localPosition(), t.localEulerAngles(), t.localScale());
}

// No mask above: everything a float can hold.
constexpr Rect UNCLIPPED(-1e30f, -1e30f, 2e30f, 2e30f);

// Rectangles that do not meet give a size of zero, not a negative one. For example (0, 0, 100,
// 100) and (60, -20, 100, 50) leave (60, 0, 40, 30).
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap, while one of
// zero size strictly inside the other does.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The screen box around a rectangle of an object's own space.
Rect ScreenBox(const Mat4& world, const Rect& r) {
    // All four corners are needed because a turned rectangle can have its extremes at any of them:
    // a 100 by 100 square turned by 45 degrees gets a box about 141 wide.
    const Vec3 c[4] = {world.MultiplyPoint(Vec3(r.x, r.y, 0)), world.MultiplyPoint(Vec3(r.x, r.yMax(), 0)),
                       world.MultiplyPoint(Vec3(r.xMax(), r.yMax(), 0)),
                       world.MultiplyPoint(Vec3(r.xMax(), r.y, 0))};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec3& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// A disabled mask, or one waiting to be destroyed, clips nothing. Visit and ClipOf both ask here,
// so layout and reachability agree on which masks count.
bool HasLiveMask(const GameObject& object) {
    for (const RectMask* m : object.GetComponents<RectMask>()) {
        if (m->enabled() && !m->isPendingDestroy())
            return true;
    }
    return false;
}

// What the masks above an object leave of the screen, from their current layout.
Rect ClipOf(const GameObject& object) {
    // Starts at the parent because a mask clips what lies below its object and not the object
    // itself, the same rule Visit follows. Without a mask above, the result stays UNCLIPPED.
    Rect clip = UNCLIPPED;
    for (const GameObject* o = object.parent(); o != nullptr; o = o->parent()) {
        if (!HasLiveMask(*o))
            continue;
        if (const auto* rt = o->GetComponent<RectTransform>())
            clip = Intersect(clip, rt->GetScreenRect());
    }
    return clip;
}

// The box around a draw item's quad, in the draw list's pixels.
Rect ItemBox(const DrawItem& item) {
    // The rotation is in degrees. The box of a turned quad takes a share of both sides: 100 by 20
    // at 90 degrees has c = 0 and s = 1, which gives 20 by 100.
    const float c = std::fabs(std::cos(item.rotation * Mathf::Deg2Rad));
    const float s = std::fabs(std::sin(item.rotation * Mathf::Deg2Rad));
    const float w = item.size.x * c + item.size.y * s, h = item.size.x * s + item.size.y * c;
    return Rect(item.center.x - w / 2, item.center.y - h / 2, w, h);
}

// Flips y, since UI space has its origin at the bottom left and the draw list at the top left: on
// a screen 720 high, y = 700 becomes 20. Without a ScreenSystem the default size is used.
CameraView ScreenView() {
    const ScreenSystem* screen = Engine::Current().FindSystem<ScreenSystem>();
    const float w = static_cast<float>(screen != nullptr ? screen->width : ScreenSystem::DEFAULT_WIDTH);
    const float h = static_cast<float>(screen != nullptr ? screen->height : ScreenSystem::DEFAULT_HEIGHT);
    CameraView v;
    v.a = 1, v.b = 0, v.c = 0, v.d = -1, v.tx = 0, v.ty = h;
    v.clip = Rect(0, 0, w, h);
    return v;
}

} // namespace

UiSystem::UiSystem() {
    // World colliders only see presses the UI does not take. The hook finds the UI again at each call
    // instead of holding on to this system.
    Engine::Current().System<PointerSystem>().SetUiHook([](Vec2 screen) {
        // With no engine or no UI system the hook claims nothing, and the press goes to the world.
        Engine* engine = Engine::TryCurrent();
        UiSystem* ui = engine != nullptr ? engine->FindSystem<UiSystem>() : nullptr;
        return ui != nullptr && ui->ClaimsPointer(screen);
    });
}

// --- Registration -----------------------------------------------------------------------------------

void UiSystem::AddCanvas(Canvas& c) {
    AddOnce(canvases_, c);
    layoutValid_ = false;
}
void UiSystem::RemoveCanvas(Canvas& c) {
    // The nodes hold plain pointers into the canvas trees, so the next hit test must rebuild them
    // before it reads any.
    Drop(canvases_, c);
    layoutValid_ = false;
}
void UiSystem::AddSelectable(Selectable& s) {
    AddOnce(selectables_, s);
}
void UiSystem::RemoveSelectable(Selectable& s) {
    Drop(selectables_, s);
    // Forgetting the control here means that a later release brings it neither OnPointerUp nor a
    // click.
    if (pressed_.get() == &s)
        pressed_.reset();
    if (hovered_.get() == &s)
        hovered_.reset();
}
void UiSystem::AddEventSystem(EventSystem& e) {
    AddOnce(eventSystems_, e);
}
void UiSystem::RemoveEventSystem(EventSystem& e) {
    Drop(eventSystems_, e);
}

// --- Modal canvases -----------------------------------------------------------------------------------

namespace {

// Canvases compare as they draw: sorting order, then the later one on top.
bool DrawsBelow(const Canvas& a, const Canvas& b) {
    if (a.sortingOrder != b.sortingOrder)
        return a.sortingOrder < b.sortingOrder;
    return a.instanceId() < b.instanceId();
}

// Keeps overwriting the result on the way up, so the outermost canvas wins over nested ones. Null
// when no canvas is at or above the object.
const Canvas* RootCanvasOf(const GameObject& object) {
    const Canvas* root = nullptr;
    for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
        if (const Canvas* c = o->GetComponent<Canvas>())
            root = c;
    }
    return root;
}

} // namespace

// Nested, inactive and dying canvases do not count. Of two live modal canvases with sorting orders
// 5 and 10, the one with 10 is returned.
Canvas* UiSystem::ModalCanvas() const {
    Canvas* top = nullptr;
    for (Canvas* c : canvases_) {
        if (!c->modal || c->isPendingDestroy() || !c->isActiveAndEnabled() || !c->isRootCanvas())
            continue;
        if (top == nullptr || DrawsBelow(*top, *c))
            top = c;
    }
    return top;
}

// With a modal canvas of order 10, objects under a root of order 20 are reachable and those under
// a root of order 5 are not. An object outside every canvas is unreachable while a modal one is
// up.
bool UiSystem::ReachableUnderModal(const GameObject& object, const Canvas* modal) const {
    if (modal == nullptr)
        return true;
    const Canvas* root = RootCanvasOf(object);
    return root != nullptr && (root == modal || DrawsBelow(*modal, *root));
}

// Takes the first match in the order GetComponentsInChildren returns, not the nearest or topmost.
// Unlike IsStop it does not test whether something covers the control.
Selectable* UiSystem::FirstNavigableIn(const Canvas& canvas) const {
    for (Selectable* s : canvas.gameObject()->GetComponentsInChildren<Selectable>()) {
        const auto* rt = s->GetComponent<RectTransform>();
        if (s->navigable && s->IsInteractable() && rt != nullptr && rt->GetScreenRect().width > 0 &&
            rt->GetScreenRect().height > 0)
            return s;
    }
    return nullptr;
}

// The event system that registered earliest among those still listed; null when there is none.
EventSystem* UiSystem::eventSystem() const {
    return eventSystems_.empty() ? nullptr : eventSystems_.front();
}
Selectable* UiSystem::pressedControl() const {
    return pressed_.get();
}

// --- Layout -----------------------------------------------------------------------------------------

void UiSystem::UpdateLayout() {
    nodes_.clear();
    std::vector<Canvas*> roots;
    for (Canvas* c : canvases_) {
        if (c->isActiveAndEnabled() && !c->isPendingDestroy() && c->isRootCanvas())
            roots.push_back(c);
    }
    // This order becomes the drawing order of nodes_ and must stay the same as in DrawsBelow, or
    // the modal canvas that is picked would not be the one drawn on top.
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder)
            return a->sortingOrder < b->sortingOrder;
        return a->instanceId() < b->instanceId();
    });
    for (Canvas* c : roots) {
        // Comes before Visit, which takes a root's rectangle and matrix from the canvas itself.
        // The empty rectangle passed to Visit only reaches a layout group that sits on the canvas
        // object.
        c->ApplyRoot();
        Visit(c->gameObject(), Mat4(), Rect(), UNCLIPPED, true);
    }
    layoutValid_ = true;
}

// Lets several hit tests share one layout until something clears the flag.
void UiSystem::EnsureLayout() {
    if (!layoutValid_)
        UpdateLayout();
}

// Appends an object's own nodes before those of its children, so children draw over their parent
// and later siblings over earlier ones. `clip` is what the masks above leave, in screen pixels.
void UiSystem::Visit(GameObject* object, const Mat4& parentWorld, const Rect& parentRect, const Rect& clip,
                     bool canvasRoot) {
    // Cuts off the whole subtree, so nothing below an inactive or dying object is drawn or hit.
    if (!object->activeInHierarchy() || object->isPendingDestroy())
        return;
    RectTransform* rt = nullptr;
    LayoutGroup* group = nullptr;
    for (const auto& c : object->components()) {
        if (c->isPendingDestroy())
            continue;
        // The first live RectTransform counts, and likewise the first active layout group below.
        if (rt == nullptr)
            rt = ComponentAs<RectTransform>(c.get());
        if (group == nullptr) {
            auto* g = ComponentAs<LayoutGroup>(c.get());
            if (g != nullptr && g->isActiveAndEnabled())
                group = g;
        }
    }
    // A group may resize its own object to its content, so it goes before this object's rectangle.
    if (group != nullptr)
        group->Arrange(parentRect);
    Rect rect;
    Mat4 world;
    if (canvasRoot) {
        rect = object->GetComponent<Canvas>()->rootRect();
        world = object->transform().localToWorldMatrix();
    } else {
        if (rt != nullptr) {
            rect = rt->Apply(parentRect);
        } else {
            // Without a RectTransform the object takes over its parent's rectangle, shifted into
            // its own space: a parent rectangle (0, 0, 200, 100) and a local position of (50, 20)
            // give (-50, -20, 200, 100).
            const Vec3 at = object->transform().localPosition();
            rect = Rect(parentRect.x - at.x, parentRect.y - at.y, parentRect.width, parentRect.height);
        }
        world = parentWorld * LocalMatrix(object->transform());
    }
    // Node order within one object follows component order. A component is recorded as a Graphic
    // first, and as a Renderer only if it is not one.
    for (const auto& c : object->components()) {
        if (c->isPendingDestroy() || !c->enabled())
            continue;
        if (auto* g = ComponentAs<Graphic>(c.get()))
            nodes_.push_back({g, world, rect, clip});
        else if (auto* r = dynamic_cast<Renderer*>(c.get()))
            nodes_.push_back({nullptr, world, rect, clip, r});
    }
    // The narrowed clip goes to the children alone; the nodes added above keep the incoming clip,
    // so a mask does not cut its own object's graphics.
    const Rect childClip = HasLiveMask(*object) ? Intersect(clip, ScreenBox(world, rect)) : clip;
    // A copy: a child's layout may not add children, but nothing stops a graphic's code from doing so.
    const std::vector<GameObject*> kids = object->children();
    for (GameObject* child : kids)
        Visit(child, world, rect, childClip, false);
}

void UiSystem::AppendDrawItems(DrawList& list) {
    // Lays out even when the flag says the layout is valid, so what is drawn reflects changes that
    // did not clear it.
    UpdateLayout();
    const CameraView screen = ScreenView();
    UiDrawContext context;
    context.screen = screen;
    std::vector<DrawItem> rendered;
    for (const Node& n : nodes_) {
        if (n.clip.width <= 0 || n.clip.height <= 0)
            continue;
        // The mask's box in the draw list's pixels (origin top left); what it hides is not drawn at all.
        const Rect mask(n.clip.x, screen.clip.height - n.clip.yMax(), n.clip.width, n.clip.height);
        // On a screen 720 high, a mask from y = 100 to 300 starts at 720 - 300 = 420 here and
        // keeps its height of 200. For an unmasked node this leaves the whole screen.
        const Rect clip = Intersect(screen.clip, mask);
        if (n.renderer != nullptr) {
            // The vector is shared by all renderers in the loop, so it has to be emptied first.
            // Their items get the clip but, unlike graphics, are not dropped for lying outside it.
            rendered.clear();
            n.renderer->AppendDrawItems(screen, n.world, rendered);
            for (DrawItem& item : rendered) {
                item.clip = clip;
                item.objectId = n.renderer->gameObject()->instanceId();
                list.items.push_back(std::move(item));
            }
            continue;
        }
        context.world = n.world;
        context.rect = n.rect;
        DrawItem item;
        item.flipX = item.flipY = false;
        // A graphic that returns false adds nothing to the list.
        if (!n.graphic->MakeDrawItem(context, item))
            continue;
        item.clip = clip;
        if (!Overlaps(ItemBox(item), item.clip))
            continue;
        item.objectId = n.graphic->gameObject()->instanceId();
        list.items.push_back(std::move(item));
    }
}

void UiSystem::PostLateUpdate() {
    // Keeps the Transforms of UI objects current for code that reads them next frame.
    if (!canvases_.empty())
        UpdateLayout();
}

// --- Hit testing ------------------------------------------------------------------------------------

Graphic* UiSystem::RaycastGraphic(Vec2 screen) {
    if (canvases_.empty())
        return nullptr;
    EnsureLayout();
    const Canvas* modal = ModalCanvas();
    // Walks backwards to meet the topmost graphic first. The first hit settles the answer: if it
    // lies below the modal canvas the result is null, and graphics further down are not tried.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        Graphic* g = it->graphic;
        if (g == nullptr || !g->raycastTarget || !g->isActiveAndEnabled() || !it->clip.Contains(screen))
            continue;
        // The determinant of the x and y part of the matrix. An object scaled to zero has no
        // usable inverse and no area to hit, so it is skipped.
        const float det = it->world.m[0] * it->world.m[5] - it->world.m[1] * it->world.m[4];
        if (std::fabs(det) < 1e-12f)
            continue;
        // Brings the point into the object's own space, at the object's depth. With a scale of 2
        // and a position of (100, 50), screen point (140, 70) becomes (20, 10), which is then
        // tested against the unscaled rectangle.
        const Vec3 local = it->world.Inverse().MultiplyPoint(Vec3(screen.x, screen.y, it->world.m[14]));
        if (it->rect.Contains(Vec2(local.x, local.y)))
            // Nothing under a modal canvas takes the press.
            return ReachableUnderModal(*g->gameObject(), modal) ? g : nullptr;
    }
    return nullptr;
}

// Only the topmost graphic is asked for its list, so a panel drawn over a list, but not part of
// it, keeps the wheel and drags from reaching that list.
ScrollRect* UiSystem::ScrollRectAt(Vec2 screen) {
    Graphic* g = RaycastGraphic(screen);
    return g != nullptr ? ScrollRect::Enclosing(*g->gameObject()) : nullptr;
}

Selectable* UiSystem::SelectableAt(Vec2 screen) {
    Graphic* g = RaycastGraphic(screen);
    if (g == nullptr)
        return nullptr;
    // The press belongs to the nearest control at or above the graphic, as long as it is in the
    // same canvas tree.
    for (GameObject* o = g->gameObject(); o != nullptr; o = o->parent()) {
        // A control that is not interactable is passed over and the climb goes on, so an
        // interactable control further up can still take the press.
        for (Selectable* s : o->GetComponents<Selectable>()) {
            if (s->IsInteractable())
                return s;
        }
        // Tested after the object's controls, so a control on the root canvas object itself is
        // still found.
        if (Canvas* c = o->GetComponent<Canvas>(); c != nullptr && c->isRootCanvas())
            break;
    }
    return nullptr;
}

// --- Events -----------------------------------------------------------------------------------------

void UiSystem::PreUpdate() {
    // A press still held keeps this running after the last canvas has gone, so that its release is
    // handled.
    if (canvases_.empty() && !pressed_)
        return;
    // The pointer goes first, so arrow keys in the same frame move on from the control just
    // pressed. Transitions come last and see the results of both.
    HandlePointer();
    HandleNavigation();
    // ApplyTransition must not register or unregister controls, since that would change the vector
    // during this loop.
    for (Selectable* s : selectables_)
        s->ApplyTransition();
}

void UiSystem::HandlePointer() {
    // Only read the input: creating it inside the engine's system steps is not allowed.
    const InputSystem* input = Engine::Current().FindSystem<InputSystem>();
    if (input == nullptr)
        return;
    const InputSystem& in = *input;
    // Only the first touch is followed. Stationary is a filler for the mouse case, where it makes
    // neither a press nor a release.
    const bool touching = in.touchCount() > 0;
    const TouchPhase phase = touching ? in.GetTouch(0).phase : TouchPhase::Stationary;
    const bool down = in.GetMouseButtonDown(0) || (touching && phase == TouchPhase::Began);
    const bool up =
        in.GetMouseButtonUp(0) || (touching && (phase == TouchPhase::Ended || phase == TouchPhase::Canceled));
    const Vec2 pos = in.mousePosition();
    const Vec2 wheel = in.mouseScrollDelta();
    const bool turned = wheel.x != 0 || wheel.y != 0;
    const bool moved = pos.x != lastPointer_.x || pos.y != lastPointer_.y;
    lastPointer_ = pos;
    // Skips the hit tests on idle frames, but not while a control or list is held.
    if (!down && !up && !moved && !turned && !pressed_ && !pressedList_ && !draggedList_)
        return;

    if (turned && !draggedList_) {
        if (ScrollRect* list = ScrollRectAt(pos))
            list->Scroll(wheel);
    }
    Selectable* over = SelectableAt(pos);
    // Hover only means something for a mouse; a finger is only over what it presses.
    Selectable* hover = touching ? nullptr : over;
    // The old control is told that the pointer left before the new one is told that it came in.
    if (hovered_.get() != hover) {
        if (Selectable* old = hovered_.get())
            old->SetPointerInside(false);
        hovered_ = hover;
    }
    if (hover != nullptr)
        hover->SetPointerInside(true);

    // The list is remembered even if no control is under the press, so a drag can start on any
    // raycast target inside it.
    if (down) {
        pressOrigin_ = pos;
        pressedList_ = ScrollRectAt(pos);
        draggedList_.reset();
    }
    // The selection moves to the control before OnPointerDown runs.
    if (down && over != nullptr) {
        pressed_ = over;
        if (EventSystem* es = eventSystem())
            es->SelectByPointer(over->gameObject());
        over->OnPointerDown(pos);
    }
    // Once a list owns the press, the control handling below is skipped, including on the release
    // frame, so ending a drag does not click.
    if (HandleListDrag(pos, moved, up))
        return;
    Selectable* pressed = pressed_.get();
    if (pressed == nullptr)
        return;
    // For a touch `hover` is null, so this call is what tells the control whether the finger is
    // still on it.
    pressed->SetPointerInside(over == pressed);
    if (!down && moved)
        pressed->OnDrag(pos);
    if (up) {
        // Cleared before the callbacks, so code they run already sees pressedControl() as null.
        pressed_.reset();
        pressed->OnPointerUp(pos);
        // A click needs the release on the control that was pressed, and the control must still be
        // interactable after OnPointerUp. A release elsewhere just ends the press.
        const bool click = over == pressed && pressed->IsInteractable();
        if (hovered_.get() != pressed)
            pressed->SetPointerInside(false);
        if (click)
            pressed->OnPointerClick();
    }
}

bool UiSystem::HandleListDrag(Vec2 pos, bool moved, bool up) {
    if (!draggedList_ && moved) {
        // The innermost list that scrolls the way the press moves takes it; the control under the
        // press is let go without a click.
        for (ScrollRect* list = pressedList_.get(); list != nullptr;) {
            // Measured from where the press began and not from the last frame, so a slow movement
            // adds up until a list wants it.
            if (list->WantsDrag(pressOrigin_, pos)) {
                draggedList_ = list;
                if (Selectable* p = pressed_.get()) {
                    pressed_.reset();
                    p->OnPointerUp(pos);
                    p->SetPointerInside(false);
                }
                list->BeginDrag(pressOrigin_);
                break;
            }
            // Continues from the list's parent, since a search from the list itself could find the
            // same list again.
            const GameObject* outer = list->gameObject()->parent();
            list = outer != nullptr ? ScrollRect::Enclosing(*outer) : nullptr;
        }
    }
    // Comes after the search above, so movement in the release frame can still begin a drag, which
    // is then moved and ended in this same call.
    if (up)
        pressedList_.reset();
    ScrollRect* list = draggedList_.get();
    if (list == nullptr)
        return false;
    if (moved)
        list->Drag(pos);
    if (up) {
        list->EndDrag();
        draggedList_.reset();
    }
    return true;
}

bool UiSystem::IsUncovered(const Selectable& control) {
    // A control without a RectTransform has no place to probe and counts as uncovered.
    const auto* rt = control.GetComponent<RectTransform>();
    if (rt == nullptr)
        return true;
    // Probed where the control shows: inside what the masks above it leave (a list's window).
    const ScrollRect* list = ScrollRect::Enclosing(*control.gameObject());
    const Rect clip = ClipOf(*control.gameObject());
    // The probe stays one pixel inside the clip on each side, which takes at least two pixels in
    // both directions.
    if (clip.width < 2 || clip.height < 2)
        return false;
    // A centre outside the window is pulled to its edge: with a clip from y = 100 to 500, a centre
    // at y = 900 is probed at 499.
    const Vec2 c = rt->GetScreenRect().center();
    const Vec2 probe(Mathf::Clamp(c.x, clip.x + 1, clip.xMax() - 1),
                     Mathf::Clamp(c.y, clip.y + 1, clip.yMax() - 1));
    // Null also when the hit lies below a modal canvas, so a result of true does not rule that
    // out; IsStop tests for it separately.
    const Graphic* top = RaycastGraphic(probe);
    if (top == nullptr)
        return true;
    // The control's own graphics and the panels it lies on are not covering it, nor, for one
    // scrolled out of view, the rest of its list.
    const Transform& mine = control.transform();
    const Transform& theirs = top->transform();
    return theirs.IsChildOf(&mine) || mine.IsChildOf(&theirs) ||
           (list != nullptr &&
            (theirs.IsChildOf(&list->transform()) || list->transform().IsChildOf(&theirs)));
}

bool UiSystem::IsStop(Selectable& s, const Canvas* modal) {
    if (!s.navigable || !s.IsInteractable() || !IsUncovered(s))
        return false;
    // IsUncovered accepts a control without a RectTransform, so it is refused here. FindSelectable
    // relies on that when it reads the rectangle without a check.
    const auto* rt = s.GetComponent<RectTransform>();
    if (rt == nullptr)
        return false;
    // A control shrunk to nothing (a page animated away) cannot be seen, so it is not a stop.
    const Rect target = rt->GetScreenRect();
    return target.width > 0 && target.height > 0 && ReachableUnderModal(*s.gameObject(), modal);
}

Selectable* UiSystem::FindSelectable(const Selectable& from, Vec2 direction) {
    const auto* fromRect = from.GetComponent<RectTransform>();
    if (fromRect == nullptr)
        return nullptr;
    const Vec2 origin = fromRect->GetScreenRect().center();
    const Canvas* modal = ModalCanvas();
    const ScrollRect* fromList = ScrollRect::Enclosing(*from.gameObject());
    // Within a scrolling list the arrows keep to the list until its end, wherever the list has
    // scrolled to meanwhile; then they leave it.
    Selectable* best[2] = {nullptr, nullptr}; // in from's list, elsewhere
    float bestScore[2] = {0, 0};
    for (Selectable* s : selectables_) {
        if (s == &from || !IsStop(*s, modal))
            continue;
        const Rect target = s->GetComponent<RectTransform>()->GetScreenRect();
        // Controls outside the starting list must show at least partly through their masks; those
        // in the same list may be scrolled out of sight.
        const bool sameList = fromList != nullptr && ScrollRect::Enclosing(*s->gameObject()) == fromList;
        if (!sameList && !Overlaps(target, ClipOf(*s->gameObject())))
            continue;
        const Vec2 to = target.center() - origin;
        const float along = to.x * direction.x + to.y * direction.y;
        // Drops controls behind or exactly beside the start, and those with the same centre, which
        // would make the division below one by zero.
        if (along <= 0)
            continue;
        // Favours controls straight ahead and near: the cosine over the distance.
        const float score = along / (to.x * to.x + to.y * to.y);
        // Going right, a control at an offset of (100, 0) scores 100 / 10000 = 0.01 and one at
        // (50, 80) scores 50 / 8900, about 0.0056, so the first wins. On equal scores the one
        // registered earlier stays.
        const int tier = sameList ? 0 : 1;
        if (score > bestScore[tier]) {
            bestScore[tier] = score;
            best[tier] = s;
        }
    }
    // Any candidate in the same list beats all others, however well they score.
    return best[0] != nullptr ? best[0] : best[1];
}

void UiSystem::HandleNavigation() {
    EventSystem* es = eventSystem();
    if (es == nullptr || !es->sendNavigationEvents || !es->isActiveAndEnabled())
        return;
    const InputSystem* input = Engine::Current().FindSystem<InputSystem>();
    if (input == nullptr)
        return;
    const InputSystem& in = *input;

    // Arrow keys by their edges; pads and remotes by the axes crossing half way.
    const float ax = in.GetAxisRaw("Horizontal"), ay = in.GetAxisRaw("Vertical");
    // Fires on the crossing only: going from 0.2 to 0.7 is a step, from 0.7 to 0.9 is not, and the
    // stick must fall below 0.5 before it can step again.
    const bool axisLeft = ax <= -0.5f && lastAxisX_ > -0.5f, axisRight = ax >= 0.5f && lastAxisX_ < 0.5f;
    const bool axisDown = ay <= -0.5f && lastAxisY_ > -0.5f, axisUp = ay >= 0.5f && lastAxisY_ < 0.5f;
    lastAxisX_ = ax;
    lastAxisY_ = ay;
    const bool anyArrowKey = in.GetKeyDown(KeyCode::LeftArrow) || in.GetKeyDown(KeyCode::RightArrow) ||
                             in.GetKeyDown(KeyCode::UpArrow) || in.GetKeyDown(KeyCode::DownArrow);
    bool left = in.GetKeyDown(KeyCode::LeftArrow), right = in.GetKeyDown(KeyCode::RightArrow);
    bool upKey = in.GetKeyDown(KeyCode::UpArrow), downKey = in.GetKeyDown(KeyCode::DownArrow);
    // The axis crossings count only in a frame without an arrow key press.
    if (!anyArrowKey) {
        left = axisLeft, right = axisRight, upKey = axisUp, downKey = axisDown;
    }
    const bool submit =
        in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::KeypadEnter) || in.GetPadButtonDown(0);

    struct Move {
        bool on;
        MoveDirection dir;
        Vec2 vector;
    };
    const Move moves[] = {{left, MoveDirection::Left, {-1, 0}},
                          {right, MoveDirection::Right, {1, 0}},
                          {upKey, MoveDirection::Up, {0, 1}},
                          {downKey, MoveDirection::Down, {0, -1}}};
    // Under a modal canvas the selection stays on it: a control below it, or one that went out of
    // sight, gives way to the canvas's first control.
    if (const Canvas* modal = ModalCanvas()) {
        GameObject* selected = es->currentSelectedGameObject();
        const auto* rt = selected != nullptr ? selected->GetComponent<RectTransform>() : nullptr;
        const bool usable = selected != nullptr && selected->activeInHierarchy() && rt != nullptr &&
                            rt->GetScreenRect().width > 0 && ReachableUnderModal(*selected, modal);
        // When the modal canvas has no usable control, the selection is cleared rather than left
        // on something beneath it.
        if (!usable) {
            Selectable* first = FirstNavigableIn(*modal);
            es->SetSelectedGameObject(first != nullptr ? first->gameObject() : nullptr);
        }
    }
    // Two directions in one frame are two steps; the selection is read afresh each time, so the
    // second starts from where the first ended.
    for (const Move& m : moves) {
        if (!m.on)
            continue;
        GameObject* selected = es->currentSelectedGameObject();
        Selectable* current = selected != nullptr ? selected->GetComponent<Selectable>() : nullptr;
        // With no control selected, the press only brings up the first selection, and the break
        // keeps other directions from moving on from it.
        if (current == nullptr) {
            if (GameObject* first = es->firstSelectedGameObject.get();
                first != nullptr && first->activeInHierarchy()) {
                es->SetSelectedGameObject(first);
            }
            break;
        }
        // A control that returns true from OnMove has used the direction itself, so the selection
        // stays. A covered control is not offered the move.
        if (IsUncovered(*current) && current->OnMove(m.dir))
            continue;
        // The control's own neighbour comes first, but only if it is a stop now; otherwise the
        // search by position decides. The modal canvas is looked up again because OnMove may have
        // changed it.
        Selectable* next = current->NeighbourFor(m.dir);
        if (next == nullptr || next == current || !IsStop(*next, ModalCanvas()))
            next = FindSelectable(*current, m.vector);
        if (next != nullptr)
            es->SetSelectedGameObject(next->gameObject());
    }

    // Runs after the moves, so an arrow and a submit in the same frame act on the newly selected
    // control.
    if (submit) {
        GameObject* selected = es->currentSelectedGameObject();
        if (selected != nullptr && selected->activeInHierarchy()) {
            Selectable* s = selected->GetComponent<Selectable>();
            if (s != nullptr && s->IsInteractable() && IsUncovered(*s))
                s->OnSubmit();
        }
    }
}

} // namespace wb
