/*
 * Counts down one per frame and loads on exactly 0, so the negative values of any later frames do
 * not load again.
 */
#include "progression/LoadingLevelSelectorScreenController.h"

#include "engine/ClassInfo.h"
#include "engine/SceneManager.h"

namespace wb {

void LoadingLevelSelectorScreenController::Describe(ClassInfo<LoadingLevelSelectorScreenController>& c) {
    WB_FIELD(c, counter);
}

void LoadingLevelSelectorScreenController::Update() {
    --counter;
    if (counter == 0)
        SceneManager::LoadScene(DESTINATION);
}

} // namespace wb
