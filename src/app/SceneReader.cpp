/*
 * Turns the loaded scenes into plain values: paths, screen rectangles, shown text, draw order and
 * component fields. DumpAll builds the frame's draw list once, then walks each root depth first
 * and has Describe write one entry per object. Rectangles are worked out in engine pixels by
 * EngineRect; ScreenRect flips them to a top-left origin, while TapPoint keeps the engine's
 * origin. Components and objects waiting to be destroyed are passed over by the component lookups
 * and the dump. Everything is read from the current engine at the time of the call, and nothing is
 * cached between calls.
 */
#include "app/SceneReader.h"

#include "engine/Camera.h"
#include "engine/ClassInfo.h"
#include "engine/Collider.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/PointerSystem.h"
#include "engine/Scene.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace wb {

namespace {

// The camera that draws an object of the layer: the topmost whose culling mask has it (a GUI camera
// for its overlay, the main camera for the world), else the main camera.
Camera* ViewingCamera(int layer) {
    // Walked from the back because the list runs from the lowest camera to the topmost. The result
    // is null only when there are no cameras at all.
    const auto cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        if ((*it)->cullingMask.Contains(layer))
            return *it;
    }
    if (Camera* main = Camera::main())
        return main;
    return cameras.empty() ? nullptr : cameras.back();
}

// A world box as the camera that draws it shows it, in engine screen pixels (origin bottom left).
std::optional<Rect> ProjectBounds(const Bounds& b, int layer) {
    Camera* camera = ViewingCamera(layer);
    if (camera == nullptr)
        return std::nullopt;
    float x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
    // The two low bits of i pick the signs: 0 is the lower left corner, 1 the lower right, 2 the
    // upper left and 3 the upper right. All four lie at the centre's depth, so the box's thickness
    // is ignored.
    for (int i = 0; i < 4; ++i) {
        const Vec3 corner(b.center.x + ((i & 1) ? b.extents.x : -b.extents.x),
                          b.center.y + ((i & 2) ? b.extents.y : -b.extents.y), b.center.z);
        const Vec3 s = camera->WorldToScreenPoint(corner);
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
    }
    // A corner that does not project to a finite point would give a meaningless rectangle, so the
    // caller gets none and can try another source.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
        return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Finds the first component that is a T or derives from it, skipping those already marked for
// destruction, and returns null when there is none.
template <class T> T* Live(const GameObject& object) {
    for (auto& c : object.components()) {
        if (c->isPendingDestroy())
            continue;
        if (auto* t = dynamic_cast<T*>(c.get()))
            return t;
    }
    return nullptr;
}

// The rectangle in engine screen pixels.
std::optional<Rect> EngineRect(const GameObject& object) {
    if (auto* rt = Live<RectTransform>(object))
        return rt->GetScreenRect();
    // A renderer whose bounds cannot be projected does not end the search: the collider is tried
    // next. A RectTransform, by contrast, settles the answer at once.
    if (auto* renderer = Live<Renderer>(object)) {
        if (auto r = ProjectBounds(renderer->bounds(), object.layer()))
            return r;
    }
    if (auto* collider = Live<Collider>(object))
        return ProjectBounds(collider->bounds(), object.layer());
    return std::nullopt;
}

// Hundredths of a pixel are plenty, and keep dumps readable.
double Rounded(float v) {
    return std::round(static_cast<double>(v) * 100.0) / 100.0;
}

Value RectValue(const Rect& r) {
    Value a = Value::MakeArray();
    a.PushBack(Rounded(r.x));
    a.PushBack(Rounded(r.y));
    a.PushBack(Rounded(r.width));
    a.PushBack(Rounded(r.height));
    return a;
}

// Adds the object before its children, and drops the whole subtree when the object itself is
// waiting to be destroyed.
void Collect(const GameObject& object, const std::unordered_map<uint64_t, int>& drawOrders, Value& out) {
    if (object.isPendingDestroy())
        return;
    out.PushBack(SceneReader::Describe(object, drawOrders));
    for (const GameObject* child : object.children())
        Collect(*child, drawOrders, out);
}

// Each drawing object's last item in the frame's draw list: what lies over what.
std::unordered_map<uint64_t, int> DrawOrders() {
    DrawList list;
    DrawListBuilder::Build(list);
    std::unordered_map<uint64_t, int> orders;
    // Later items overwrite earlier ones, so an object drawn several times keeps its highest
    // index. Items from objects 7, 9, 7 give 7 the order 2 and 9 the order 1.
    for (size_t i = 0; i < list.items.size(); ++i)
        orders[list.items[i].objectId] = static_cast<int>(i);
    return orders;
}

Value Vec3Value(Vec3 v) {
    Value a = Value::MakeArray();
    a.PushBack(v.x);
    a.PushBack(v.y);
    a.PushBack(v.z);
    return a;
}

} // namespace

GameObject* SceneReader::FindObject(const std::string& rawPath) {
    std::string path = rawPath;
    // Slashes at either end are optional: "/Canvas/Panel/" searches for "Canvas/Panel". A path of
    // slashes alone becomes empty and finds nothing.
    while (!path.empty() && path.front() == '/')
        path.erase(path.begin());
    while (!path.empty() && path.back() == '/')
        path.pop_back();
    if (path.empty())
        return nullptr;
    for (Scene* scene : Engine::Current().scenes().loadedScenes()) {
        if (GameObject* o = scene->FindPath(path))
            return o;
    }
    return nullptr;
}

Component* SceneReader::FindComponent(const GameObject& object, const std::string& typeName) {
    Component* derived = nullptr;
    for (auto& c : object.components()) {
        if (c->isPendingDestroy())
            continue;
        const TypeInfo& type = c->GetType();
        // An exact type returns at once, even after a derived one was seen; otherwise the first
        // derived component is the answer.
        if (type.name == typeName)
            return c.get();
        if (derived == nullptr && type.IsA(typeName))
            derived = c.get();
    }
    return derived;
}

std::optional<Rect> SceneReader::ScreenRect(const GameObject& object) {
    auto r = EngineRect(object);
    if (!r)
        return std::nullopt;
    const float screenHeight = static_cast<float>(Screen::height());
    // The engine's top edge becomes the distance from the top of the screen. On a screen 800 high,
    // a rectangle with y 100 and height 50 has yMax 150, so its new y is 650.
    return Rect(r->x, screenHeight - r->yMax(), r->width, r->height);
}

std::optional<Vec2> SceneReader::TapPoint(const GameObject& object) {
    // Only objects without a RectTransform ask the pointer system for a point on their collider.
    // If it has none to offer, the centre of the rectangle is used as for UI.
    if (!Live<RectTransform>(object)) {
        if (auto* collider = Live<Collider>(object)) {
            if (auto p = Engine::Current().System<PointerSystem>().ScreenPointOf(*collider))
                return p;
        }
    }
    auto r = EngineRect(object);
    if (!r)
        return std::nullopt;
    return r->center();
}

std::optional<std::string> SceneReader::ShownText(const GameObject& object) {
    if (auto* text = Live<Text>(object))
        return text->text;
    if (auto* mesh = Live<TextMesh>(object))
        return mesh->text;
    return std::nullopt;
}

Value SceneReader::Describe(const GameObject& object, const std::unordered_map<uint64_t, int>& drawOrders) {
    Value o = Value::MakeObject();
    o.Set("path", object.path());
    o.Set("name", object.name());
    o.Set("active", object.activeInHierarchy());
    o.Set("activeSelf", object.activeSelf());
    o.Set("tag", object.tag());
    auto rect = ScreenRect(object);
    // A missing rectangle, text or draw order is stored as an empty Value, so each entry has the
    // same keys.
    o.Set("rect", rect ? RectValue(*rect) : Value());
    auto text = ShownText(object);
    o.Set("text", text ? Value(*text) : Value());
    const auto order = drawOrders.find(object.instanceId());
    o.Set("drawOrder", order != drawOrders.end() ? Value(order->second) : Value());
    Value components = Value::MakeArray();
    for (auto& c : object.components()) {
        if (c->isPendingDestroy())
            continue;
        const TypeInfo& type = c->GetType();
        Value entry = Value::MakeObject();
        entry.Set("type", type.name);
        entry.Set("enabled", c->enabled());
        Value fields = Value::MakeObject();
        for (const FieldInfo& field : type.fields) {
            // Fields without a write function cannot be read and are left out of the entry.
            if (field.write)
                fields.Set(field.name, Tidy(field.write(*c)));
        }
        entry.Set("fields", std::move(fields));
        components.PushBack(std::move(entry));
    }
    o.Set("components", std::move(components));
    return o;
}

Value SceneReader::Tidy(const Value& value) {
    switch (value.type()) {
    case Value::Type::Float: {
        const double d = value.asDouble();
        const auto f = static_cast<float>(d);
        // Only finite numbers that survive a trip through float unchanged are rewritten; a double
        // such as 0.1, which no float matches exactly, is returned as it is.
        if (!std::isfinite(d) || static_cast<double>(f) != d)
            return value;
        char buffer[32];
        // Prints the shortest text that reads back as the same float, then parses it as a double:
        // 0.10000000149011612 prints as "0.1" and becomes the double 0.1. If printing fails, the
        // value is returned unchanged.
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, f);
        if (ec != std::errc())
            return value;
        double shortest = d;
        std::from_chars(buffer, end, shortest);
        return Value(shortest);
    }
    case Value::Type::Array: {
        Value out = Value::MakeArray();
        for (const Value& item : value.items())
            out.PushBack(Tidy(item));
        return out;
    }
    case Value::Type::Object: {
        Value out = Value::MakeObject();
        for (const auto& [key, item] : value.members())
            out.Set(key, Tidy(item));
        return out;
    }
    default:
        return value;
    }
}

Value SceneReader::DumpAll() {
    Value out = Value::MakeArray();
    const auto drawOrders = DrawOrders();
    for (Scene* scene : Engine::Current().scenes().loadedScenes()) {
        for (const GameObject* root : scene->roots())
            Collect(*root, drawOrders, out);
    }
    return out;
}

// Sets out only on success and error only on failure. GameObject and Transform are answered from
// the object's own getters before the component search is reached.
bool SceneReader::ReadField(const GameObject& object, const std::string& typeName, const std::string& field,
                            Value& out, std::string& error) {
    if (typeName == "GameObject") {
        if (field == "active" || field == "activeInHierarchy")
            return (out = object.activeInHierarchy()), true;
        if (field == "activeSelf")
            return (out = object.activeSelf()), true;
        if (field == "name")
            return (out = object.name()), true;
        if (field == "tag")
            return (out = object.tag()), true;
        if (field == "path")
            return (out = object.path()), true;
        error = "GameObject has no field \"" + field + "\" (active, activeSelf, name, tag, path)";
        return false;
    }
    if (typeName == "Transform") {
        const Transform& t = object.transform();
        if (field == "position")
            return (out = Vec3Value(t.position())), true;
        if (field == "localPosition")
            return (out = Vec3Value(t.localPosition())), true;
        if (field == "localScale")
            return (out = Vec3Value(t.localScale())), true;
        if (field == "lossyScale")
            return (out = Vec3Value(t.lossyScale())), true;
        if (field == "eulerAngles")
            return (out = Vec3Value(t.eulerAngles())), true;
        if (field == "localEulerAngles")
            return (out = Vec3Value(t.localEulerAngles())), true;
        error = "Transform has no field \"" + field +
                "\" (position, localPosition, localScale, lossyScale, eulerAngles, localEulerAngles)";
        return false;
    }
    Component* c = FindComponent(object, typeName);
    if (c == nullptr) {
        error = "\"" + object.path() + "\" has no " + typeName;
        return false;
    }
    // Looks in the type of the component found, so asking by a base type's name can also reach
    // fields of the derived one.
    const FieldInfo* info = c->GetType().FindField(field);
    if (info == nullptr || !info->write) {
        error = typeName + " has no field \"" + field + "\"";
        return false;
    }
    out = info->write(*c);
    return true;
}

} // namespace wb
