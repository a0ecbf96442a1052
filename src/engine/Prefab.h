#pragma once

#include "engine/Value.h"

#include <string>

namespace wb {

// A reusable object tree as read from assets/prefabs: built into the scene by Instantiate.
struct Prefab {
    std::string path; // "prefabs/ArcadeTile"
    std::string file; // for error messages
    Value data;       // the root object's description
};

} // namespace wb
