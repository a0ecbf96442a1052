#include "screens/LoadingScreenController.h"

#include "engine/ClassInfo.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/RunStatic.h"
#include "engine/SceneManager.h"
#include "util/Util.h"

namespace wb {

RunStatic<std::string> LoadingScreenController::nextSceneName(std::string("GameScene"));

void LoadingScreenController::Describe(ClassInfo<LoadingScreenController>& c) {
    WB_FIELD(c, counter);
}

void LoadingScreenController::Start() {
    Debug::Log("LoadingScreenController nextSceneName=", nextSceneName.get());
    Util::FitAspectRatio(TARGET_ASPECT_WIDTH, TARGET_ASPECT_HEIGHT);
}

void LoadingScreenController::Update() {
    SectionController::Update();
    --counter;
    if (counter == 1) {
        const size_t freed = Resources::UnloadUnusedAssets();
        Debug::Log("LoadingScreenController freed ", freed, " unused assets");
    } else if (counter == 0) {
        SceneManager::LoadScene(nextSceneName);
    } else if (counter == -1) {
        // Still here a frame later: the destination did not load (its file is missing or damaged).
        // The loading screen has no way out of its own, so the player goes to the title, once.
        Debug::Log("LoadingScreenController: \"", nextSceneName.get(), "\" did not load; to the title");
        SceneManager::LoadScene(FALLBACK_SCENE);
    }
}

} // namespace wb
