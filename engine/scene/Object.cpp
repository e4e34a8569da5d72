/*
 * Numbers scene objects from 1 upwards, keeps a map from id to live object, and empties the shared
 * life block on destruction so that Refs to the object read null.
 */
#include "engine/scene/Object.h"

#include "engine/scene/ObjectsCreated.h"

#include <unordered_map>

namespace sd {
namespace {

std::uint64_t nextInstanceId = 1;
// Only the main thread creates and destroys scene objects, so no lock.
std::unordered_map<std::uint64_t, Object*>& liveObjects() {
    static std::unordered_map<std::uint64_t, Object*> objects;
    return objects;
}

} // namespace

Object::Object(std::string name)
    : name_(std::move(name)), instanceId_(nextInstanceId++), life_(std::make_shared<detail::LifeBlock>()) {
    life_->object = this;
    liveObjects().emplace(instanceId_, this);
}

Object::~Object() {
    // Refs may keep the block alive longer than the object, so it is cleared here rather than
    // freed.
    life_->object = nullptr;
    liveObjects().erase(instanceId_);
}

// After three constructions the next id is 4, so this returns 3; destruction does not lower it.
std::uint64_t objectsCreated() { return nextInstanceId - 1; }

Object* Object::findById(std::uint64_t id) {
    auto it = liveObjects().find(id);
    return it == liveObjects().end() ? nullptr : it->second;
}

} // namespace sd
