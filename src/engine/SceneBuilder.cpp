/*
 * Turns parsed scene or prefab data into live objects, all or nothing. BuildScene and BuildPrefab
 * walk the data through BuildObject, BuildInstance, Apply and ApplyComponent, which make objects
 * and components at once but queue references in deferred_. Resolve then settles the layers and
 * runs that queue. A problem on the way throws a BuildFailure, which the two entry points turn
 * into error_ before they discard what was made. After a successful build the caller must call
 * Activate: a builder destroyed before that discards its objects.
 */
#include "engine/SceneBuilder.h"

#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/LayerMask.h"
#include "engine/Log.h"
#include "engine/Prefab.h"
#include "engine/Resources.h"
#include "engine/Scene.h"

namespace wb {

namespace {
// Counts nested instances: depths 0 to 15 build, and an instance reached at depth 16 fails the
// build.
constexpr int MAX_PREFAB_DEPTH = 16; // a prefab that contains itself must not recurse forever

[[noreturn]] void Fail(const std::string& path, const std::string& message);

// Carries a problem up from any depth of the recursion. Its path is relative to the document being
// read, so BuildInstance catches it and throws it again with the prefab's file in front.
struct BuildFailure {
    std::string path;
    std::string message;
};

void Fail(const std::string& path, const std::string& message) {
    throw BuildFailure{path, message};
}

float AsFloat(const Value& v, const std::string& path) {
    if (!v.isNumber())
        Fail(path, "expected a number, got " + v.Describe());
    return v.asFloat();
}

// A single number fills x and y, and z too only when the fill's z is 1, which is how scale differs
// from position: 2 gives (2, 2, 2) as a scale but (2, 2, 0) as a position. A list of two keeps the
// fill's z, so a scale of [2, 3] becomes (2, 3, 1).
Vec3 AsVec3(const Value& v, const std::string& path, Vec3 fill) {
    if (v.isNumber())
        return {v.asFloat(), v.asFloat(), fill.z == 1 ? v.asFloat() : fill.z};
    if (!v.isArray() || v.items().size() < 2 || v.items().size() > 3) {
        Fail(path, "expected a list of 2 or 3 numbers, got " + v.Describe());
    }
    Vec3 out = fill;
    out.x = AsFloat(v.items()[0], path + "/0");
    out.y = AsFloat(v.items()[1], path + "/1");
    if (v.items().size() == 3)
        out.z = AsFloat(v.items()[2], path + "/2");
    return out;
}
} // namespace

// References inside a scene resolve from the scene's roots; inside a prefab instance, from the
// instance's root ("." is the root itself).
struct SceneBuilder::Unit : LoadContext {
    SceneBuilder* builder = nullptr;
    GameObject* root = nullptr; // null: the scene
    std::string currentPath;

    GameObject* ResolvePath(const std::string& path) override {
        if (root == nullptr)
            return builder->scene_.FindPath(path);
        if (path.empty() || path == ".")
            return root;
        if (Transform* t = root->transform().Find(path))
            return t->gameObject();
        // A path not found under the instance's root is tried from the scene, so a prefab's
        // content can refer to objects outside it. ApplyOverrides has to check for itself that
        // what it got lies inside the instance.
        return builder->scene_.FindPath(path);
    }
    // Called while a field is being read. It tags the reference with the component and field that
    // ApplyComponent has set as current, so a later reading of the same field can find and drop
    // it.
    void Defer(std::function<bool(std::string&)> resolve) override {
        builder->deferred_.push_back(
            {currentPath, builder->currentComponent_, builder->currentField_, std::move(resolve)});
    }
};

// The scene is held by reference and must outlive the builder, whose destructor may still have to
// destroy objects in it.
SceneBuilder::SceneBuilder(Scene& target, std::string file)
    : scene_(target)
    , file_(std::move(file)) {}

SceneBuilder::~SceneBuilder() {
    if (!finished_)
        Discard();
}

GameObject* SceneBuilder::NewObject(const std::string& name, GameObject* parent) {
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, &scene_));
    GameObject* o = owned.get();
    scene_.Adopt(std::move(owned));
    if (parent != nullptr) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        scene_.AddRoot(o);
    }
    // A top is an object whose parent this builder did not make, which includes an instance placed
    // under an object already in the scene. Discard destroys just these, so a nested object must
    // not be listed or it would be destroyed twice.
    if (parent == nullptr || builtSet_.count(parent) == 0)
        roots_.push_back(o);
    built_.push_back(o);
    builtSet_.insert(o);
    return o;
}

bool SceneBuilder::BuildScene(const Value& document) {
    try {
        if (!document.isObject())
            Fail("", "expected an object with \"objects\", got " + document.Describe());
        // Unknown keys are refused before anything is built, so a misspelt key shows up as an
        // error instead of being ignored.
        for (const auto& [key, value] : document.members()) {
            if (key != "name" && key != "objects")
                Fail("/" + key, "unknown key");
        }
        const Value* objects = document.Find("objects");
        if (objects == nullptr)
            Fail("", "has no \"objects\"");
        if (!objects->isArray())
            Fail("/objects", "expected a list, got " + objects->Describe());
        units_.emplace_back();
        Unit& unit = units_.back();
        unit.builder = this;
        for (size_t i = 0; i < objects->items().size(); ++i) {
            BuildObject(objects->items()[i], nullptr, &unit, "/objects/" + std::to_string(i), 0);
        }
        return Resolve();
    } catch (const BuildFailure& f) {
        // Reads as file, JSON path, message; an empty path, meaning the document itself, is shown
        // as "/".
        error_ = file_ + ": " + (f.path.empty() ? "/" : f.path) + ": " + f.message;
        Discard();
        return false;
    }
}

// Leaves the instance built but asleep; the caller wakes it with Activate. With no instance
// description and no outer unit, only the prefab's own data applies, at depth 0.
GameObject* SceneBuilder::BuildPrefab(const Prefab& prefab, GameObject* parent) {
    try {
        GameObject* root = BuildInstance(prefab, nullptr, parent, nullptr, "", 0);
        if (!Resolve())
            return nullptr;
        return root;
    } catch (const BuildFailure& f) {
        error_ = file_ + ": " + (f.path.empty() ? "/" : f.path) + ": " + f.message;
        Discard();
        return nullptr;
    }
}

// The prefab's own content is built as a unit of its own, then the instance's keys (when it is
// placed by a scene or another prefab) apply on top.
GameObject* SceneBuilder::BuildInstance(const Prefab& prefab, const Value* instance, GameObject* parent,
                                        Unit* unit, const std::string& path, int depth) {
    if (depth >= MAX_PREFAB_DEPTH)
        Fail(path + "/prefab", "prefabs nest too deep (does one contain itself?)");
    if (!prefab.data.isObject())
        Fail(path + "/prefab", prefab.file + " does not hold an object");
    if (prefab.data.Find("prefab") != nullptr)
        Fail(path + "/prefab", prefab.file + " is itself an instance");
    // Nested instances append to units_ while outer calls still hold references to their own
    // units. A deque keeps those references valid when it grows at the end; a vector would not.
    units_.emplace_back();
    Unit& inner = units_.back();
    inner.builder = this;
    const Value* ownName = prefab.data.Find("name");
    GameObject* root = NewObject(ownName != nullptr ? ownName->asString() : prefab.path, parent);
    inner.root = root;
    try {
        // Paths start afresh at "" because they now point into the prefab's file. The depth rises
        // by one here, so that a prefab placed among this one's children counts as one level
        // deeper.
        Apply(*root, prefab.data, inner, "", true, depth + 1);
    } catch (const BuildFailure& f) {
        // Joins both places in one message: a bad field of a prefab placed by the third object of
        // a scene reads "/objects/2/prefab: <prefab file>: /components/0/<field>: ...". Each
        // further level of nesting adds its own prefix.
        Fail(path + "/prefab", prefab.file + ": " + (f.path.empty() ? "/" : f.path) + ": " + f.message);
    }
    if (instance != nullptr) {
        // The instance's own keys were written in the outer document, so their references resolve
        // in the outer unit. The overrides speak of the prefab's inside and use the inner unit,
        // both to find their targets and for references in their fields. Overrides come last and
        // win over the instance's keys where both set the same thing.
        Apply(*root, *instance, unit != nullptr ? *unit : inner, path, true, depth, true);
        if (const Value* overrides = instance->Find("overrides"))
            ApplyOverrides(*root, *overrides, inner, path + "/overrides", depth);
    }
    return root;
}

// Makes one entry of an "objects" or "children" list, with everything below it. An entry with a
// "prefab" key goes to BuildInstance; a plain one is created first and then filled by Apply, which
// calls back here for its children. The unit must not be null, as the plain case dereferences it.
GameObject* SceneBuilder::BuildObject(const Value& desc, GameObject* parent, Unit* unit,
                                      const std::string& path, int depth) {
    if (!desc.isObject())
        Fail(path, "expected an object, got " + desc.Describe());
    if (const Value* prefabName = desc.Find("prefab")) {
        if (!prefabName->isString())
            Fail(path + "/prefab", "expected a prefab path, got " + prefabName->Describe());
        const auto prefab = Resources::LoadPrefab(prefabName->asString());
        if (!prefab)
            Fail(path + "/prefab", "names a missing prefab \"" + prefabName->asString() + "\"");
        return BuildInstance(*prefab, &desc, parent, unit, path, depth);
    }
    const Value* nameValue = desc.Find("name");
    if (nameValue != nullptr && !nameValue->isString())
        Fail(path + "/name", "expected a text, got " + nameValue->Describe());
    GameObject* object = NewObject(nameValue != nullptr ? nameValue->asString() : "GameObject", parent);
    Apply(*object, desc, *unit, path, false, depth);
    return object;
}

void SceneBuilder::Apply(GameObject& object, const Value& desc, Unit& unit, const std::string& path,
                         bool isPrefabRoot, int depth, bool merge) {
    // Starts empty for each description, so an override counts from the first component again even
    // if the instance's own keys have already set some.
    std::map<std::string, int> seenOfType; // for merging: the n-th entry of a type sets the n-th component
    for (const auto& [key, value] : desc.members()) {
        const std::string at = path + "/" + key;
        if (key == "name") {
            if (!value.isString())
                Fail(at, "expected a text, got " + value.Describe());
            object.SetName(value.asString());
        } else if (key == "tag") {
            if (!value.isString())
                Fail(at, "expected a text, got " + value.Describe());
            object.SetTag(value.asString());
        } else if (key == "layer") {
            // A value that is neither text nor an integer becomes -1, so it fails in the same
            // range check as a bad number.
            const int layer = value.isString() ? LayerMask::NameToLayer(value.asString())
                              : value.isInt()  ? static_cast<int>(value.asInt())
                                               : -1;
            if (layer < 0 || layer >= LayerMask::COUNT)
                Fail(at, "expected a layer name or a number from 0 to 31, got " + value.Describe());
            object.layer_ = layer;
            // Marks the layer as chosen, so InheritLayers will not replace it with the parent's.
            // The mark stays whether the prefab or the instance over it named the layer.
            ownLayer_.insert(&object);
        } else if (key == "active") {
            if (!value.isBool())
                Fail(at, "expected true or false, got " + value.Describe());
            object.activeSelf_ = value.asBool();
            // An object is active in the hierarchy only if it and its parent both are. Children
            // already built are brought into line by PropagateActive at the end.
            object.activeInHierarchy_ =
                object.activeSelf_ && (object.parent_ == nullptr || object.parent_->activeInHierarchy_);
        } else if (key == "position") {
            object.transform().SetLocalPosition(AsVec3(value, at, Vec3(0, 0, 0)));
        } else if (key == "rotation") {
            // A lone number is a turn about z: 90 means (0, 0, 90), not 90 on every axis as AsVec3
            // would spread it.
            object.transform().SetLocalEulerAngles(value.isNumber() ? Vec3(0, 0, value.asFloat())
                                                                    : AsVec3(value, at, Vec3()));
        } else if (key == "scale") {
            object.transform().SetLocalScale(AsVec3(value, at, Vec3(1, 1, 1)));
        } else if (key == "components") {
            if (!value.isArray())
                Fail(at, "expected a list, got " + value.Describe());
            for (size_t i = 0; i < value.items().size(); ++i)
                ApplyComponent(object, value.items()[i], unit, at + "/" + std::to_string(i),
                               merge ? &seenOfType : nullptr);
        } else if (key == "children") {
            if (!value.isArray())
                Fail(at, "expected a list, got " + value.Describe());
            for (size_t i = 0; i < value.items().size(); ++i) {
                // Children are added even when merging; they are not matched by name with those
                // the prefab already has. Changing an existing child is what "overrides" is for.
                BuildObject(value.items()[i], &object, &unit, at + "/" + std::to_string(i), depth);
            }
        } else if ((key == "prefab" || key == "overrides") && isPrefabRoot) {
            // handled by the caller
        } else {
            Fail(at, "unknown key");
        }
    }
    // The whole subtree takes the active state that was just read: a prefab's content is built
    // before the instance's own "active" applies to its root.
    PropagateActive(object);
}

// Goes top down, since each child's state is worked out from its parent's new one. A child whose
// own flag is off stays inactive, and so does all that is below it.
void SceneBuilder::PropagateActive(GameObject& object) {
    for (GameObject* child : object.children_) {
        child->activeInHierarchy_ = child->activeSelf_ && object.activeInHierarchy_;
        PropagateActive(*child);
    }
}

void SceneBuilder::ApplyComponent(GameObject& object, const Value& desc, Unit& unit, const std::string& path,
                                  std::map<std::string, int>* seenOfType) {
    if (!desc.isObject())
        Fail(path, "expected an object, got " + desc.Describe());
    const Value* typeValue = desc.Find("type");
    if (typeValue == nullptr || !typeValue->isString())
        Fail(path + "/type", "a component needs a \"type\"");
    const std::string& typeName = typeValue->asString();
    const TypeInfo* type = TypeRegistry::Global().Find(typeName);
    if (type == nullptr)
        Fail(path + "/type", "unknown component \"" + typeName + "\"");
    // A prefab instance (or an override) that names a component the prefab's object already has
    // sets that component's fields: the n-th entry of a type the n-th component of that type.
    Component* component = nullptr;
    if (seenOfType != nullptr) {
        // Counts down over the components of this type. If the object has two and the description
        // lists three, the entries get wanted = 0, 1 and 2: the first two find the existing
        // components, the third finds none and is attached as new. The type must match exactly by
        // name.
        int wanted = (*seenOfType)[typeName]++;
        for (auto& existing : object.components_) {
            if (existing->GetType().name == typeName && wanted-- == 0) {
                component = existing.get();
                break;
            }
        }
    }
    if (component == nullptr) {
        // Checked only when a new component is needed; a type without a create function cannot be
        // made from data.
        if (!type->create)
            Fail(path + "/type", "\"" + typeName + "\" cannot be placed in a scene (it is abstract)");
        // Attached without being woken: the lifecycle calls wait for Activate, when the fields and
        // references of everything are set.
        component = object.Attach(type->create(), false);
    }
    for (const auto& [key, value] : desc.members()) {
        const std::string at = path + "/" + key;
        if (key == "type")
            continue;
        if (key == "enabled") {
            if (!value.isBool())
                Fail(at, "expected true or false, got " + value.Describe());
            component->enabled_ = value.asBool();
            continue;
        }
        const FieldInfo* field = type->FindField(key);
        if (field == nullptr)
            Fail(at, "unknown field \"" + key + "\" of " + typeName);
        if (field->readOnly)
            Fail(at, "\"" + key + "\" of " + typeName + " is run-time state and cannot be set");
        // A field read again (an instance over its prefab) drops the references the first reading
        // left to resolve: they point into storage the new value replaces.
        const std::string& fieldName = key; // a lambda may not capture a structured binding in clang 14
        std::erase_if(deferred_,
                      [&](const Deferred& d) { return d.component == component && d.field == fieldName; });
        std::string error;
        // The reader may call Defer on the unit, which takes its path, component and field from
        // these three, so they must be set before the read. They are cleared afterwards so that
        // nothing later is tagged with this field.
        unit.currentPath = at;
        currentComponent_ = component;
        currentField_ = key;
        if (!field->read(*component, value, unit, error))
            Fail(at, error);
        currentComponent_ = nullptr;
        currentField_.clear();
    }
}

// Each key is a path from the instance's root and each value a description merged onto the object
// found there. As isPrefabRoot is false, a "prefab" or "overrides" key inside an override is
// refused as unknown.
void SceneBuilder::ApplyOverrides(GameObject& root, const Value& overrides, Unit& unit,
                                  const std::string& path, int depth) {
    if (!overrides.isObject())
        Fail(path, "expected an object of paths, got " + overrides.Describe());
    for (const auto& [target, desc] : overrides.members()) {
        const std::string at = path + "/" + target;
        GameObject* object = unit.ResolvePath(target);
        // ResolvePath can fall back to the whole scene, so a target outside this instance must be
        // ruled out here, or an override could change an unrelated object.
        if (object == nullptr || !object->transform().IsChildOf(&root.transform())) {
            Fail(at, "the prefab has no object \"" + target + "\"");
        }
        if (!desc.isObject())
            Fail(at, "expected an object, got " + desc.Describe());
        Apply(*object, desc, unit, at, false, depth, true);
    }
}

// Runs once the whole tree exists, so a reference may name an object that comes later in the data.
// The first that cannot be resolved throws, and the caller's catch discards the build.
bool SceneBuilder::Resolve() {
    InheritLayers();
    for (Deferred& d : deferred_) {
        std::string error;
        if (!d.resolve(error))
            Fail(d.path, error);
    }
    deferred_.clear();
    return true;
}

void SceneBuilder::InheritLayers() {
    // Build order puts every parent before its children, so a parent's layer is final when read.
    for (GameObject* o : built_) {
        // With a root on layer 8, a child that names none and a grandchild that names 3, the
        // result is 8, 8 and 3. A top placed under an existing object takes that object's layer,
        // and one without a parent takes 0.
        if (ownLayer_.count(o) == 0)
            o->layer_ = o->parent_ != nullptr ? o->parent_->layer_ : 0;
    }
}

void SceneBuilder::Activate() {
    // Set before the first wake-up: from here on the objects belong to the scene and the
    // destructor must leave them alone.
    finished_ = true;
    Engine& engine = Engine::Current();
    // Waking a component runs game code that may destroy objects still waiting their turn. The
    // references then read as null and are skipped, where plain pointers would dangle.
    const std::vector<Ref<GameObject>> built(built_.begin(), built_.end());
    for (const Ref<GameObject>& ref : built) {
        GameObject* o = ref.get();
        if (o == nullptr)
            continue;
        // Goes by index and reads the size each time, because a component being woken may add
        // others to its object and move the list's storage.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (!c.isPendingDestroy())
                engine.AwakeAndEnable(c);
        }
    }
}

void SceneBuilder::Discard() {
    // Keeps the destructor from discarding again. error_ is left as it is, so the caller can still
    // read why the build failed.
    finished_ = true;
    Engine& engine = Engine::Current();
    // Nothing built was woken, so this calls no component; each top takes its subtree along.
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it)
        engine.DestroyImmediate(**it);
    roots_.clear();
    built_.clear();
    builtSet_.clear();
    deferred_.clear();
}

} // namespace wb
