/*
 * Turns anchors, pivot, anchored position and size delta into rectangles and Transform positions.
 * RectIn builds a rectangle around its own pivot, and ParentRectOf finds the parent rectangle by
 * climbing to a root canvas or the top of the tree. Apply writes the place to the Transform and
 * remembers it to notice later moves. The screen queries call Refresh first, which lays out the
 * path from the top down, while rect() and the setters work from the fields as they stand.
 */
#include "engine/ui/RectTransform.h"

#include "engine/ClassInfo.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

namespace wb {

void RectTransform::Describe(ClassInfo<RectTransform>& c) {
    WB_FIELD(c, anchorMin);
    WB_FIELD(c, anchorMax);
    WB_FIELD(c, pivot);
    WB_FIELD(c, anchoredPosition);
    WB_FIELD(c, sizeDelta);
}

namespace {
Canvas* RootCanvasOn(const GameObject* o) {
    Canvas* c = o->GetComponent<Canvas>();
    return c != nullptr && c->isRootCanvas() ? c : nullptr;
}
} // namespace

Vec2 RectTransform::SizeIn(const Rect& parentRect) const {
    // A parent 400 wide with anchors at 0.25 and 0.75 gives 200, and a sizeDelta of 20 makes it
    // 220. With equal anchors the span is 0 and sizeDelta is the size itself.
    return {parentRect.width * (anchorMax.x - anchorMin.x) + sizeDelta.x,
            parentRect.height * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::RectIn(const Rect& parentRect) const {
    const Vec2 size = SizeIn(parentRect);
    return Rect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
}

Rect RectTransform::Apply(const Rect& parentRect) {
    Transform& t = transform();
    const Vec3 local = t.localPosition();
    // A Transform that differs from what the last Apply wrote was moved from outside, so the
    // difference goes into anchoredPosition: from x 10 to x 15 adds 5. Before the first Apply
    // there is nothing to compare with, and the Transform's x and y are simply overwritten.
    if (synced_ && (local.x != lastLocal_.x || local.y != lastLocal_.y)) {
        anchoredPosition += Vec2(local.x - lastLocal_.x, local.y - lastLocal_.y);
    }
    const Vec2 lo(parentRect.x + parentRect.width * anchorMin.x,
                  parentRect.y + parentRect.height * anchorMin.y);
    const Vec2 hi(parentRect.x + parentRect.width * anchorMax.x,
                  parentRect.y + parentRect.height * anchorMax.y);
    const Vec2 place(lo.x + (hi.x - lo.x) * pivot.x + anchoredPosition.x,
                     lo.y + (hi.y - lo.y) * pivot.y + anchoredPosition.y);
    t.SetLocalPosition(Vec3(place.x, place.y, local.z));
    lastLocal_ = place;
    synced_ = true;
    return RectIn(parentRect);
}

// Recurses upwards. A root canvas ends the climb with its own rectangle, and a missing parent ends
// it with an empty one.
Rect RectTransform::ParentRectOf(const GameObject* object) {
    const GameObject* p = object->parent();
    if (p == nullptr)
        return Rect();
    if (const Canvas* c = RootCanvasOn(p))
        return c->rootRect();
    if (const auto* rt = p->GetComponent<RectTransform>())
        return rt->RectIn(ParentRectOf(p));
    // A plain object inside a UI tree covers its parent's rectangle from wherever it stands.
    const Rect r = ParentRectOf(p);
    const Vec3 at = p->transform().localPosition();
    // Moves the rectangle into the plain object's space: one that starts at x -50, seen from an
    // object at x 30, starts at x -80.
    return Rect(r.x - at.x, r.y - at.y, r.width, r.height);
}

Rect RectTransform::rect() const {
    if (const Canvas* c = RootCanvasOn(gameObject()))
        return c->rootRect();
    return RectIn(ParentRectOf(gameObject()));
}

void RectTransform::Refresh() const {
    std::vector<GameObject*> chain;
    Canvas* canvas = nullptr;
    // Collected from this object upwards and walked in reverse below. Without a root canvas the
    // chain runs to the topmost object.
    for (GameObject* o = gameObject(); o != nullptr; o = o->parent()) {
        if ((canvas = RootCanvasOn(o)) != nullptr)
            break;
        chain.push_back(o);
    }
    // Top down, each object's layout group before its rectangle: a group may size its own object
    // to its content, and it places the next object of the chain.
    const auto arrange = [](GameObject* o, const Rect& parentRect) {
        if (auto* group = o->GetComponent<LayoutGroup>(); group != nullptr && group->isActiveAndEnabled()) {
            group->Arrange(parentRect);
        }
    };
    if (canvas != nullptr) {
        canvas->ApplyRoot();
        arrange(canvas->gameObject(), Rect());
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        GameObject* o = *it;
        // Read only now, because the parent's group may just have changed the parent's size.
        const Rect parentRect = ParentRectOf(o);
        arrange(o, parentRect);
        if (auto* rt = o->GetComponent<RectTransform>())
            rt->Apply(parentRect);
    }
}

void RectTransform::GetWorldCorners(Vec3 corners[4]) const {
    // Has to come first: both the matrix and the rectangle depend on the layout.
    Refresh();
    const Mat4 m = transform().localToWorldMatrix();
    const Rect r = rect();
    corners[0] = m.MultiplyPoint(Vec3(r.x, r.y, 0));
    corners[1] = m.MultiplyPoint(Vec3(r.x, r.yMax(), 0));
    corners[2] = m.MultiplyPoint(Vec3(r.xMax(), r.yMax(), 0));
    corners[3] = m.MultiplyPoint(Vec3(r.xMax(), r.y, 0));
}

Rect RectTransform::GetScreenRect() const {
    Vec3 c[4];
    GetWorldCorners(c);
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (int i = 1; i < 4; ++i) {
        x0 = std::min(x0, c[i].x), x1 = std::max(x1, c[i].x);
        y0 = std::min(y0, c[i].y), y1 = std::max(y1, c[i].y);
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool RectTransform::ScreenPointToLocal(Vec2 screen, Vec2& local) const {
    Refresh();
    const Mat4 m = transform().localToWorldMatrix();
    // The determinant of the matrix's x and y part. Near zero the object is flattened on the
    // screen and no single local point matches, so local stays untouched.
    const float det = m.m[0] * m.m[5] - m.m[1] * m.m[4];
    if (std::fabs(det) < 1e-12f)
        return false;
    const Vec3 p = m.Inverse().MultiplyPoint(Vec3(screen.x, screen.y, m.m[14]));
    local = Vec2(p.x, p.y);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const {
    Vec2 local;
    // The conversion also refreshes the layout, so it must run before rect() is read.
    return ScreenPointToLocal(screen, local) && rect().Contains(local);
}

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
    const Rect parent = ParentRectOf(gameObject());
    if (horizontal) {
        // Solves SizeIn for sizeDelta: 200 wide in a stretched parent of 300 stores -100.
        sizeDelta.x = size - parent.width * (anchorMax.x - anchorMin.x);
    } else {
        sizeDelta.y = size - parent.height * (anchorMax.y - anchorMin.y);
    }
}

void RectTransform::SetInsetAndSizeFromParentEdge(int edge, float inset, float size) {
    const bool horizontal = edge == 0 || edge == 1;
    const bool fromEnd = edge == 1 || edge == 2; // right and top count from the far side
    const float a = fromEnd ? 1.0f : 0.0f;
    if (horizontal) {
        anchorMin.x = anchorMax.x = a;
        sizeDelta.x = size;
        // Counts inwards from the pinned edge to the pivot. Right edge, inset 10, size 100 and a
        // centred pivot give -60, which puts the right side at -10.
        anchoredPosition.x = fromEnd ? -inset - size * (1 - pivot.x) : inset + size * pivot.x;
    } else {
        anchorMin.y = anchorMax.y = a;
        sizeDelta.y = size;
        anchoredPosition.y = fromEnd ? -inset - size * (1 - pivot.y) : inset + size * pivot.y;
    }
}

} // namespace wb
