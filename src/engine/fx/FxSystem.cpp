/*
 * Steps the listed particle systems once a frame and drops those that report nothing left to do.
 * Each system keeps its own list index in fxSlot_, so Remove needs no search. Removal leaves a
 * null, and PostLateUpdate closes the gaps and renumbers the slots after its pass.
 */
#include "engine/fx/FxSystem.h"

#include "engine/fx/ParticleSystem.h"

#include <algorithm>

namespace wb {

void FxSystem::Add(ParticleSystem& system) {
    if (system.fxSlot_ >= 0)
        return;
    system.fxSlot_ = static_cast<std::ptrdiff_t>(systems_.size());
    systems_.push_back(&system);
}

void FxSystem::Remove(ParticleSystem& system) {
    const auto slot = static_cast<size_t>(system.fxSlot_);
    if (system.fxSlot_ >= 0 && slot < systems_.size() && systems_[slot] == &system) {
        // Holes keep the others' slots valid while a pass walks the list.
        systems_[slot] = nullptr;
        holes_ = true;
    }
    system.fxSlot_ = -1;
}

void FxSystem::PostLateUpdate() {
    for (size_t i = 0; i < systems_.size(); ++i) {
        ParticleSystem* s = systems_[i];
        // The slot is read again because the step may have taken the system off the list already.
        if (s != nullptr && !s->StepParticles() && systems_[i] == s)
            Remove(*s);
    }
    if (holes_) {
        systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
        for (size_t i = 0; i < systems_.size(); ++i)
            systems_[i]->fxSlot_ = static_cast<std::ptrdiff_t>(i);
        holes_ = false;
    }
}

size_t FxSystem::activeCount() const {
    return static_cast<size_t>(
        std::count_if(systems_.begin(), systems_.end(), [](auto* s) { return s != nullptr; }));
}

} // namespace wb
