/*
 * Registers the two animation components, Animation and Animator, with the type registry it is
 * given.
 */
#include "engine/anim/AnimRegistry.h"

#include "engine/ClassInfo.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"

namespace wb {

void RegisterAnimComponents(TypeRegistry& registry) {
    registry.Register<Animation>();
    registry.Register<Animator>();
}

} // namespace wb
