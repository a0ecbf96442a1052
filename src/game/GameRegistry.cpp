#include "game/GameRegistry.h"

namespace wb {

void RegisterGameComponents(TypeRegistry& /*registry*/) {}

} // namespace wb
