#pragma once

#include "engine/Arg.h"
#include "engine/Object.h"
#include "engine/TypeInfo.h"

#include <string>
#include <type_traits>

namespace wb {

class GameObject;
class Transform;
class Routine;
struct Coroutine;

// Declares a component class to the engine: its scene-file type name and the class whose description
// it extends (the class's own `static void Describe(ClassInfo<Class>&)`, when it has one, adds to its
// base's). Put it first in the class body; it leaves the class body public.
#define WB_COMPONENT(Class, BaseClass)                                                                       \
public:                                                                                                      \
    using Base = BaseClass;                                                                                  \
    static constexpr const char* TypeName = #Class;                                                          \
    const ::wb::TypeInfo& GetType() const override {                                                         \
        return ::wb::TypeOf<Class>();                                                                        \
    }

// A behaviour on a game object. The engine calls the lifecycle steps below in this order: Awake when
// created (even on an inactive object), OnEnable when it becomes live, Start before its first Update,
// then Update / LateUpdate every frame and FixedUpdate at fixed steps while live; OnDisable when it stops
// being live; OnDestroy before it goes. Only classes that override a per-frame step are visited for it.
// Overrides of these steps must be public so the engine can tell which steps a class uses.
class Component : public Object {
public:
    using Base = void;
    static constexpr const char* TypeName = "Component";

    ~Component() override;

    virtual const TypeInfo& GetType() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Pointer events from the collider on this object (the topmost collider under the pointer).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseExit() {}
    virtual void OnMouseEnter() {}

    // Going to the background and coming back; the window losing and getting back the focus; the app
    // quitting.
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationQuit() {}

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;

    // Routines owned by this component; they stop when its object is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    // Starts the routine operation of this component with the given name.
    Coroutine StartCoroutine(const std::string& operation, const Arg& arg = {});
    void StopCoroutine(const Coroutine& routine);
    void StopCoroutine(const std::string& operation);
    void StopAllCoroutines();

    // Delayed calls of this component's operations, on the scaled game clock.
    void Invoke(const std::string& operation, float seconds);
    void InvokeRepeating(const std::string& operation, float seconds, float repeatRate);
    void CancelInvoke(const std::string& operation);
    void CancelInvoke();
    bool IsInvoking(const std::string& operation) const;
    bool IsInvoking() const;

    // Runs a named operation of this component. False when it has none of that name or the
    // argument does not fit.
    bool CallOperation(const std::string& operation, const Arg& arg = {});

    void SendMessage(const std::string& operation, const Arg& arg = {}) const;
    void BroadcastMessage(const std::string& operation, const Arg& arg = {}) const;

private:
    friend class GameObject;
    friend class Engine;
    friend class SceneBuilder;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false; // OnEnable has run and OnDisable has not
    int updateSlot_ = -1, lateUpdateSlot_ = -1, fixedUpdateSlot_ = -1;
};

// A class that declares itself with WB_COMPONENT (an inherited declaration does not count: it would
// name the base).
template <class T>
concept DescribedComponent = requires {
    &T::GetType;
}
&&std::is_same_v<decltype(&T::GetType), const TypeInfo& (T::*)() const>;

// `c` as a T, or null. Described classes are told apart by their descriptions, a few pointer
// comparisons where dynamic_cast compares type names; other types (interfaces, undescribed
// subclasses) still go through dynamic_cast.
template <class T> T* ComponentAs(Component* c) {
    if constexpr (DescribedComponent<T>) {
        return c != nullptr && c->GetType().Is(TypeOf<T>()) ? static_cast<T*>(c) : nullptr;
    } else {
        return dynamic_cast<T*>(c);
    }
}

} // namespace wb
