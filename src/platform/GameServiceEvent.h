#pragma once

#include "engine/Object.h"

#include <functional>
#include <vector>

namespace wb {

// An event without arguments of the game-service front and its adapters. Each subscriber is known by
// the object it belongs to: subscribing again replaces the earlier listener, so the event reaches an
// owner once, and an owner that has been destroyed is dropped instead of called.
class GameServiceEvent {
public:
    void Subscribe(const Object& owner, std::function<void()> listener);
    void Unsubscribe(const Object& owner);
    // Live subscribers are listening.
    bool HasSubscribers() const;
    // Calls every live subscriber, in the order they subscribed. A listener may subscribe or
    // unsubscribe others while it runs; those changes apply from the next raise.
    void Raise();

private:
    struct Entry {
        Ref<Object> owner;
        std::function<void()> listener;
    };
    std::vector<Entry> entries_;
};

} // namespace wb
