#include "engine/anim/AnimationSystem.h"

#include <algorithm>

namespace wb {

AnimationSystem::Player::~Player() {
    SleepPlayer();
}

void AnimationSystem::Player::WakePlayer() {
    if (slot_ < 0)
        Engine::Current().System<AnimationSystem>().Add(*this);
}

void AnimationSystem::Player::SleepPlayer() {
    if (slot_ < 0)
        return;
    if (Engine* engine = Engine::TryCurrent()) {
        if (auto* system = engine->FindSystem<AnimationSystem>())
            system->Remove(*this);
    }
    slot_ = -1;
}

void AnimationSystem::Add(Player& player) {
    player.slot_ = static_cast<std::ptrdiff_t>(players_.size());
    players_.push_back(&player);
}

void AnimationSystem::Remove(Player& player) {
    const auto slot = static_cast<size_t>(player.slot_);
    if (slot < players_.size() && players_[slot] == &player) {
        // Holes keep the slots of the others valid while a pass walks the list.
        players_[slot] = nullptr;
        holes_ = true;
    }
    player.slot_ = -1;
}

void AnimationSystem::PostUpdate() {
    // By index: a step may start other animations (appended, stepped in this pass too) or stop some.
    for (size_t i = 0; i < players_.size(); ++i) {
        Player* p = players_[i];
        if (p == nullptr)
            continue;
        if (!p->StepAnimation() && players_[i] == p)
            Remove(*p);
    }
    if (holes_) {
        players_.erase(std::remove(players_.begin(), players_.end(), nullptr), players_.end());
        for (size_t i = 0; i < players_.size(); ++i)
            players_[i]->slot_ = static_cast<std::ptrdiff_t>(i);
        holes_ = false;
    }
}

size_t AnimationSystem::playingCount() const {
    return static_cast<size_t>(
        std::count_if(players_.begin(), players_.end(), [](Player* p) { return p != nullptr; }));
}

} // namespace wb
