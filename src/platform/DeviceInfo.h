#pragma once

#include <string>

namespace wb {

// What the game knows about the device it runs on. The model text decides layouts such as the TV one,
// so it can be set from the command line (--device-model) to try them on a desktop.
class DeviceInfo {
public:
    // The model text: the one set, else what the system tells (the machine's product name, or the
    // system and processor names when it has none).
    static std::string model();
    static void SetModel(const std::string& model);
    // Back to the system's answer.
    static void ResetModel();

    // The system's own answer, whatever was set.
    static std::string SystemModel();
};

} // namespace wb
