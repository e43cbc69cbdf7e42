#pragma once

#include <memory>

#include "engine/object/routine.h"

namespace Engine {

class GameObject;
class RectTransform;

// Behaviour attached to an object. The world calls Awake when the component is added, Start
// before its first Update, Update and LateUpdate every frame while its object is shown and the
// component enabled, and OnDestroy when its object is destroyed at the end of a frame.
class Component : public std::enable_shared_from_this<Component> {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component() = default;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    // The world's canvas changed its size (the browser's viewport turned): objects anchored to the
    // canvas's edges are already in their new places.
    virtual void OnCanvasResized() {}
    virtual void OnApplicationQuit() {}

    GameObject& gameObject() const { return *gameObject_; }
    RectTransform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this component; it stops when the component is destroyed.
    RoutineHandle StartCoroutine(Routine routine);

private:
    friend class GameObject;
    friend class World;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool started_ = false;
};

// A reference that does not keep its target alive: it yields null once the object or component
// was destroyed, so late replies (a request that completes after its window closed) touch nothing.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* target) {  // NOLINT: converting from a pointer is the point of the class
        if (target) ptr_ = std::static_pointer_cast<T>(ToShared(target));
    }
    T* get() const { return ptr_.lock().get(); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }

private:
    template <class U>
    static auto ToShared(U* target) {
        return target->shared_from_this();
    }
    std::weak_ptr<T> ptr_;
};

}  // namespace Engine
