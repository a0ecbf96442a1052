#pragma once

#include "engine/GameObject.h"
#include "engine/RunStatic.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace wb {

// One subscriber of the game event bus: a plain function, or a member function bound to an object
// (a component as a rule). Two handlers are equal when they call the same function on the same object.
// A bound handler goes quiet once its object is destroyed or on its way out: a screen that has gone
// is never called, whoever forgot to unsubscribe it.
template <class... Args> class EventHandler {
public:
    using Function = void (*)(Args...);

    EventHandler(Function function)
        : function_(function) {}

    // EventHandler<>::Bind<&GameScreen::OnGameStart>(this)
    template <auto Method, class T> static EventHandler Bind(T* target) {
        static_assert(std::is_base_of_v<Object, T>, "a bound handler's target must be a scene object");
        EventHandler h(nullptr);
        h.thunk_ = &CallMember<Method, T>;
        h.target_ = target;
        h.alive_ = Ref<Object>(target);
        // A dying object's components are taken down one by one; the object is marked first.
        if constexpr (std::is_base_of_v<Component, T>)
            h.owner_ = Ref<Object>(target->gameObject());
        h.targetId_ = target != nullptr ? target->instanceId() : 0;
        if constexpr (requires { T::TypeName; })
            h.typeName_ = T::TypeName;
        return h;
    }

    bool bound() const { return thunk_ != nullptr; }
    // A plain function always; a bound one while its object lives and is not being destroyed.
    bool IsAlive() const {
        if (!bound())
            return function_ != nullptr;
        const Object* o = alive_.get();
        const Object* owner = owner_.get();
        return o != nullptr && !o->isPendingDestroy() && (owner == nullptr || !owner->isPendingDestroy());
    }
    bool operator==(const EventHandler& other) const {
        return function_ == other.function_ && thunk_ == other.thunk_ && targetId_ == other.targetId_;
    }
    void operator()(Args... args) const {
        if (!IsAlive())
            return;
        if (bound())
            thunk_(target_, args...);
        else
            function_(args...);
    }
    // For the log: the target's type, or "function".
    const char* typeName() const { return bound() ? typeName_ : "function"; }
    const Object* target() const { return alive_.get(); }

private:
    using Thunk = void (*)(void*, Args...);
    template <auto Method, class T> static void CallMember(void* target, Args... args) {
        (static_cast<T*>(target)->*Method)(args...);
    }

    Function function_ = nullptr;
    Thunk thunk_ = nullptr;
    void* target_ = nullptr; // called only while alive_ still reads it
    Ref<Object> alive_;
    Ref<Object> owner_;     // a component's object
    uint64_t targetId_ = 0; // run-unique, so a new object at a dead one's address is another target
    const char* typeName_ = "object";
};

// A subscriber list: an ordered multiset of handlers. Every change replaces the list as a whole, and a
// delivery walks the list as it stood when it began, so a handler that subscribes or unsubscribes
// while the event is being delivered changes only later deliveries.
template <class... Args> class EventList {
public:
    using Handler = EventHandler<Args...>;

    // Appends; a handler added twice is called twice.
    void Add(const Handler& handler) {
        auto next = LiveCopy();
        next->push_back(handler);
        list_ = std::move(next);
    }
    // Takes out the most recently added equal handler; nothing when there is none.
    void Remove(const Handler& handler) {
        auto next = LiveCopy();
        for (auto it = next->rbegin(); it != next->rend(); ++it) {
            if (*it == handler) {
                next->erase(std::next(it).base());
                break;
            }
        }
        list_ = std::move(next);
    }
    void Clear() { list_.reset(); }

    void Invoke(Args... args) const {
        const std::shared_ptr<const std::vector<Handler>> snapshot = list_;
        if (!snapshot)
            return;
        for (const Handler& h : *snapshot)
            h(args...);
    }

    // The subscriptions, destroyed targets included until the next change drops them.
    const std::vector<Handler>& handlers() const {
        static const std::vector<Handler> none;
        return list_ ? *list_ : none;
    }
    // Subscriptions that would be called now.
    size_t liveCount() const {
        size_t n = 0;
        for (const Handler& h : handlers())
            n += h.IsAlive() ? 1 : 0;
        return n;
    }

private:
    // A fresh copy without the handlers whose objects have gone.
    std::shared_ptr<std::vector<Handler>> LiveCopy() const {
        auto next = std::make_shared<std::vector<Handler>>();
        for (const Handler& h : handlers()) {
            if (h.IsAlive())
                next->push_back(h);
        }
        return next;
    }

    std::shared_ptr<const std::vector<Handler>> list_;
};

// The game's event bus: the game screen and the dialogs over it tell each other that a game was set
// up, started, paused, resumed or ended. It also keeps the start-up barrier: objects registered as
// awaited report when they have started, and when the last one has reported the bus announces
// AllAwaitedComponentsStarted (the game screen starts the game on it).
//
// All of it is class-level and lasts for the whole run: it survives scene changes. Subscribe with
//   GameEventManager::GameStart->Add(GameEvent::Bind<&GameScreen::OnGameStart>(this));
// and take the same handler out with Remove.
class GameEventManager {
public:
    using GameEvent = EventHandler<>;
    using ComponentStartedEvent = EventHandler<GameObject*>;
    using GameEventList = EventList<>;
    using ComponentStartedEventList = EventList<GameObject*>;

    // --- Subscriber lists --------------------------------------------------------------------------
    static RunStatic<GameEventList> GameStart;
    static RunStatic<GameEventList> GameOverLost;
    static RunStatic<GameEventList> BossDefeat;
    static RunStatic<GameEventList> GameOverWin;
    static RunStatic<GameEventList> GameInitialize;
    static RunStatic<GameEventList> GamePause;
    static RunStatic<GameEventList> GameUnpause;
    static RunStatic<ComponentStartedEventList> ComponentStarted;
    // Told with no object (null) each time a report leaves the wait list empty.
    static RunStatic<ComponentStartedEventList> AllAwaitedComponentsStarted;

    // --- The game state: one of the four texts below, compared by text ------------------------------
    static constexpr const char* GameStateGenerating = "GameStateGenerating"; // until the first start
    static constexpr const char* GameStatePlaying = "GameStatePlaying";
    static constexpr const char* GameStateGameOverLost = "GameStateGameOverLost";
    static constexpr const char* GameStateGameOverWin = "GameStateGameOverWin";
    static RunStatic<std::string> state;

    // The start-up barrier's wait list, by object identity (not name); absent until the first
    // registration, and from then on kept for the rest of the run.
    static RunStatic<std::optional<std::vector<uint64_t>>> startedEventObjectsToWaitFor;

    // --- Triggers ----------------------------------------------------------------------------------
    // These four leave the state alone.
    static void TriggerGameInitialize();
    static void TriggerGamePause();
    static void TriggerGameUnpause();
    static void TriggerBossDefeat();
    // These set the state first, then call the subscribers.
    static void TriggerGameStart();
    static void TriggerGameOverLost();
    static void TriggerGameOverWin();

    // --- Start-up barrier --------------------------------------------------------------------------
    // An object registered twice must report twice.
    static void AddStartedObjectToWaitFor(GameObject* object);
    // Tells ComponentStarted; then takes the first entry of this very object out of the wait list, and
    // if the list is (or already was) empty announces AllAwaitedComponentsStarted. Before any
    // registration only ComponentStarted hears of it.
    static void TriggerComponentStartedEvent(GameObject* object);

    // --- Housekeeping ------------------------------------------------------------------------------
    // Empties every list but BossDefeat and AllAwaitedComponentsStarted; the state and the wait list
    // stay as they are.
    static void RemoveAllDelegates();
    // Writes the GameInitialize subscribers to the log.
    static void ListDelegates();
};

} // namespace wb
