#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace sd {

class DollPart;

// Makes short-lived effect objects from templates, tracks the live ones and clears them all at the
// start of every attempt. Lives are counted in game time.
class GameParticlesManager : public Component {
public:
    static Ref<GameParticlesManager> instance;

    TemplateRef bloodParticlePrefab;
    TemplateRef dustParticlePrefab;
    TemplateRef gearParticlePrefab;
    TemplateRef meteorParticle;
    TemplateRef explodeParticle;
    TemplateRef exploSmallParticle;
    /// The effect objects alive.
    std::vector<Ref<GameObject>> instantiatedPaticles;

    static void reflect(Fields<GameParticlesManager>& f);

    // A copy of `particle` at `position` (world), rotated by `euler` degrees, under `parent` (or at top
    // level), for `aliveTime` seconds of game time.
    void showParticle(const TemplateRef& particle, Vector3 position, Vector3 euler, Transform* parent,
                      float aliveTime);
    void showBloodParticle(Vector3 position);
    void showDustParticle(Vector3 position);
    void showGearParticle(Vector3 position);
    void showMeteorParticle(Vector3 position);
    void showExplodeParticle(Vector3 position);
    void showExplodeSmallParticle(Vector3 position);
    // Three seconds of spray from the stump of a torn-off limb: an effect every 0.04 s at the part's
    // third child, following its position and angle.
    void showTearParticle(const TemplateRef& particle, DollPart& part);
    // Stops every pending life and spray and destroys every live effect.
    void ResetParticles();

    void awake() override;

private:
    Routine particleLife(TemplateRef particle, Vector3 position, Vector3 euler, Transform* parent,
                         float aliveTime);
    Routine tearSpray(TemplateRef particle, Ref<DollPart> part);
};

} // namespace sd
