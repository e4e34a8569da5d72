#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <map>
#include <string>

namespace sd {

class PoseAnimator;

// The doll's pre-launch poses: a pose set per way of standing or riding, each with a number of poses,
// played by name + index ("NoVehicle0", "Bicycle0").
class DollAnima : public Component {
public:
    Ref<PoseAnimator> anima;
    /// Pose-set name to the number of poses in it.
    std::map<std::string, int, std::less<>> poseDictionary;

    static void reflect(Fields<DollAnima>&) {}

    void playPose(const std::string& poseName, int index);
    bool checkHasPose(const std::string& poseName, int index) const;
    // The set's number of poses, or -1 for an unknown set.
    int getMaxPose(const std::string& poseName) const;
    void disable();

    void awake() override;
};

} // namespace sd
