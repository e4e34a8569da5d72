#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"

#include <array>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace sd {

// A set of game objects that is loaded and unloaded together, with its systems (physics world, ...).
class Scene {
public:
    explicit Scene(std::string name);
    ~Scene(); // destroys every object (onDisable, onDestroy) before the systems go
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }

    GameObject& createObject(std::string name, Transform* parent = nullptr);
    std::vector<GameObject*> rootObjects() const;
    std::size_t objectCount() const { return objects_.size(); }
    // The first object with this name, active or not, or null.
    GameObject* findObject(std::string_view name) const;
    template <typename T> T* findObjectOfType() const;
    template <typename T> std::vector<T*> findObjectsOfType() const;

    template <typename S> S& system();
    template <typename S> S* findSystem() const;

    // Frame phases, called by the engine loop.
    void systemsFrameBegin();
    void startPending();
    void fixedUpdate();
    void systemsFixedStep(float dt);
    void update();
    void lateUpdate();
    void systemsFrameEnd();
    // Runs onDisable/onDestroy for everything whose destroy is due, then frees it.
    void processDestroyed();

    // Engine side.
    void registerComponent(Component& c);
    // A component not started yet that became enabled and active: it starts at the next startPending.
    void awaitStart(Component& c) { awaitingStart_.push_back(Ref<Component>(c)); }
    void scheduleDestroy(Object& target, float delaySeconds);
    void moveToScene(GameObject& root, Scene& destination);

private:
    struct PendingDestroy {
        Ref<Object> target;
        double dueTime;
    };
    void destroyNow(std::vector<Object*> targets);
    void collectTree(GameObject& root, std::vector<GameObject*>& out);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Component*> components_;        // update order; null where removed
    // Per hook (fixedUpdate, update, lateUpdate): the components whose type runs it, in update order, null
    // where removed. Most components run none.
    std::array<std::vector<Component*>, 3> hooked_;
    void runHook(std::size_t index, void (Component::*hook)());
    void forgetHooked(Component* c);
    void dropNulls();
    std::vector<Ref<Component>> awaitingStart_; // not started yet; a disabled one leaves and comes back live
    std::vector<PendingDestroy> pendingDestroy_;
    std::unordered_map<std::type_index, std::unique_ptr<SceneSystem>> systems_;
    std::vector<SceneSystem*> systemOrder_;
    bool tearingDown_ = false;
};

template <typename T> T* Scene::findObjectOfType() const {
    for (Component* c : components_)
        if (auto* t = componentCast<T>(c); t && c->isActiveAndEnabled()) return t;
    return nullptr;
}

template <typename T> std::vector<T*> Scene::findObjectsOfType() const {
    std::vector<T*> found;
    for (Component* c : components_)
        if (auto* t = componentCast<T>(c); t && c->isActiveAndEnabled()) found.push_back(t);
    return found;
}

template <typename S> S& Scene::system() {
    auto it = systems_.find(typeid(S));
    if (it != systems_.end()) return static_cast<S&>(*it->second);
    auto created = std::make_unique<S>(*this);
    S& ref = *created;
    systemOrder_.push_back(created.get());
    systems_.emplace(typeid(S), std::move(created));
    return ref;
}

template <typename S> S* Scene::findSystem() const {
    auto it = systems_.find(typeid(S));
    return it == systems_.end() ? nullptr : static_cast<S*>(it->second.get());
}

} // namespace sd
