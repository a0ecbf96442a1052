#pragma once

#include "engine/Component.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"


namespace wb::Tarvolin {

// Scene-wide lookups the arcade classes use to find their partners when the scene does not name them.
class TRVFind {
public:
    // The first component of type T on an active object of any loaded scene, roots in order, depth
    // first; null when there is none.
    template <class T> static T* ObjectOfType() {
        for (Scene* scene : Engine::Current().scenes().loadedScenes()) {
            for (GameObject* root : scene->roots()) {
                if (T* found = root->GetComponentInChildren<T>())
                    return found;
            }
        }
        return nullptr;
    }

    // The first live component whose class is, or derives from, the named type.
    static Component* ComponentOfTypeName(const std::string& typeName);
};

} // namespace wb::Tarvolin
