#pragma once

#include "engine/Math.h"
#include "engine/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace wb {

class Component;
class GameObject;

// Reads the loaded scenes the way a person looking at the screen would describe them: where each
// object is on the screen, what text it shows, and what its components hold. Screen rectangles here
// are pixels with the origin at the top left (as in a screenshot), unlike the engine's bottom left.
class SceneReader {
public:
    // An object by path ("Canvas/Panel/OkButton"), in the active scene first, then among the objects
    // that survive loads. Inactive objects are found too.
    static GameObject* FindObject(const std::string& path);
    // The object's component of the type (or of a type derived from it), the exact type preferred.
    static Component* FindComponent(const GameObject& object, const std::string& typeName);

    // Where the object is drawn or touched: its UI rectangle, else its renderer's bounds, else its
    // collider's, as seen by the main camera (or the frontmost camera when none is tagged).
    static std::optional<Rect> ScreenRect(const GameObject& object);
    // The point a tap on the object should land on, in engine screen pixels (origin bottom left): the
    // collider's unobstructed point when it has one, else the middle of its rectangle.
    static std::optional<Vec2> TapPoint(const GameObject& object);
    // The text of its label (UI text or world text), if it has one.
    static std::optional<std::string> ShownText(const GameObject& object);

    // {"path","name","active","activeSelf","tag","rect","text","drawOrder",
    //  "components":[{"type","enabled","fields"}]}. drawOrder is where the object's topmost drawing
    // comes in the frame as it would be drawn now (higher is drawn later, over lower ones), null when
    // it draws nothing; `drawOrders` maps object instance ids to it.
    static Value Describe(const GameObject& object, const std::unordered_map<uint64_t, int>& drawOrders = {});
    // Every object of every loaded scene, parents before children.
    static Value DumpAll();

    // A field of a component as a dump shows it. "GameObject" and "Transform" give the object's own
    // state (active, activeSelf, tag, name; position, localPosition, localScale, eulerAngles). False
    // with `error` set when the component or field does not exist.
    // The value with every number that came from a float written as that float's shortest form (0.1,
    // not 0.10000000149011612), lists and objects through.
    static Value Tidy(const Value& value);

    static bool ReadField(const GameObject& object, const std::string& typeName, const std::string& field,
                          Value& out, std::string& error);
};

} // namespace wb
