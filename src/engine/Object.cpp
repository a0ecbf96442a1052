/*
 * Gives each object a run-unique id and empties its weak handles when it dies.
 */
#include "engine/Object.h"

#include <atomic>

namespace wb {

namespace {
std::atomic<uint64_t> nextObjectId{1};
}

Object::Object()
    : anchor_(std::make_shared<detail::Anchor>())
    , id_(nextObjectId++) {
    anchor_->target = this;
}

Object::~Object() {
    anchor_->target = nullptr;
}

} // namespace wb
