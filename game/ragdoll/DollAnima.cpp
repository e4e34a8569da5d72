/*
 * Plays a doll's pose by joining a set name and an index into one animation name, and answers from
 * a table how many poses each set has. The table and the animator reference are both filled in
 * awake; until then playPose and disable do nothing.
 */
#include "game/ragdoll/DollAnima.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/ragdoll/PoseAnimator.h"

namespace sd {

SD_COMPONENT(DollAnima);

void DollAnima::awake() {
    anima = Ref<PoseAnimator>(getComponent<PoseAnimator>());
    poseDictionary = {{"NoVehicle", 3}, {"Bicycle", 1},    {"Ball", 2},       {"SportBike", 3},
                      {"Cannon", 1},    {"FashionCar", 3}, {"ArmoredCar", 3}, {"UFO", 3},
                      {"SchoolBus", 3}, {"Motorbike", 2},  {"OldCar", 2},     {"FireworksMissile", 2}};
}

void DollAnima::playPose(const std::string& poseName, int index) {
    if (anima) anima->play(poseName + std::to_string(index));
}

bool DollAnima::checkHasPose(const std::string& poseName, int index) const {
    auto it = poseDictionary.find(poseName);
    if (it == poseDictionary.end()) {
        Log::info("no pose name!");
        return false;
    }
    // Indices count from 0, so "Ball" with 2 poses accepts 0 and 1 and rejects 2.
    return index >= 0 && index < it->second;
}

int DollAnima::getMaxPose(const std::string& poseName) const {
    auto it = poseDictionary.find(poseName);
    return it == poseDictionary.end() ? -1 : it->second;
}

void DollAnima::disable() {
    if (anima) anima->setEnabled(false);
}

} // namespace sd
