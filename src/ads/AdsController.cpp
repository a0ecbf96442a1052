/*
 * Keeps one ads host across scenes: Awake destroys the whole game object of a newcomer when a
 * different instance is already stored.
 */
#include "ads/AdsController.h"

#include "engine/GameObject.h"
#include "engine/RunStatic.h"

namespace wb {

RunStatic<Ref<AdsController>> AdsController::_instance;
RunStatic<bool> AdsController::isAdVisible(false);

void AdsController::Awake() {
    if (AdsController* survivor = Instance(); survivor != nullptr && survivor != this) {
        Destroy(gameObject());
        return;
    }
    _instance = Ref<AdsController>(this);
    DontDestroyOnLoad(gameObject());
}

} // namespace wb
