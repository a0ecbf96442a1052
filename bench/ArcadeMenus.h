#pragma once

#include "engine/Core.h"
#include "scramble/TRVGameController.h"
#include "scramble/TRVScreenUIManager.h"

#include <functional>

namespace wb::Tarvolin {

// Leads the loaded arcade scene through its menus, as a player does: its title's Play, the length of
// `letters`, Go once the word list is in. `frame` runs one frame. The round lasts `roundSeconds`. The
// game's controller, its round started, or null when the scene has no arcade screens.
inline TRVGameController* PlayArcadeMenusToARound(int letters, float roundSeconds,
                                                  const std::function<void()>& frame) {
    GameObject* object = GameObject::Find("ScreenManager");
    auto* screens = object != nullptr ? object->GetComponent<TRVScreenUIManager>() : nullptr;
    TRVGameController* controller = screens != nullptr ? screens->gameController.get() : nullptr;
    if (controller == nullptr)
        return nullptr;
    controller->time = roundSeconds;
    auto frames = [&frame](int count) {
        for (int i = 0; i < count; ++i)
            frame();
    };
    frames(15);
    screens->OnPlayButtonClicked();
    frames(15);
    screens->OnLevelItemClicked(TRVScreenUIManager::LEVEL_CATEGORY, letters);
    for (int i = 0; i < 300 && !(controller->isInitialized && !screens->transitioning &&
                                 !screens->IsShowing(TRVScreenUIManager::LoadingScreenId));
         ++i)
        frame();
    controller->StartGameAfterInitialize();
    return controller;
}

} // namespace wb::Tarvolin
