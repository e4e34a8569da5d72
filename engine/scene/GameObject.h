#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentCast.h"
#include "engine/scene/Object.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace sd {

class Scene;

// A node of a scene: name, tag, layer, active flag, a transform and components. Owned by its scene.
class GameObject : public Object {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject() override;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // True once destroy has been asked for this object or an ancestor.
    bool isDestroying() const { return destroying_; }

    template <typename T, typename... Args> T& addComponent(Args&&... args) {
        return static_cast<T&>(addComponent(Component::make<T>(std::forward<Args>(args)...)));
    }
    Component& addComponent(std::unique_ptr<Component> component);
    // Adds without awake/onEnable; the caller activates later (template instantiation).
    Component& addComponentDeferred(std::unique_ptr<Component> component);

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    template <typename T> T* getComponent() const;
    template <typename T> std::vector<T*> getComponents() const;
    template <typename T> T* getComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* getComponentInParent() const;

    // A new object in the parent's scene, or in the active scene when there is no parent.
    static GameObject& create(std::string name, Transform* parent = nullptr);
    // Destroys a game object (with its children) or a component at the end of the frame,
    // or after delaySeconds of game time.
    static void destroy(Object* target, float delaySeconds = 0);
    static void destroy(Object& target, float delaySeconds = 0) { destroy(&target, delaySeconds); }
    // Moves the object's root to the process-wide scene, which survives scene loads.
    static void dontDestroyOnLoad(GameObject& object);
    // The first active object with this name in the loaded scenes, or null.
    static GameObject* find(std::string_view name);

    // Engine side.
    void onParentChanged();
    void activateTree(); // awake + onEnable for components that are due, recursively

private:
    friend class Scene;
    void refreshActive(bool parentActive);
    void enableComponent(Component& c);
    void disableComponent(Component& c);

    Scene* scene_;
    Transform transform_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    std::vector<std::unique_ptr<Component>> components_;
};

template <typename T> T* GameObject::getComponent() const {
    for (const auto& c : components_)
        if (auto* t = componentCast<T>(c.get()); t && !c->destroying_) return t;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::getComponents() const {
    std::vector<T*> found;
    for (const auto& c : components_)
        if (auto* t = componentCast<T>(c.get()); t && !c->destroying_) found.push_back(t);
    return found;
}

template <typename T> T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
        if (T* t = child->gameObject().getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <typename T> std::vector<T*> GameObject::getComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (T* t : getComponents<T>())
        found.push_back(t);
    for (Transform* child : transform_.children())
        for (T* t : child->gameObject().getComponentsInChildren<T>(includeInactive))
            found.push_back(t);
    return found;
}

template <typename T> T* GameObject::getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->gameObject().getComponent<T>()) return c;
    return nullptr;
}

template <typename T> T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

} // namespace sd
