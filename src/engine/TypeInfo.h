#pragma once

#include "engine/Arg.h"
#include "engine/FieldCodec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace wb {

class Component;
class GameObject;
class LoadContext;
class Routine;
class Value;

// What the engine knows about each component class, built from the class's one description
// (`static void Describe(ClassInfo<Class>&)`, written in the class's source, which includes
// engine/ClassInfo.h for the field codecs). Component.h includes this header, so every component
// class can name its type wherever it is used.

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
    // True for this class and its bases; compares descriptions, not names.
    bool Is(const TypeInfo& kind) const;

private:
    friend class TypeRegistry;
    std::vector<std::string> lineage_;   // this class and its bases, for IsA
    std::vector<const TypeInfo*> bases_; // the bases' descriptions, nearest first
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
        static_assert(
            requires { &FieldCodec<F>::Read; },
            "no codec for this field type: the source with the description includes "
            "engine/ClassInfo.h, and the header of a type with a codec of its own");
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

template <class T> const TypeInfo& TypeOf();

template <class T> TypeInfo BuildTypeInfo() {
    TypeInfo info;
    if constexpr (!std::is_void_v<typename T::Base>) {
        static_assert(std::is_base_of_v<typename T::Base, T>,
                      "WB_COMPONENT names a base the class does not have");
        info = TypeOf<typename T::Base>();
        info.baseName = info.name;
        info.bases_.insert(info.bases_.begin(), &TypeOf<typename T::Base>());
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

} // namespace wb
