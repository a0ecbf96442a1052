#pragma once

#include "engine/Arg.h"
#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/Value.h"

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace wb {

class AudioClip;
struct Prefab;
struct Sprite;

// ---------------------------------------------------------------------------------------------------
// Field codecs (engine/FieldCodec.h) of the common field types.

// What a scene or prefab build offers the field readers: reference resolution after the whole unit
// is built, and the asset lookups.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    // Resolves a path of object names; empty or "." is the root of the unit being built.
    virtual GameObject* ResolvePath(const std::string& path) = 0;
    // Runs once every object of the unit exists; returns false with an error to fail the load.
    virtual void Defer(std::function<bool(std::string& error)> resolve) = 0;
};

template <> struct FieldCodec<bool> {
    static bool Read(const Value& v, bool& out, LoadContext&, std::string& error) {
        if (!v.isBool())
            return (error = "expected true or false, got " + v.Describe()), false;
        out = v.asBool();
        return true;
    }
    static Value Write(const bool& b) { return Value(b); }
};

template <class N> struct FieldCodec<N, std::enable_if_t<std::is_integral_v<N> && !std::is_same_v<N, bool>>> {
    static bool Read(const Value& v, N& out, LoadContext&, std::string& error) {
        const double d = v.asDouble();
        if (!v.isNumber() || d != std::floor(d))
            return (error = "expected a whole number, got " + v.Describe()), false;
        if (!(d >= static_cast<double>(std::numeric_limits<N>::lowest()) &&
              d <= static_cast<double>(std::numeric_limits<N>::max()))) {
            return (error = "expected a whole number from " +
                            std::to_string(std::numeric_limits<N>::lowest()) + " to " +
                            std::to_string(std::numeric_limits<N>::max()) + ", got " + v.Describe()),
                   false;
        }
        out = static_cast<N>(v.asInt());
        return true;
    }
    static Value Write(const N& n) { return Value(static_cast<int64_t>(n)); }
};

template <class N> struct FieldCodec<N, std::enable_if_t<std::is_floating_point_v<N>>> {
    static bool Read(const Value& v, N& out, LoadContext&, std::string& error) {
        if (!v.isNumber())
            return (error = "expected a number, got " + v.Describe()), false;
        out = static_cast<N>(v.asDouble());
        return true;
    }
    static Value Write(const N& n) { return Value(static_cast<double>(n)); }
};

template <> struct FieldCodec<std::string> {
    static bool Read(const Value& v, std::string& out, LoadContext&, std::string& error) {
        if (!v.isString())
            return (error = "expected a text, got " + v.Describe()), false;
        out = v.asString();
        return true;
    }
    static Value Write(const std::string& s) { return Value(s); }
};

template <> struct FieldCodec<Vec2> {
    static bool Read(const Value& v, Vec2& out, LoadContext&, std::string& error) {
        return detail::ReadFloats(v, &out.x, 2, 2, error);
    }
    static Value Write(const Vec2& p) { return detail::WriteFloats(&p.x, 2); }
};

template <> struct FieldCodec<Vec3> {
    static bool Read(const Value& v, Vec3& out, LoadContext&, std::string& error) {
        out = Vec3();
        return detail::ReadFloats(v, &out.x, 2, 3, error);
    }
    static Value Write(const Vec3& p) { return detail::WriteFloats(&p.x, 3); }
};

template <> struct FieldCodec<Rect> {
    static bool Read(const Value& v, Rect& out, LoadContext&, std::string& error) {
        return detail::ReadFloats(v, &out.x, 4, 4, error);
    }
    static Value Write(const Rect& r) { return detail::WriteFloats(&r.x, 4); }
};

// Colours are "#rrggbb", "#rrggbbaa" or [r, g, b(, a)] with channels from 0 to 1.
template <> struct FieldCodec<Color> {
    static bool Read(const Value& v, Color& out, LoadContext&, std::string& error);
    static Value Write(const Color& c);
};

// Asset fields name their asset; an unknown name fails the scene load.
template <> struct FieldCodec<std::shared_ptr<Sprite>> {
    static bool Read(const Value& v, std::shared_ptr<Sprite>& out, LoadContext&, std::string& error);
    static Value Write(const std::shared_ptr<Sprite>& s);
};
template <> struct FieldCodec<std::shared_ptr<AudioClip>> {
    static bool Read(const Value& v, std::shared_ptr<AudioClip>& out, LoadContext&, std::string& error);
    static Value Write(const std::shared_ptr<AudioClip>& c);
};
template <> struct FieldCodec<std::shared_ptr<const Prefab>> {
    static bool Read(const Value& v, std::shared_ptr<const Prefab>& out, LoadContext&, std::string& error);
    static Value Write(const std::shared_ptr<const Prefab>& p);
};

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Value& v, E& out, LoadContext&, std::string& error) {
        if (v.isString()) {
            for (const auto& [value, name] : EnumNames<E>::Table()) {
                if (name == v.asString())
                    return (out = value), true;
            }
        } else if (v.isInt()) {
            for (const auto& [value, name] : EnumNames<E>::Table()) {
                if (static_cast<int64_t>(value) == v.asInt())
                    return (out = value), true;
            }
        }
        std::string names;
        for (const auto& entry : EnumNames<E>::Table()) {
            names += (names.empty() ? "" : ", ") + std::string(entry.second);
        }
        return (error = "expected one of " + names + ", got " + v.Describe()), false;
    }
    static Value Write(const E& e) {
        for (const auto& [value, name] : EnumNames<E>::Table()) {
            if (value == e)
                return Value(std::string(name));
        }
        return Value(static_cast<int64_t>(e));
    }
};

namespace detail {
Value PathValue(const GameObject* o);

// Reads an object path now and resolves it once the whole unit is built; `take` turns the object
// into the field's value (false with an error when it cannot).
template <class Take> bool ReadPath(const Value& v, LoadContext& ctx, std::string& error, Take take) {
    if (v.isNull())
        return take(nullptr, error);
    if (!v.isString())
        return (error = "expected an object path, got " + v.Describe()), false;
    std::string path = v.asString();
    ctx.Defer([&ctx, path, take](std::string& err) {
        GameObject* o = ctx.ResolvePath(path);
        if (o == nullptr)
            return (err = "refers to a missing object \"" + path + "\""), false;
        return take(o, err);
    });
    return true;
}
} // namespace detail

// References name an object by its path; a component reference takes that object's component of
// the field's type. Null leaves the reference empty.
template <> struct FieldCodec<Ref<GameObject>> {
    static bool Read(const Value& v, Ref<GameObject>& out, LoadContext& ctx, std::string& error) {
        return detail::ReadPath(v, ctx, error, [&out](GameObject* o, std::string&) {
            out = o;
            return true;
        });
    }
    static Value Write(const Ref<GameObject>& r) { return detail::PathValue(r.get()); }
};

template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const Value& v, Ref<T>& out, LoadContext& ctx, std::string& error) {
        return detail::ReadPath(v, ctx, error, [&out](GameObject* o, std::string& err) {
            if (o == nullptr)
                return (out = nullptr), true;
            T* c = o->GetComponent<T>();
            if (c == nullptr)
                return (err = "object \"" + o->path() + "\" has no " + std::string(T::TypeName)), false;
            out = c;
            return true;
        });
    }
    static Value Write(const Ref<T>& r) { return detail::PathValue(r ? r->gameObject() : nullptr); }
};

template <class F> struct FieldCodec<std::vector<F>> {
    static bool Read(const Value& v, std::vector<F>& out, LoadContext& ctx, std::string& error) {
        if (!v.isArray())
            return (error = "expected a list, got " + v.Describe()), false;
        // Sized before reading: deferred references point into the elements.
        out.clear();
        out.resize(v.items().size());
        for (size_t i = 0; i < out.size(); ++i) {
            if (!FieldCodec<F>::Read(v.items()[i], out[i], ctx, error)) {
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
    static Value Write(const std::vector<F>& list) {
        Value a = Value::MakeArray();
        for (const F& item : list)
            a.PushBack(FieldCodec<F>::Write(item));
        return a;
    }
};

template <class F> struct FieldCodec<std::map<std::string, F>> {
    static bool Read(const Value& v, std::map<std::string, F>& out, LoadContext& ctx, std::string& error) {
        if (!v.isObject())
            return (error = "expected an object, got " + v.Describe()), false;
        out.clear();
        for (const auto& [key, item] : v.members()) {
            if (!FieldCodec<F>::Read(item, out[key], ctx, error))
                return (error = key + ": " + error), false;
        }
        return true;
    }
    static Value Write(const std::map<std::string, F>& m) {
        Value o = Value::MakeObject();
        for (const auto& [key, item] : m)
            o.Set(key, FieldCodec<F>::Write(item));
        return o;
    }
};

template <class F> struct FieldCodec<std::map<int, F>> {
    static bool Read(const Value&, std::map<int, F>&, LoadContext&, std::string& error) {
        return (error = "is run-time state and cannot be set"), false;
    }
    static Value Write(const std::map<int, F>& m) {
        Value o = Value::MakeObject();
        for (const auto& [key, item] : m)
            o.Set(std::to_string(key), FieldCodec<F>::Write(item));
        return o;
    }
};

// ---------------------------------------------------------------------------------------------------
// Type descriptions.

struct FieldInfo {
    std::string name;
    bool readOnly = false; // shown in dumps, not settable from scene data
    std::function<bool(Component&, const Value&, LoadContext&, std::string&)> read;
    std::function<Value(const Component&)> write;
};

struct OperationInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool isRoutine = false;
    // Runs the operation; a routine operation is started on the component.
    std::function<void(Component&, const Arg&)> call;
};

// Everything the engine knows about one component class: its name, base, fields and operations, how
// to make one, and which per-frame steps it uses.
class TypeInfo {
public:
    std::string name;
    std::string baseName;
    std::vector<FieldInfo> fields;         // base class fields first
    std::vector<OperationInfo> operations; // base class operations first; a subclass may replace one
    std::function<std::unique_ptr<Component>()> create; // empty for abstract classes
    bool usesUpdate = false, usesLateUpdate = false, usesFixedUpdate = false;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
    bool IsA(std::string_view typeName) const;

private:
    friend class TypeRegistry;
    std::vector<std::string> lineage_; // this class and its bases, for IsA
    template <class T> friend TypeInfo BuildTypeInfo();
};

namespace detail {
template <class Fn> struct OperationTraits;
template <class T, class R> struct OperationTraits<R (T::*)()> {
    using Param = void;
    using Result = R;
};
template <class T, class R, class P> struct OperationTraits<R (T::*)(P)> {
    using Param = std::remove_cvref_t<P>;
    using Result = R;
};
template <class T, class R> struct OperationTraits<R (T::*)() const> : OperationTraits<R (T::*)()> {};
template <class T, class R, class P>
struct OperationTraits<R (T::*)(P) const> : OperationTraits<R (T::*)(P)> {};

template <class P> constexpr ArgKind KindOf() {
    if constexpr (std::is_same_v<P, void>)
        return ArgKind::None;
    else if constexpr (std::is_same_v<P, float> || std::is_same_v<P, double>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<P, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<P>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<P, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<P, GameObject*>)
        return ArgKind::Object;
    else
        static_assert(sizeof(P) == 0,
                      "an operation takes no argument or one float, int, bool, string or GameObject*");
}

template <class P> P ArgAs(const Arg& a) {
    if constexpr (std::is_same_v<P, float> || std::is_same_v<P, double>)
        return static_cast<P>(std::get<float>(a));
    else if constexpr (std::is_same_v<P, bool>)
        return std::get<bool>(a);
    else if constexpr (std::is_integral_v<P>)
        return static_cast<P>(std::get<int>(a));
    else if constexpr (std::is_same_v<P, std::string>)
        return std::get<std::string>(a);
    else
        return std::get<GameObject*>(a);
}

void StartRoutineOn(Component& owner, Routine routine, const std::string& name);
} // namespace detail

// The builder a class's Describe fills in. One description per class serves scene loading, messages,
// delayed calls by name, tween completions and the automation dump.
template <class T> class ClassInfo {
public:
    using Class = T;

    explicit ClassInfo(TypeInfo& info)
        : info_(info) {}

    // A field read from scene data and shown in dumps.
    template <class F> ClassInfo& Field(const std::string& name, F T::*member) {
        return AddField(name, member, false);
    }
    // Run-time state: shown in dumps and readable by automation, never set by a scene.
    template <class F> ClassInfo& State(const std::string& name, F T::*member) {
        return AddField(name, member, true);
    }

    // A named operation: a member function taking nothing or one float, int, bool, string or
    // GameObject*. One that returns a Routine starts as a routine when called by name. Calls go
    // through the member pointer, so overrides in subclasses are the ones that run.
    template <class Fn> ClassInfo& Operation(const std::string& name, Fn fn) {
        using Traits = detail::OperationTraits<Fn>;
        using P = typename Traits::Param;
        OperationInfo op;
        op.name = name;
        op.arg = detail::KindOf<P>();
        op.isRoutine = std::is_same_v<typename Traits::Result, Routine>;
        op.call = [fn, name](Component& c, const Arg& arg) {
            T& self = static_cast<T&>(c);
            if constexpr (std::is_same_v<typename Traits::Result, Routine>) {
                if constexpr (std::is_same_v<P, void>)
                    detail::StartRoutineOn(c, (self.*fn)(), name);
                else
                    detail::StartRoutineOn(c, (self.*fn)(detail::ArgAs<P>(arg)), name);
            } else {
                if constexpr (std::is_same_v<P, void>)
                    (self.*fn)();
                else
                    (self.*fn)(detail::ArgAs<P>(arg));
            }
        };
        for (auto& existing : info_.operations) {
            if (existing.name == name)
                return (existing = std::move(op)), *this;
        }
        info_.operations.push_back(std::move(op));
        return *this;
    }

private:
    template <class F> ClassInfo& AddField(const std::string& name, F T::*member, bool readOnly) {
        FieldInfo f;
        f.name = name;
        f.readOnly = readOnly;
        f.read = [member](Component& c, const Value& v, LoadContext& ctx, std::string& error) {
            return FieldCodec<F>::Read(v, static_cast<T&>(c).*member, ctx, error);
        };
        f.write = [member](const Component& c) {
            return FieldCodec<F>::Write(static_cast<const T&>(c).*member);
        };
        for (auto& existing : info_.fields) {
            if (existing.name == name)
                return (existing = std::move(f)), *this;
        }
        info_.fields.push_back(std::move(f));
        return *this;
    }

    TypeInfo& info_;
};

// A field, run-time state or operation named after its member, so the name is written once. Call
// Field, State or Operation directly only where the scene-file name differs from the member's on
// purpose.
#define WB_FIELD(info, member) (info).Field(#member, &std::remove_reference_t<decltype(info)>::Class::member)
#define WB_STATE(info, member) (info).State(#member, &std::remove_reference_t<decltype(info)>::Class::member)
#define WB_OPERATION(info, member)                                                                           \
    (info).Operation(#member, &std::remove_reference_t<decltype(info)>::Class::member)

template <class T> TypeInfo BuildTypeInfo() {
    TypeInfo info;
    if constexpr (!std::is_void_v<typename T::Base>) {
        static_assert(std::is_base_of_v<typename T::Base, T>,
                      "WB_COMPONENT names a base the class does not have");
        info = TypeOf<typename T::Base>();
        info.baseName = info.name;
    }
    info.name = T::TypeName;
    info.lineage_.insert(info.lineage_.begin(), info.name);
    if constexpr (requires(ClassInfo<T> & c) { T::Describe(c); }) {
        ClassInfo<T> builder(info);
        T::Describe(builder);
    }
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    } else {
        info.create = nullptr;
    }
    info.usesUpdate = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    info.usesLateUpdate = !std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
    info.usesFixedUpdate = !std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>;
    return info;
}

template <class T> const TypeInfo& TypeOf() {
    static const TypeInfo info = BuildTypeInfo<T>();
    return info;
}

template <> const TypeInfo& TypeOf<Component>();

// Component classes by their scene-file names.
class TypeRegistry {
public:
    template <class T> void Register() { Add(TypeOf<T>()); }
    void Add(const TypeInfo& info);
    const TypeInfo* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // The registry every scene load uses, filled by the engine and the game at start-up.
    static TypeRegistry& Global();

private:
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

} // namespace wb
