#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

class AudioSource;

// Knocks a doll part that touches it away from the contact point, with a bounce sound.
class BounceWhenHit : public Component {
public:
    /// Impulse given to the part.
    float force = 120;
    /// Added on creation; plays the bounce sound.
    Ref<AudioSource> ballAudio;
    /// The bounce sound, loaded on creation.
    std::string bounceClip;

    static void reflect(Fields<BounceWhenHit>& f);

    void awake() override;
    void onCollisionEnter(const Collision& collision) override;
};

} // namespace sd
