#pragma once

namespace sd {

class Scene;

// A per-scene service (the physics world, the sprite list) that the frame loop drives.
class SceneSystem {
public:
    virtual ~SceneSystem() = default;
    // Once per frame, before any start or fixed step (the UI takes this frame's touches here).
    virtual void frameBegin() {}
    // After every component's fixedUpdate, once per fixed step.
    virtual void fixedStep(float /*dt*/) {}
    // After lateUpdate, once per frame, before destroyed objects are removed.
    virtual void frameEnd() {}
};

} // namespace sd
