/*
 * Answers which device model the game runs on, from an override if one is set and otherwise from
 * the system. The override can change at any time and takes effect on the next call, while the
 * system's answer is worked out once and then kept.
 */
#include "platform/DeviceInfo.h"

#include <sys/utsname.h>

#include <fstream>
#include <optional>

namespace wb {

namespace {
// An optional tells "not set" from "set to an empty text": SetModel("") still overrides the
// system's answer.
std::optional<std::string>& Override() {
    static std::optional<std::string> model;
    return model;
}

std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}
} // namespace

std::string DeviceInfo::model() {
    return Override() ? *Override() : SystemModel();
}

void DeviceInfo::SetModel(const std::string& model) {
    Override() = model;
}

void DeviceInfo::ResetModel() {
    Override().reset();
}

std::string DeviceInfo::SystemModel() {
    static const std::string cached = [] {
        // Virtual machines and containers often fill the product name with placeholders.
        std::ifstream product("/sys/class/dmi/id/product_name");
        std::string line;
        if (product && std::getline(product, line)) {
            line = Trim(line);
            // A blank or placeholder name falls through to the kernel's answer, as does a file
            // that cannot be read. That gives a text such as "Linux x86_64".
            if (!line.empty() && line != "To Be Filled By O.E.M." && line != "System Product Name")
                return line;
        }
        utsname names{};
        if (uname(&names) == 0)
            return std::string(names.sysname) + " " + names.machine;
        return std::string("Unknown device");
    }();
    return cached;
}

} // namespace wb
