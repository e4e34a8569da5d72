/*
 * Owns a scene's game objects and runs their components through the frame phases. Components are
 * registered once in a full list and once per hook they use; startPending starts those that went
 * live, and runHook then calls only started, live ones. Destruction is queued by scheduleDestroy
 * and carried out by processDestroyed. Removal from the component lists writes null into the slot,
 * so that passes walking by index stay valid, and dropNulls closes the gaps later.
 */
#include "engine/scene/Scene.h"

#include "engine/time/RoutineScheduler.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <unordered_set>

namespace sd {

Scene::Scene(std::string name) : name_(std::move(name)) {}

Scene::~Scene() {
    tearingDown_ = true;
    std::vector<Object*> roots;
    for (GameObject* root : rootObjects())
        roots.push_back(root);
    // The roots are enough, because destroyNow collects the whole tree below each.
    destroyNow(roots);
}

GameObject& Scene::createObject(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& object = *objects_.back();
    if (parent) object.transform().setParent(parent, false);
    return object;
}

std::vector<GameObject*> Scene::rootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::findObject(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name() == name && !o->destroying_) return o.get();
    return nullptr;
}

void Scene::systemsFrameBegin() {
    // Index loop: a UI callback may create another system.
    for (std::size_t i = 0; i < systemOrder_.size(); ++i)
        systemOrder_[i]->frameBegin();
}

void Scene::startPending() {
    // Index loop: a start may add components, which then start in the same pass. A disabled component leaves
    // the list too: it comes back when it goes live (awaitStart), so disabled ones cost nothing while they wait.
    for (std::size_t i = 0; i < awaitingStart_.size(); ++i) {
        Component* c = awaitingStart_[i].get();
        // The Ref is empty if the component was freed while waiting. One that was toggled before
        // starting can be listed twice, and started_ stops the second start. One that moved away
        // is skipped here because moveToScene queued it with its new scene.
        if (!c || c->started_ || c->destroying_ || !c->live_ || &c->gameObject().scene() != this) continue;
        c->started_ = true;
        c->start();
    }
    awaitingStart_.clear();
}

void Scene::registerComponent(Component& c) {
    components_.push_back(&c);
    // The order must match the indices that fixedUpdate, update and lateUpdate pass to runHook: 0,
    // 1 and 2.
    constexpr std::uint8_t bits[] = {Component::fixedUpdateHook, Component::updateHook, Component::lateUpdateHook};
    for (std::size_t h = 0; h < hooked_.size(); ++h)
        if (c.hooks_ & bits[h]) hooked_[h].push_back(&c);
}

void Scene::runHook(std::size_t index, void (Component::*hook)()) {
    // By index up to the count at the start: components added during the pass wait for the next, and one
    // that leaves the scene during it is nulled here.
    const std::vector<Component*>& list = hooked_[index];
    std::size_t n = list.size();
    // The flags are read when the slot is reached, so a component disabled by an earlier one in
    // the same pass is skipped.
    for (std::size_t i = 0; i < n; ++i)
        if (Component* c = list[i]; c && c->started_ && c->live_) (c->*hook)();
}

// Shifts the slots, so it must not run while runHook is walking a list.
void Scene::dropNulls() {
    std::erase(components_, nullptr);
    for (auto& list : hooked_)
        std::erase(list, nullptr);
}

void Scene::forgetHooked(Component* c) {
    for (auto& list : hooked_)
        std::replace(list.begin(), list.end(), c, static_cast<Component*>(nullptr));
}

void Scene::fixedUpdate() { runHook(0, &Component::fixedUpdate); }

void Scene::systemsFixedStep(float dt) {
    for (SceneSystem* s : systemOrder_)
        s->fixedStep(dt);
}

void Scene::update() { runHook(1, &Component::update); }

void Scene::lateUpdate() { runHook(2, &Component::lateUpdate); }

void Scene::systemsFrameEnd() {
    for (SceneSystem* s : systemOrder_)
        s->frameEnd();
}

void Scene::scheduleDestroy(Object& target, float delaySeconds) {
    pendingDestroy_.push_back(
        PendingDestroy{Ref<Object>(target), double(Time::time()) + std::max(0.f, delaySeconds)});
}

void Scene::processDestroyed() {
    // onDestroy handlers may destroy more; keep going until nothing due is left.
    while (true) {
        std::vector<Object*> due;
        double now = Time::time();
        // Due entries leave the queue before any handler runs, so handlers can append to it
        // freely; the next round picks up what they added without a delay.
        std::erase_if(pendingDestroy_, [&](PendingDestroy& p) {
            Object* target = p.target.get();
            if (!target) return true;
            if (p.dueTime > now) return false;
            due.push_back(target);
            return true;
        });
        if (due.empty()) break;
        destroyNow(due);
    }
    dropNulls();
}

// Lists a parent before its children, which the reverse walk in destroyNow relies on.
void Scene::collectTree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* child : root.transform().children())
        collectTree(child->gameObject(), out);
}

// Works in phases: collect, mark, run the handlers, clear the lists, unlink, free. No target is
// freed until the handlers have run, so a handler can still reach the other objects being
// destroyed.
void Scene::destroyNow(std::vector<Object*> targets) {
    std::vector<GameObject*> objects;
    std::vector<Component*> lone;
    std::unordered_set<Object*> seen;
    for (Object* target : targets) {
        if (auto* object = dynamic_cast<GameObject*>(target)) {
            if (object->destroying_) continue;
            std::vector<GameObject*> tree;
            collectTree(*object, tree);
            // A child that is due together with its parent is found twice but added once.
            for (GameObject* o : tree)
                if (seen.insert(o).second) objects.push_back(o);
        } else if (auto* component = dynamic_cast<Component*>(target)) {
            if (!component->destroying_) lone.push_back(component);
        }
    }
    auto finish = [](Component& c) {
        if (c.live_) {
            c.live_ = false;
            c.onDisable();
        }
        if (auto* routines = RoutineScheduler::currentOrNull()) routines->stopAll(&c);
        // A component that never awoke gets no onDestroy.
        if (c.awoken_) c.onDestroy();
    };
    // Everything is marked before the first handler runs, so getComponent no longer returns doomed
    // components and enableComponent refuses to wake them.
    for (GameObject* o : objects) {
        o->destroying_ = true;
        for (auto& c : o->components_)
            c->destroying_ = true;
    }
    for (Component* c : lone)
        c->destroying_ = true;
    for (GameObject* o : objects)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            finish(*o->components_[i]);
    for (Component* c : lone) {
        if (c->gameObject().destroying_) continue; // handled with its object
        finish(*c);
    }

    // Gathered after the handlers, so components they added to dying objects are included.
    std::unordered_set<Component*> gone(lone.begin(), lone.end());
    for (GameObject* o : objects)
        for (auto& c : o->components_)
            gone.insert(c.get());
    for (Component*& slot : components_)
        if (slot && gone.count(slot)) slot = nullptr;
    for (auto& list : hooked_)
        for (Component*& slot : list)
            if (slot && gone.count(slot)) slot = nullptr;

    for (Component* c : lone) {
        if (c->gameObject().destroying_) continue;
        std::erase_if(c->gameObject().components_,
                      [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    std::unordered_set<GameObject*> dead(objects.begin(), objects.end());
    for (GameObject* o : objects) {
        Transform* parent = o->transform().parent();
        // Only a surviving parent needs its child list mended; a dying one is freed with the list.
        if (parent && !dead.count(&parent->gameObject())) std::erase(parent->children_, &o->transform());
    }
    // Free children before parents so no transform points at freed memory while components are destroyed.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        GameObject* o = *it;
        auto owned =
            std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
        if (owned != objects_.end()) {
            std::unique_ptr<GameObject> doomed = std::move(*owned);
            objects_.erase(owned);
            doomed->components_.clear();
        }
    }
    // Outside teardown, processDestroyed compacts the lists once after its last round.
    if (!tearingDown_) return;
    dropNulls();
}

// Hands the whole tree to the destination without recreating anything, so pointers and Refs to the
// objects stay valid.
void Scene::moveToScene(GameObject& root, Scene& destination) {
    if (&destination == this) return;
    std::vector<GameObject*> tree;
    collectTree(root, tree);
    std::unordered_set<GameObject*> moving(tree.begin(), tree.end());
    for (GameObject* o : tree) {
        auto owned =
            std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == o; });
        if (owned == objects_.end()) continue;
        destination.objects_.push_back(std::move(*owned));
        objects_.erase(owned);
        o->scene_ = &destination;
        for (auto& c : o->components_) {
            std::replace(components_.begin(), components_.end(), c.get(), static_cast<Component*>(nullptr));
            forgetHooked(c.get());
            // Appends to the destination's lists, so moved components update after those already
            // registered there.
            destination.registerComponent(*c);
            // The old scene's startPending skips components that have left it, so without this
            // they would never start.
            if (!c->started_) destination.awaitStart(*c);
        }
    }
    Transform* parent = root.transform().parent();
    // A parent left behind in another scene is unlinked, so that no tree spans two scenes. When
    // onParentChanged asked for the move, the new parent is already in the destination and the
    // link stays.
    if (parent && moving.count(&parent->gameObject()) == 0 && &parent->gameObject().scene() != &destination)
        root.transform().setParent(nullptr, true);
}

} // namespace sd
