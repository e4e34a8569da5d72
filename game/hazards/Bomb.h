#pragma once

#include "game/core/Kit.h"

#include <string>

namespace sd {

class AudioSource;

// A kit that the doll carries into the crash: goes off on the use-kit button, when an arrow hits it, or
// when it strikes the ground hard enough. Farther bodies are pushed harder.
class Bomb : public Kit {
public:
    /// Contact speed with the ground above which it goes off.
    float triggerForce = 40;
    /// Impulse per unit of distance given to each body in range.
    float blowForce = 60;
    /// Radius of the blast, world units.
    float blowRadius = 8;
    /// Seconds of camera shake.
    float shakeDuration = 0.6f;
    /// The game controller's shared explosion source, taken when first active.
    Ref<AudioSource> explodeAudio;
    std::string explosionClip = "explosion";

    static void reflect(Fields<Bomb>& f);

    int useKit() override;
    void BlowUp();

    void awake() override;
    void onCollisionEnter(const Collision& collision) override;

private:
    bool exploded_ = false;
};

} // namespace sd
