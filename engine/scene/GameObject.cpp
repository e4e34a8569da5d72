/*
 * Carries the active state of game objects down their tree and turns it into component hooks:
 * awake once, then onEnable and onDisable as a component goes live or stops. setActive and
 * onParentChanged both end in refreshActive, which acts only when the combined flag changes;
 * activateTree visits the tree regardless, for components added deferred. Start, destruction and
 * moves between scenes are handed to the owning Scene.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/time/RoutineScheduler.h"

namespace sd {

GameObject::GameObject(Scene& scene, std::string name)
    : Object(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    activeSelf_ = active;
    Transform* parent = transform_.parent();
    // Under an inactive parent this yields false whatever activeSelf_ says, so the new setting is
    // only remembered and takes effect once the parent becomes active.
    refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

void GameObject::refreshActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Copy: a hook may add components.
    std::vector<Component*> list;
    for (auto& c : components_)
        list.push_back(c.get());
    for (Component* c : list) {
        if (now)
            enableComponent(*c);
        else
            disableComponent(*c);
    }
    // Hooks above may have called setActive on this object, so the children get the flag as it
    // stands now rather than the local copy.
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        child->gameObject().refreshActive(activeInHierarchy_);
}

void GameObject::enableComponent(Component& c) {
    if (c.destroying_ || !activeInHierarchy_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.awake();
    }
    // Checked again because awake may have deactivated the object or disabled the component, or a
    // nested call may already have made it live.
    if (c.enabled_ && activeInHierarchy_ && !c.live_ && !c.destroying_) {
        // Set before onEnable so that a nested enable from inside the hook cannot run it twice.
        c.live_ = true;
        if (!c.started_) scene_->awaitStart(c);
        c.onEnable();
    }
}

void GameObject::disableComponent(Component& c) {
    if (c.live_) {
        c.live_ = false;
        c.onDisable();
    }
    // Runs even for a component that was not live, since routines may be tied to it all the same.
    if (auto* routines = RoutineScheduler::currentOrNull()) routines->stopAll(&c);
}

Component& GameObject::addComponent(std::unique_ptr<Component> component) {
    Component& c = addComponentDeferred(std::move(component));
    enableComponent(c);
    return c;
}

Component& GameObject::addComponentDeferred(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    scene_->registerComponent(c);
    return c;
}

void GameObject::activateTree() {
    // An inactive subtree is left alone; its components awake later, when refreshActive sees the
    // flag turn true.
    if (!activeInHierarchy_) return;
    std::vector<Component*> list;
    for (auto& c : components_)
        list.push_back(c.get());
    for (Component* c : list)
        enableComponent(*c);
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children)
        child->gameObject().activateTree();
}

void GameObject::onParentChanged() {
    Transform* parent = transform_.parent();
    if (parent && &parent->gameObject().scene() != scene_)
        scene_->moveToScene(*this, parent->gameObject().scene());
    refreshActive(parent ? parent->gameObject().activeInHierarchy() : true);
}

GameObject& GameObject::create(std::string name, Transform* parent) {
    Scene& scene = parent ? parent->gameObject().scene() : Engine::instance().scenes().active();
    return scene.createObject(std::move(name), parent);
}

// Only queues the target with its scene, so the pointer stays usable until that scene's
// processDestroyed reaches it. Null is ignored.
void GameObject::destroy(Object* target, float delaySeconds) {
    if (!target) return;
    if (auto* object = dynamic_cast<GameObject*>(target))
        object->scene().scheduleDestroy(*object, delaySeconds);
    else if (auto* component = dynamic_cast<Component*>(target))
        component->gameObject().scene().scheduleDestroy(*component, delaySeconds);
}

void GameObject::dontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    Scene& persistent = Engine::instance().scenes().persistent();
    if (&root.scene() != &persistent) root.scene().moveToScene(root, persistent);
}

GameObject* GameObject::find(std::string_view name) {
    return Engine::instance().scenes().findActiveObject(name);
}

} // namespace sd
