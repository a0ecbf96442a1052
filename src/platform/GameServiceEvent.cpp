/*
 * Keeps a list of listeners keyed by owner and calls them in order. Entries of destroyed owners
 * are not removed when the owner goes but swept out during a later raise or unsubscribe.
 */
#include "platform/GameServiceEvent.h"

#include <algorithm>

namespace wb {

void GameServiceEvent::Subscribe(const Object& owner, std::function<void()> listener) {
    for (Entry& e : entries_) {
        if (e.owner.get() == &owner) {
            // Replacing in place keeps the owner's original turn in the calling order.
            e.listener = std::move(listener);
            return;
        }
    }
    entries_.push_back({Ref<Object>(const_cast<Object*>(&owner)), std::move(listener)});
}

void GameServiceEvent::Unsubscribe(const Object& owner) {
    std::erase_if(entries_, [&owner](const Entry& e) { return !e.owner || e.owner.get() == &owner; });
}

bool GameServiceEvent::HasSubscribers() const {
    return std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return bool(e.owner); });
}

void GameServiceEvent::Raise() {
    std::erase_if(entries_, [](const Entry& e) { return !e.owner; });
    // Listeners may change entries_ while running, which would invalidate a loop over it. The
    // owner is tested again below because an earlier listener may have destroyed it.
    const std::vector<Entry> listening = entries_;
    for (const Entry& e : listening) {
        if (e.owner && e.listener)
            e.listener();
    }
}

} // namespace wb
