/*
 * Passes on the current engine's data folder as a string.
 */
#include "engine/Application.h"

#include "engine/Engine.h"

namespace wb {

std::string Application::persistentDataPath() {
    return Engine::Current().persistentDataPath().string();
}

} // namespace wb
