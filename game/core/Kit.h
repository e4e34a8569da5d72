#pragma once

#include "engine/math/Vector.h"
#include "game/core/InstantiateObject.h"

#include <string>

namespace sd {

class Doll;
class FixedJoint;
class Rigidbody;

// An extra fixed to a body part of the doll that the player can trigger in flight. Posed, it is a child
// of the part; from the launch on it is a body of its own hanging on the part by a fixed joint.
class Kit : public InstantiateObject {
public:
    /// Offered in the shop; the game itself never reads it.
    bool canUse = true;
    /// Uses left; kits with an action count it down.
    int useCount = 1;
    /// Name of the doll part that carries the kit ("Chest", "RightHand", ...).
    std::string partToAttach = "Chest";
    /// The kit's position relative to that part, world units.
    Vector3 localAttachPosition;
    /// The kit's own body, taken on creation.
    Ref<Rigidbody> rigidbody;

    static void reflect(Fields<Kit>& f);

    // The uses left after this one; the base kit has no action and answers 0.
    virtual int useKit();
    // Makes the kit a child of the doll's part at localAttachPosition, unrotated.
    void Attach(Doll& d);
    // At the launch: top level again, joined to the part's body, dynamic.
    void StartSimulate(Doll& d);
    // Lets go of the part.
    void Detach();

    void awake() override;

private:
    Ref<FixedJoint> joint_;
};

} // namespace sd
