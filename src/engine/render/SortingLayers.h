#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace wb {

// The drawing layers, back to front. Within a camera a renderer on a later layer always covers one
// on an earlier layer, whatever their orders.
class SortingLayers {
public:
    // "Background", "Default", "Tiles", "Foreground", "Effects", "Dialogs", "UI".
    static const std::vector<std::string>& Names();
    // The layer's place in Names(). An unknown name draws as "Default", with one warning per name in
    // a run.
    static int IndexOf(std::string_view name);
    static int DefaultIndex() { return 1; }
};

} // namespace wb
