#pragma once

#include <string>

namespace wb {

// What the game asks about the application it runs in.
class Application {
public:
    // The folder where the game keeps files between runs (the preferences' folder unless the run was
    // given another); empty when the run keeps nothing on disk.
    static std::string persistentDataPath();
};

} // namespace wb
