#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

class AudioSource;

// A spinning disc: every body it touches is pushed along the disc's edge and twisted the way it spins,
// and doll parts are cut by the speed of the contact.
class Saw : public Component {
public:
    /// The disc picture it spins.
    Ref<GameObject> rotator;
    /// +1 or -1, the direction of spin; 0 picks one on creation.
    int rotateSide = 0;
    /// Degrees per second.
    float rotateSpeed = 540;
    /// Force and torque given to what it touches.
    float torqueHit = 400;
    /// Added on creation; plays the hit sound.
    Ref<AudioSource> sawAudio;
    /// The hit sound, loaded on creation.
    std::string sawHitClip;

    static void reflect(Fields<Saw>& f);

    void awake() override;
    void update() override;
    void onCollisionEnter(const Collision& collision) override;
    void onCollisionStay(const Collision& collision) override;

private:
    void slice(const Collision& collision);
};

} // namespace sd
