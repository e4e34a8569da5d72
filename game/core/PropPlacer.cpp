#include "game/core/PropPlacer.h"

#include "engine/platform/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/GameController.h"
#include "game/core/Prop.h"

namespace sd {

SD_COMPONENT(PropPlacer);

void PropPlacer::reflect(Fields<PropPlacer>& f) {
    f.field("currentProp", &PropPlacer::currentProp, "the prop on the placer");
}

// One handler for all placers, returned by reference so that assigning to it installs it.
std::function<void(PropPlacer&)>& PropPlacer::chooseHandler() {
    static std::function<void(PropPlacer&)> handler;
    return handler;
}

void PropPlacer::awake() { gameController = GameController::instance; }

void PropPlacer::Choose() {
    if (!chooseHandler()) {
        Log::warn("No item list in this scene to choose a prop for placer '{}'", gameObject().name());
        return;
    }
    chooseHandler()(*this);
}

void PropPlacer::PlaceProp(Prop* p) {
    RemoveProp();
    if (!p) return;
    Transform& prop = p->transform();
    prop.setPosition(transform().position());
    // Under the level (not the placer, which is hidden during play) so the prop goes with the level.
    if (Transform* level = transform().parent()) prop.setParent(level, true);
    currentProp = Ref<Prop>(p);
    showMarker(false);
}

void PropPlacer::RemoveProp() {
    if (currentProp) GameObject::destroy(currentProp->gameObject());
    currentProp.reset();
    showMarker(true);
}

void PropPlacer::showMarker(bool shown) {
    // Only the picture: the collider stays, so a tap on the prop still opens the list for this placer.
    if (auto* marker = getComponent<SpriteRenderer>()) marker->setEnabled(shown);
}

void PropPlacer::ResetProp() {
    if (!currentProp) return;
    // Copied out first, since RemoveProp destroys the prop that holds it.
    int id = currentProp->id;
    RemoveProp();
    if (!gameController) {
        Log::warn("Placer '{}' has no game controller to rebuild prop {}", gameObject().name(), id);
        return;
    }
    gameController->placeProp(id, *this);
}

void PropPlacer::Show() { gameObject().setActive(true); }

void PropPlacer::Hide() { gameObject().setActive(false); }

} // namespace sd
