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
    /// In contact with at least one object that carries a Ground.
    bool touchGround = false;
    /// The detector of the body last come into contact with and still touched, or none.
    Ref<GroundDetector> colliding;

    static void reflect(Fields<GroundDetector>&) {}

    // Appends `next` to listNext unless it is already there.
    void AddLink(GroundDetector& next);
    // Walks links and every body still touched once per detector; `visited` collects the detectors seen by
    // this query.
    bool CheckForGrounded(std::vector<GroundDetector*>& visited);

    void start() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionExit(const Collision& collision) override;

protected:
    // The detector of the larger whole this body is still a piece of, whose ground counts for it too.
    virtual GroundDetector* wholeBody() { return nullptr; }

    // The detector of a body touched: its own, or its parent object's.
    static GroundDetector* detectorOf(GameObject& other);

private:
    // Contacts in progress, so that ending one of two leaves the other: sliding from one ground box onto
    // the next keeps the body on the ground, and a doll lying on a barrel that stands on the ground reaches
    // it through the barrel whatever else touched either of them since.
    int groundContacts_ = 0;
    std::vector<Ref<GroundDetector>> touching_; // one entry per contact with a body that has a detector
};

} // namespace sd
