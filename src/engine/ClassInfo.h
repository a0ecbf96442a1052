/*
 * Turns fields into Values and back. For each supported type a FieldCodec supplies Read, which
 * fills the field or returns false with an error, and Write, which gives its Value. Container
 * codecs call their element's codec and put the item or key before its error. A reference may name
 * an object not built yet, so its Read queues a resolver through LoadContext::Defer, and the field
 * must stay at its address until that has run. TypeRegistry maps class names to their TypeInfo.
 */
#pragma once

#include "engine/Arg.h"
#include "engine/Component.h"
#include "engine/FieldCodec.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "engine/TypeInfo.h"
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

// Declarations are enough here, as the codecs for these assets are only declared below and handle
// them through shared_ptr.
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
        // Strict on purpose of type: a number or the text "true" is refused, not converted.
        if (!v.isBool())
            return (error = "expected true or false, got " + v.Describe()), false;
        out = v.asBool();
        return true;
    }
    static Value Write(const bool& b) { return Value(b); }
};

// bool counts as an integral type in C++, so it is ruled out here and left to its own codec above.
template <class N> struct FieldCodec<N, std::enable_if_t<std::is_integral_v<N> && !std::is_same_v<N, bool>>> {
    static bool Read(const Value& v, N& out, LoadContext&, std::string& error) {
        const double d = v.asDouble();
        // NaN is refused here because it differs from itself; infinity equals its own floor and is
        // caught by the range check below.
        if (!v.isNumber() || d != std::floor(d))
            return (error = "expected a whole number, got " + v.Describe()), false;
        // Checked before the cast so that a value too large is an error and does not wrap: for an
        // 8-bit unsigned field, 300 is refused instead of becoming 44.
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
        // A float field keeps the nearest float, so a number written back can differ slightly from
        // the one read.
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
        // Fills the members through a pointer to the first, so x and y must stay adjacent floats
        // in this order.
        return detail::ReadFloats(v, &out.x, 2, 2, error);
    }
    static Value Write(const Vec2& p) { return detail::WriteFloats(&p.x, 2); }
};

template <> struct FieldCodec<Vec3> {
    static bool Read(const Value& v, Vec3& out, LoadContext&, std::string& error) {
        // Two numbers are allowed and leave z untouched, so the reset keeps a z from before the
        // read out of the result.
        out = Vec3();
        return detail::ReadFloats(v, &out.x, 2, 3, error);
    }
    static Value Write(const Vec3& p) { return detail::WriteFloats(&p.x, 3); }
};

template <> struct FieldCodec<Rect> {
    static bool Read(const Value& v, Rect& out, LoadContext&, std::string& error) {
        // Exactly four numbers, in the member order x, y, width, height; there are no defaults for
        // a shorter list.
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

// Works for an enum whose EnumNames gives a Table of value and name pairs. An enumerator left out
// of the table cannot be read by name or by number.
template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const Value& v, E& out, LoadContext&, std::string& error) {
        if (v.isString()) {
            for (const auto& [value, name] : EnumNames<E>::Table()) {
                if (name == v.asString())
                    return (out = value), true;
            }
        } else if (v.isInt()) {
            for (const auto& [value, name] : EnumNames<E>::Table()) {
                // The number must match a table entry, so an arbitrary integer never becomes an
                // enum value.
                if (static_cast<int64_t>(value) == v.asInt())
                    return (out = value), true;
            }
        }
        std::string names;
        for (const auto& entry : EnumNames<E>::Table()) {
            // Builds the list for the error, with a comma only from the second name on, as in "A,
            // B, C".
            names += (names.empty() ? "" : ", ") + std::string(entry.second);
        }
        return (error = "expected one of " + names + ", got " + v.Describe()), false;
    }
    static Value Write(const E& e) {
        for (const auto& [value, name] : EnumNames<E>::Table()) {
            if (value == e)
                return Value(std::string(name));
        }
        // A value without a name is written as its number, which Read will refuse because the
        // table lacks it.
        return Value(static_cast<int64_t>(e));
    }
};

namespace detail {
Value PathValue(const GameObject* o);

// Reads an object path now and resolves it once the whole unit is built; `take` turns the object
// into the field's value (false with an error when it cannot).
template <class Take> bool ReadPath(const Value& v, LoadContext& ctx, std::string& error, Take take) {
    // Null needs no lookup, so take runs at once and nothing is deferred.
    if (v.isNull())
        return take(nullptr, error);
    if (!v.isString())
        return (error = "expected an object path, got " + v.Describe()), false;
    const std::string& path = v.asString();
    // The path and take are copied because v and this call are gone when the resolver runs. The
    // context is held by reference, as is the field inside take, so both must live until then.
    ctx.Defer([&ctx, path, take](std::string& err) {
        GameObject* o = ctx.ResolvePath(path);
        if (o == nullptr)
            return (err = "refers to a missing object \"" + path + "\""), false;
        return take(o, err);
    });
    // True means only that the path was accepted for later; a missing object fails the load when
    // the resolver runs.
    return true;
}
} // namespace detail

// References name an object by its path; a component reference takes that object's component of
// the field's type. Null leaves the reference empty.
template <> struct FieldCodec<Ref<GameObject>> {
    static bool Read(const Value& v, Ref<GameObject>& out, LoadContext& ctx, std::string& error) {
        return detail::ReadPath(v, ctx, error, [&out](GameObject* o, std::string&) {
            // Also reached with null, which clears the reference.
            out = o;
            return true;
        });
    }
    static Value Write(const Ref<GameObject>& r) { return detail::PathValue(r.get()); }
};

// Limited to types derived from Component, since reading needs GetComponent<T>() and T::TypeName.
template <class T> struct FieldCodec<Ref<T>, std::enable_if_t<std::is_base_of_v<Component, T>>> {
    static bool Read(const Value& v, Ref<T>& out, LoadContext& ctx, std::string& error) {
        return detail::ReadPath(v, ctx, error, [&out](GameObject* o, std::string& err) {
            // Must come before GetComponent, because a null value in the file arrives here as a
            // null object.
            if (o == nullptr)
                return (out = nullptr), true;
            T* c = o->GetComponent<T>();
            // The object exists but lacks the component; failing here keeps a wrong path from
            // passing as an empty reference.
            if (c == nullptr)
                return (err = "object \"" + o->path() + "\" has no " + std::string(T::TypeName)), false;
            out = c;
            return true;
        });
    }
    // Only the object's path is written. The field's type T picks the component on reading, so the
    // path alone cannot tell two components of one type apart.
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
                // Prefixes add up through nested lists: a bad first entry in the third inner list
                // reads "item 2: item 0: expected ...".
                error = "item " + std::to_string(i) + ": " + error;
                return false;
            }
        }
        return true;
    }
    // Keeps the order of the elements, so reading the result gives each one its old index.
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
            // out[key] creates the entry before it is read. Map entries keep their address as
            // others are added, so deferred references into them stay valid without sizing the map
            // first.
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
        // Fails for whatever value is given, null included, and leaves the map as it is.
        return (error = "is run-time state and cannot be set"), false;
    }
    static Value Write(const std::map<int, F>& m) {
        Value o = Value::MakeObject();
        for (const auto& [key, item] : m)
            o.Set(std::to_string(key), FieldCodec<F>::Write(item));
        return o;
    }
};

// Component classes by their scene-file names.
class TypeRegistry {
public:
    // The registry stores the address of what TypeOf<T>() returns, not a copy.
    template <class T> void Register() { Add(TypeOf<T>()); }
    void Add(const TypeInfo& info);
    const TypeInfo* Find(std::string_view name) const;
    std::vector<std::string> Names() const;

    // The registry every scene load uses, filled by the engine and the game at start-up.
    static TypeRegistry& Global();

private:
    // std::less<> lets Find search with a string_view without building a string, and the map's
    // order makes Names() come out sorted.
    std::map<std::string, const TypeInfo*, std::less<>> types_;
};

} // namespace wb
