#include "game/ragdoll/DontGoThroughThings.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <cmath>

namespace sd {

SD_COMPONENT(DontGoThroughThings);

void DontGoThroughThings::start() {
    myRigidbody = Ref<Rigidbody>(getComponent<Rigidbody>());
    myCollider = Ref<Collider>(getComponent<Collider>());
    if (!myRigidbody || !myCollider) return;
    // The transform already holds a placement made by hand since the last physics step; the body does not.
    previousPosition = transform().position();
    // The plane's bounds have no depth, so the smallest half-size is taken over x and y.
    Rect bounds = myCollider->bounds();
    minimumExtent = std::min(bounds.width, bounds.height) * 0.5f;
    partialExtent = minimumExtent * (1 - skinWidth);
    sqrMinimumExtent = minimumExtent * minimumExtent;
}

void DontGoThroughThings::fixedUpdate() {
    if (!myRigidbody || !myCollider) return;
    // A posed (kinematic) body only moves by hand, and a hand move is no tunnelling.
    Vector3 position = transform().position();
    if (myRigidbody->isKinematic()) {
        previousPosition = position;
        return;
    }
    Vector3 movement = position - previousPosition;
    float sqrMovement = movement.sqrMagnitude();
    if (sqrMovement > sqrMinimumExtent) {
        float distance = std::sqrt(sqrMovement);
        if (auto hit = Physics::raycast(previousPosition, movement, distance, layerMask)) {
            if (!hit->collider) return;
            if (hit->collider->isTrigger()) {
                for (const auto& component : hit->collider->gameObject().components())
                    component->onTriggerEnter(*myCollider);
            } else {
                myRigidbody->setPosition(hit->point - (movement / distance) * partialExtent);
            }
        }
    }
    previousPosition = transform().position();
}

} // namespace sd
