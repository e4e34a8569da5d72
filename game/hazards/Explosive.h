#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

class AudioSource;
class Rigidbody;

// A charge that goes off when a body strikes it hard enough: pushes every body in range away, stops the
// doll once and throws it by the hip, shakes the camera and destroys itself. Base of meteors and of
// exploding blades.
class Explosive : public Component {
public:
    /// Its own body, taken when first active.
    Ref<Rigidbody> rigidbody;
    /// Whole-number contact speed (relative plus the other body's own) above which it goes off.
    float triggerForce = 20;
    /// Impulse given to each body hit.
    float blowForce = 300;
    /// Radius of the blast, world units.
    float blowRadius = 8;
    /// Seconds of camera shake.
    float shakeDuration = 0.5f;
    /// The game controller's shared explosion source, taken when first active.
    Ref<AudioSource> explodeAudio;
    std::string explosionClip = "explosion";

    static void reflect(Fields<Explosive>& f);

    void BlowUp();

    void awake() override;
    void onCollisionEnter(const Collision& collision) override;

protected:
    bool exploded() const { return exploded_; }

private:
    bool exploded_ = false;
};

} // namespace sd
