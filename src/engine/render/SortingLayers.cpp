/*
 * Turns sorting layer names into indices by searching a fixed list, and remembers which unknown
 * names it has already warned about.
 */
#include "engine/render/SortingLayers.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RunStatic.h"

#include <algorithm>
#include <set>

namespace wb {

namespace {
RunStatic<std::set<std::string, std::less<>>> warnedNames;
}

const std::vector<std::string>& SortingLayers::Names() {
    // The position here is the sort index, and DefaultIndex() returns a literal 1, so "Default"
    // must stay second.
    static const std::vector<std::string> names = {"Background", "Default", "Tiles", "Foreground",
                                                   "Effects",    "Dialogs", "UI"};
    return names;
}

// An empty name gets the default layer without a warning.
int SortingLayers::IndexOf(std::string_view name) {
    if (name.empty())
        return DefaultIndex();
    const auto& names = Names();
    const auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end())
        return static_cast<int>(it - names.begin());
    auto& warned = warnedNames.get();
    if (warned.find(name) == warned.end()) {
        warned.emplace(name);
        Debug::LogWarning("SortingLayers: unknown sorting layer \"", std::string(name),
                          "\" draws as \"Default\"");
    }
    return DefaultIndex();
}

} // namespace wb
