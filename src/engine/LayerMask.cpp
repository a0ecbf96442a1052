/*
 * Turns layer names into bits of a 32-bit mask and back, and reads and writes such masks in scene
 * data. One table, NAMED, serves lookups in both directions. Read gathers bits through ReadName
 * and NameToLayer, while Write walks the bits through LayerToName.
 */
#include "engine/LayerMask.h"

#include "engine/Log.h"

#include <array>
#include <cmath>

namespace wb {

namespace {

constexpr std::array<std::pair<int, std::string_view>, 6> NAMED = {{
    {0, "Default"},
    {1, "TransparentFX"},
    {2, "Ignore Raycast"},
    {4, "Water"},
    {5, "UI"},
    {8, "GUI"},
}};

// Adds one layer's bit to those already in bits, so it can run over a list; "Water" is layer 4 and
// adds 16.
bool ReadName(const Value& v, uint32_t& bits, std::string& error) {
    if (!v.isString())
        return (error = "expected a layer name, got " + v.Describe()), false;
    const int layer = LayerMask::NameToLayer(v.asString());
    if (layer < 0)
        return (error = "names no layer: \"" + v.asString() + "\""), false;
    bits |= 1u << layer;
    return true;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    for (const auto& [layer, layerName] : NAMED) {
        if (layerName == name)
            return layer;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    for (const auto& [index, layerName] : NAMED) {
        if (index == layer)
            return std::string(layerName);
    }
    return {};
}

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask = Nothing();
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Debug::LogError("LayerMask::GetMask: no layer \"", std::string(name), "\"");
            continue;
        }
        mask.value |= 1u << layer;
    }
    return mask;
}

bool FieldCodec<LayerMask>::Read(const Value& v, LayerMask& out, LoadContext&, std::string& error) {
    if (v.isNumber()) {
        const double d = v.asDouble();
        // NaN fails the floor test. The range is checked before the cast because converting an
        // out-of-range double to uint32_t is undefined.
        if (d != std::floor(d) || d < 0 || d > 4294967295.0)
            return (error = "expected a mask from 0 to 4294967295, got " + v.Describe()), false;
        out.value = static_cast<uint32_t>(d);
        return true;
    }
    if (v.isString() && v.asString() == "Everything")
        return (out = LayerMask::Everything()), true;
    if (v.isString() && v.asString() == "Nothing")
        return (out = LayerMask::Nothing()), true;
    // Bits gather in a local, so out keeps its old value when a name fails; an empty list gives 0,
    // the same as "Nothing".
    uint32_t bits = 0;
    if (v.isArray()) {
        for (const Value& item : v.items()) {
            if (!ReadName(item, bits, error))
                return false;
        }
    } else if (!ReadName(v, bits, error)) {
        error = "expected \"Everything\", \"Nothing\", layer names or a number, got " + v.Describe();
        return false;
    }
    out.value = bits;
    return true;
}

Value FieldCodec<LayerMask>::Write(const LayerMask& mask) {
    // Must come before the loop, which would stop at unnamed layer 3 and give a bare number.
    if (mask == LayerMask::Everything())
        return Value("Everything");
    if (mask == LayerMask::Nothing())
        return Value("Nothing");
    Value names = Value::MakeArray();
    for (int layer = 0; layer < LayerMask::COUNT; ++layer) {
        if (!mask.Contains(layer))
            continue;
        const std::string name = LayerMask::LayerToName(layer);
        // One unnamed layer turns the whole result into a number: layers 0 and 3 give 9, not a
        // partial list.
        if (name.empty())
            return Value(static_cast<int64_t>(mask.value));
        names.PushBack(Value(name));
    }
    return names;
}

} // namespace wb
