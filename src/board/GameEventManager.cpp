/*
 * Delivers the game's events to their subscribers, keeps the text that says which phase the game
 * is in, and holds back one announcement until the awaited objects have started. The start, lost
 * and won triggers write the state before they invoke, so a subscriber that reads it sees the new
 * phase. For the barrier, objects must be registered before they report, because a report takes
 * out only an entry that is already there.
 */
#include "board/GameEventManager.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

#include <algorithm>

namespace wb {

RunStatic<GameEventManager::GameEventList> GameEventManager::GameStart;
RunStatic<GameEventManager::GameEventList> GameEventManager::GameOverLost;
RunStatic<GameEventManager::GameEventList> GameEventManager::BossDefeat;
RunStatic<GameEventManager::GameEventList> GameEventManager::GameOverWin;
RunStatic<GameEventManager::GameEventList> GameEventManager::GameInitialize;
RunStatic<GameEventManager::GameEventList> GameEventManager::GamePause;
RunStatic<GameEventManager::GameEventList> GameEventManager::GameUnpause;
RunStatic<GameEventManager::ComponentStartedEventList> GameEventManager::ComponentStarted;
RunStatic<GameEventManager::ComponentStartedEventList> GameEventManager::AllAwaitedComponentsStarted;
RunStatic<std::string> GameEventManager::state{GameEventManager::GameStateGenerating};
RunStatic<std::optional<std::vector<uint64_t>>> GameEventManager::startedEventObjectsToWaitFor;

void GameEventManager::TriggerGameInitialize() {
    GameInitialize->Invoke();
}

void GameEventManager::TriggerGamePause() {
    GamePause->Invoke();
}

void GameEventManager::TriggerGameUnpause() {
    GameUnpause->Invoke();
}

void GameEventManager::TriggerBossDefeat() {
    BossDefeat->Invoke();
}

void GameEventManager::TriggerGameStart() {
    state = GameStatePlaying;
    GameStart->Invoke();
}

void GameEventManager::TriggerGameOverLost() {
    state = GameStateGameOverLost;
    GameOverLost->Invoke();
}

void GameEventManager::TriggerGameOverWin() {
    state = GameStateGameOverWin;
    GameOverWin->Invoke();
}

void GameEventManager::AddStartedObjectToWaitFor(GameObject* object) {
    if (object == nullptr) {
        Debug::LogWarning("GameEventManager::AddStartedObjectToWaitFor: no object");
        return;
    }
    auto& waitList = startedEventObjectsToWaitFor.get();
    if (!waitList)
        waitList.emplace();
    // Duplicates are kept on purpose of the count: registering an object with id 7 twice leaves 7,
    // 7, and one report removes just one of them.
    waitList->push_back(object->instanceId());
}

void GameEventManager::TriggerComponentStartedEvent(GameObject* object) {
    // This goes before the wait list is looked at, so a subscriber that registers a further object
    // here still holds the barrier closed for this report.
    ComponentStarted->Invoke(object);
    auto& waitList = startedEventObjectsToWaitFor.get();
    if (!waitList)
        return;
    // A null object takes nothing out but still reaches the empty test below, so it can cause the
    // announcement.
    if (object != nullptr) {
        auto it = std::find(waitList->begin(), waitList->end(), object->instanceId());
        if (it != waitList->end())
            waitList->erase(it);
    }
    // The list stays in place once emptied, so each later report announces again; subscribers must
    // cope with being told more than once.
    if (waitList->empty())
        AllAwaitedComponentsStarted->Invoke(nullptr);
}

void GameEventManager::RemoveAllDelegates() {
    GameStart->Clear();
    GameOverLost->Clear();
    GameOverWin->Clear();
    GameInitialize->Clear();
    GamePause->Clear();
    GameUnpause->Clear();
    ComponentStarted->Clear();
}

void GameEventManager::ListDelegates() {
    const auto& handlers = GameInitialize->handlers();
    Debug::Log("GameEventManager::ListDelegates GameInitialize has ", handlers.size(), " subscriber(s)");
    for (size_t i = 0; i < handlers.size(); ++i) {
        const GameEvent& h = handlers[i];
        // The target reads null once its object is gone, and the cast then gives null too, so no
        // path is asked of a destroyed component.
        const auto* component = dynamic_cast<const Component*>(h.target());
        Debug::Log("GameEventManager::ListDelegates ", i, ": ", h.typeName(),
                   component != nullptr        ? " on " + component->gameObject()->path()
                   : h.bound() && !h.IsAlive() ? " (destroyed)"
                                               : "");
    }
}

} // namespace wb
