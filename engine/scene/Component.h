#pragma once

#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>

namespace sd {

class GameObject;
class Transform;
class Collider;
struct Collision;

// A piece of behaviour attached to a game object. The engine calls the hooks below; all run on the main
// thread.
//
// Lifecycle contract
// - awake: once, when the component exists and its object is active in the hierarchy for the first time
//   (at once for addComponent on an active object; for a template, after the whole tree is built and its
//   fields and references are set). Other objects' fields may be read, their start may not have run.
// - onEnable / onDisable: every time the component becomes active-and-enabled or stops being so
//   (enabled flag, or the object or an ancestor activated/deactivated). onEnable follows awake directly.
// - start: once, before the component's first fixedUpdate or update, at the beginning of the next frame
//   phase after it was enabled. A component created during update gets its start in the next frame.
// - fixedUpdate: once per fixed step (0..n per frame, from the scaled clock), before the physics step.
//   Physics callbacks (onCollision*, onTrigger*, onJointBreak) are delivered right after the step.
// - update: once per frame; then routines resume; then lateUpdate.
// - onDestroy: at the end of the frame in which destroy was asked (after onDisable), or when the scene goes.
// Only active-and-enabled, started components get fixedUpdate, update and lateUpdate. Any hook may create,
// destroy, re-parent or activate objects; destruction always waits for the end of the frame.
// Routines run only while the object is active in the hierarchy: deactivating the object stops them.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <typename T> T* getComponent() const;

    // Routines: started at once and run to their first wait; resumed by the engine afterwards.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();
    // Calls fn after `delay` seconds of game time (repeating every `rate` seconds for invokeRepeating).
    RoutineId invoke(std::function<void()> fn, float delay);
    RoutineId invokeRepeating(std::function<void()> fn, float delay, float rate);
    void cancelInvoke();
    bool isInvoking() const;

    // A new T that the scene's passes skip for the hooks T leaves as they are here (they do nothing).
    template <typename T, typename... Args> static std::unique_ptr<T> make(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->hooks_ = hooksOf<T>();
        return c;
    }
    // Hook bits: a component made otherwise runs them all.
    static constexpr std::uint8_t fixedUpdateHook = 1, updateHook = 2, lateUpdateHook = 4;
    std::uint8_t hooks() const { return hooks_; }

    // The registered type name ("Rigidbody", "Doll"), or "Component" for an unregistered type.
    std::string_view typeName() const;

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void fixedUpdate() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

    virtual void onCollisionEnter(const Collision&) {}
    virtual void onCollisionStay(const Collision&) {}
    virtual void onCollisionExit(const Collision&) {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onJointBreak(float /*breakForce*/) {}

private:
    friend class GameObject;
    friend class Scene;

    // A hook T or a base between it and Component declares names that class in its member pointer's type.
    template <typename T> static constexpr std::uint8_t hooksOf() {
        using Plain = void (Component::*)();
        return (std::is_same_v<decltype(&T::fixedUpdate), Plain> ? 0 : fixedUpdateHook) |
               (std::is_same_v<decltype(&T::update), Plain> ? 0 : updateHook) |
               (std::is_same_v<decltype(&T::lateUpdate), Plain> ? 0 : lateUpdateHook);
    }

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false; // onEnable has run and onDisable has not
    bool started_ = false;
    bool destroying_ = false;
    std::uint8_t hooks_ = fixedUpdateHook | updateHook | lateUpdateHook;
};

} // namespace sd

// Component::getComponent is defined there.
#include "engine/scene/GameObject.h"
