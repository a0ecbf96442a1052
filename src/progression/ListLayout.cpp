#include "progression/ListLayout.h"

#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "util/Util.h"

namespace wb::ListLayout {

namespace {
const Collider* ColliderOf(const GameObject* object) {
    return object != nullptr ? object->GetComponent<Collider>() : nullptr;
}

void SetChildActive(GameObject* parent, const char* name, bool active) {
    if (Transform* t = parent->transform().Find(name))
        t->gameObject()->SetActive(active);
}
} // namespace

float HalfHeight(const GameObject* object) {
    const Collider* c = ColliderOf(object);
    return c != nullptr ? c->bounds().extents.y : 0;
}

float TopAboveOrigin(const GameObject* object) {
    const Collider* c = ColliderOf(object);
    return c != nullptr ? c->bounds().max().y - object->transform().position().y : 0;
}

void SetY(GameObject* object, float y) {
    if (object == nullptr)
        return;
    Vec3 p = object->transform().position();
    p.y = y;
    object->transform().SetPosition(p);
}

void ShowInputHints(GameObject* bar) {
    if (bar == nullptr)
        return;
    const bool touch = Util::IsTouchDetected();
    SetChildActive(bar, "TV", !touch);
    SetChildActive(bar, "NonTV", touch);
}

} // namespace wb::ListLayout
