/*
 * Looks through the loaded scenes for a component by the name of its type. Scenes and roots are
 * taken in order and each root is searched depth first, an object before its children, until the
 * first match.
 */
#include "scramble/TRVFind.h"

#include "engine/ClassInfo.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"

namespace wb::Tarvolin {

namespace {
Component* Search(GameObject& object, const std::string& typeName) {
    // An inactive object ends the search of its whole branch, children included.
    if (!object.activeInHierarchy())
        return nullptr;
    for (const auto& c : object.components()) {
        if (!c->isPendingDestroy() && c->enabled() && c->GetType().IsA(typeName))
            return c.get();
    }
    for (GameObject* child : object.children()) {
        if (Component* found = Search(*child, typeName))
            return found;
    }
    return nullptr;
}
} // namespace

Component* TRVFind::ComponentOfTypeName(const std::string& typeName) {
    for (Scene* scene : Engine::Current().scenes().loadedScenes()) {
        for (GameObject* root : scene->roots()) {
            if (Component* found = Search(*root, typeName))
                return found;
        }
    }
    return nullptr;
}

} // namespace wb::Tarvolin
