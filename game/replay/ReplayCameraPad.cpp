/*
 * Feeds wheel, pinch and drag input to the replay player as zoom factors and pan distances; wheel
 * and pinch are polled in each update while the player is open.
 */
#include "game/replay/ReplayCameraPad.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/replay/ReplayPlayer.h"

#include <cmath>

namespace sd {

SD_COMPONENT(ReplayCameraPad);

void ReplayCameraPad::reflect(Fields<ReplayCameraPad>& f) {
    f.field("player", &ReplayCameraPad::player)
        .field("wheelZoom", &ReplayCameraPad::wheelZoom, "per wheel notch");
}

void ReplayCameraPad::update() {
    if (!player || !player->isOpen()) return;
    float wheel = Input::mouseScrollDelta().y;
    // Notches multiply: 2 at 1.15 give 1.3225, and -1 gives 1 / 1.15, so opposite turns cancel.
    if (wheel != 0) player->zoom(std::pow(wheelZoom, wheel));
    if (Input::touchCount() < 2) return;
    Touch a = Input::getTouch(0), b = Input::getTouch(1);
    float now = (a.position - b.position).magnitude();
    // The earlier finger distance, rebuilt by taking each finger's last move back off.
    float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).magnitude();
    // Distances of 1 or less are skipped, as the ratio would blow up near zero; 100 growing to 110
    // zooms by 1.1.
    if (now > 1 && before > 1 && now != before) player->zoom(now / before);
}

void ReplayCameraPad::onPointerDrag(const UIPointer& pointer) {
    // Two fingers pinch; only one pans.
    if (player && Input::touchCount() < 2) player->pan(pointer.delta);
}

} // namespace sd
