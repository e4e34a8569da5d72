#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace sd {

// Keeps whether a body touches the ground and what it last touched, and answers whether the body reaches
// the ground through its links (the detectors below it in its template) or through what it touches.
// Base of doll parts and vehicle pieces.
class GroundDetector : public Component {
public:
    /// The detectors linked below this one.
    std::vector<Ref<GroundDetector>> listNext;
    /// In contact with an object that carries a Ground.
    bool touchGround = false;
    /// The detector of the body last come into contact with, or none.
    Ref<GroundDetector> colliding;

    static void reflect(Fields<GroundDetector>&) {}

    // Appends `next` to listNext unless it is already there.
    void AddLink(GroundDetector& next);
    // Walks links and contacts once per detector; `visited` collects the detectors seen by this query.
    bool CheckForGrounded(std::vector<GroundDetector*>& visited);

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

protected:
    // The detector of the larger whole this body is still a piece of, whose ground counts for it too.
    virtual GroundDetector* wholeBody() { return nullptr; }
};

} // namespace sd
