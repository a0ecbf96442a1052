#pragma once

#include "engine/ClassInfo.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace wb {

// Culling layers. Every object is on one of 32 layers (0, "Default", unless set; an object made under
// a parent, in code or in a scene file, starts on its parent's layer), and every camera draws and
// picks only the objects whose layer is in its culling mask. A scene with a main camera and a
// "GUICamera" puts the GUI camera's objects on "GUI" and leaves "GUI" out of the main camera's mask,
// so each object is drawn once.
//
// Named layers: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI", 8 "GUI".
// Scene files name a layer or give its number.
struct LayerMask {
    static constexpr int COUNT = 32;

    uint32_t value = ~0u;

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < COUNT && ((value >> layer) & 1u) != 0;
    }
    constexpr bool operator==(const LayerMask&) const = default;

    static constexpr LayerMask Everything() { return {~0u}; }
    static constexpr LayerMask Nothing() { return {0u}; }
    // The mask of the named layers; an unknown name adds nothing and is logged.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    // -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    // Empty for a layer without a name.
    static std::string LayerToName(int layer);
};

// A mask in scene data: "Everything", "Nothing", a layer name, a list of layer names, or the mask as
// a number. Dumps write the list of names (or "Everything" / "Nothing").
template <> struct FieldCodec<LayerMask> {
    static bool Read(const Value& v, LayerMask& out, LoadContext&, std::string& error);
    static Value Write(const LayerMask& mask);
};

} // namespace wb
