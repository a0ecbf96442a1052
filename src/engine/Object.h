#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace wb {

class Object;

namespace detail {
// Shared between an object and every handle to it; the object clears it as it dies.
struct Anchor {
    Object* target = nullptr;
};
} // namespace detail

// Base of everything a scene owns (game objects and components). Gives each a run-unique id and the
// anchor that weak handles watch.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    uint64_t instanceId() const { return id_; }
    // True from the Destroy call until the end of the frame, when the object really goes.
    bool isPendingDestroy() const { return pendingDestroy_; }

private:
    template <class T> friend class Ref;
    friend class Engine;
    friend class GameObject;

    std::shared_ptr<detail::Anchor> anchor_;
    uint64_t id_;
    bool pendingDestroy_ = false;
};

// Weak handle to a game object or component. Reads as empty once the target has been destroyed, so
// code that holds a panel or a screen across frames never reaches a dead one.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target != nullptr) {
            anchor_ = static_cast<const Object*>(target)->anchor_;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (!anchor_ || anchor_->target == nullptr) {
            return nullptr;
        }
        return static_cast<T*>(anchor_->target);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { anchor_.reset(); }

private:
    std::shared_ptr<detail::Anchor> anchor_;
};

} // namespace wb
