#pragma once

#include "game/core/GameController.h"

namespace sd::test {

// A game controller that never became active, so it builds no level, HUD or doll of its own, standing in
// a chosen game state as the controller that dolls, vehicles and hazards report to.
inline GameController& standInController(GAMESTATE state = GAMESTATE::SIMULATING) {
    GameObject& object = GameObject::create("GameController");
    object.setActive(false);
    auto& gc = object.addComponent<GameController>();
    GameController::instance = Ref<GameController>(gc);
    gc.setState(state);
    return gc;
}

} // namespace sd::test
