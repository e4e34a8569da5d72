#pragma once

#include "engine/math/Vector.h"
#include "engine/physics/RaycastHit.h"
#include "game/ragdoll/GroundDetector.h"

#include <string>

namespace sd {

class AudioSource;
class Collider;

// A projectile that flies straight along its right direction until it meets something: it sets off
// explosives and bombs, passes through other triggers, and sticks in anything else, hurting the doll
// part it pierces. The template starts kinematic with a trigger collider.
class Arrow : public GroundDetector {
public:
    /// Cleared once the arrow has stuck.
    bool canAttach = true;
    /// Moving under its own speed.
    bool flying = false;
    /// Units per second; also the base of its damage.
    float speed = 40;
    /// Its own collider, taken on creation.
    Ref<Collider> collider;
    /// The last ray hit of the flight test.
    RaycastHit hitR;
    /// Flight direction, fixed at the shot.
    Vector3 shootVector;
    std::string shootClip = "whoosh";
    std::string hitClip = "hit";
    /// Added on creation: volume 0.1, silent until a clip is played.
    Ref<AudioSource> arrowAudio;
    /// Name of the collider it stuck in.
    std::string attachedName;

    static void reflect(Fields<Arrow>& f);

    void shoot();
    // Sets off what it hit, flies on through a trigger, or sticks in `c`.
    void attach(Collider& c);

    void awake() override;
    void update() override;
    void onTriggerEnter(Collider& other) override;

private:
    void playOnce(const std::string& clip);
};

} // namespace sd
