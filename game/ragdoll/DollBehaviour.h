/*
 * Tabulates the target joint angle of each listed body part for four postures, and picks one
 * posture's angle by column number.
 */
#pragma once

#include <array>
#include <string_view>

namespace sd {

// Target angles (degrees) of the joint springs in the behaviour states that pose the body.
struct BehaviourAngles {
    std::string_view part;
    float flyUp;
    float groundDefend;
    float flyDownFirstHalf;
    float flyDownSecondHalf;

    float column(int index) const {
        const float values[] = {flyUp, groundDefend, flyDownFirstHalf, flyDownSecondHalf};
        // There is no range check, so index must be 0 to 3, and the array order must match the
        // constants FlyUp to FlyDownSecondHalf.
        return values[index];
    }
};

namespace DollBehaviour {

inline constexpr int FlyUp = 0, GroundDefend = 1, FlyDownFirstHalf = 2, FlyDownSecondHalf = 3;

// The fly-down halves mirror the arms, hands and legs: RightLeg goes 15 to 75 while LeftLeg goes
// 75 to 15.
inline constexpr std::array<BehaviourAngles, 13> table{{
    {"Spine", 10, -25, -5, -5},
    {"Chest", 10, -25, -5, -5},
    {"Head", 15, -25, -10, -10},
    {"RightArm", 140, 100, 130, 100},
    {"RightHand", 60, 30, 45, 55},
    {"LeftArm", 100, 140, 100, 130},
    {"LeftHand", 30, 60, 55, 45},
    {"RightLeg", -5, 120, 15, 75},
    {"RightKnee", -15, -90, -10, -10},
    {"LeftLeg", -20, 120, 75, 15},
    {"LeftKnee", -15, -90, -10, -10},
    {"LeftFoot", 0, 0, -15, -15},
    {"RightFoot", 0, 0, -15, -15},
}};

} // namespace DollBehaviour

} // namespace sd
