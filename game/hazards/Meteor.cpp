#include "game/hazards/Meteor.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameParticlesManager.h"

namespace sd {

SD_COMPONENT(Meteor);

void Meteor::onCollisionEnter(const Collision& /*collision*/) {
    // A meteor touching two things in one step goes off once.
    if (exploded()) return;
    if (GameParticlesManager* effects = GameParticlesManager::instance.get())
        effects->showMeteorParticle(transform().position());
    BlowUp();
}

} // namespace sd
