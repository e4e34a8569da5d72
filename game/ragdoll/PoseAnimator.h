#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>
#include <vector>

namespace sd {

class Transform;

// One still pose: an angle for each animated part, and how far the root part sits from its rest place.
struct Pose {
    std::string name;
    /// Degrees about z, one per name of PoseAnimator::parts, relative to the part's parent.
    std::vector<float> angles;
    /// Added to the first part's rest position (world units, local to its parent).
    Vector2 rootOffset;

    static void reflect(Fields<Pose>& f) {
        f.field("name", &Pose::name)
            .field("angles", &Pose::angles, "degrees")
            .field("rootOffset", &Pose::rootOffset);
    }
};

// Holds a tree of kinematic parts in named poses. A pose is shown once the first physics step has made the
// joints from the rest placement, so joint angles and limits stay relative to the rest pose.
class PoseAnimator : public Component {
public:
    /// Names of the animated objects in the tree; the first is the root part.
    std::vector<std::string> parts;
    std::vector<Pose> poses;

    static void reflect(Fields<PoseAnimator>& f) {
        f.field("parts", &PoseAnimator::parts, "object names").field("poses", &PoseAnimator::poses);
    }

    // Shows the pose of that name; an unknown name keeps the current pose and logs a line.
    void play(const std::string& poseName);
    bool has(const std::string& poseName) const;
    const std::string& current() const { return current_; }

    void awake() override;
    void fixedUpdate() override;
    void update() override;

private:
    void applyPending();
    void apply(const Pose& pose);
    std::vector<Transform*> targets_;
    std::vector<Vector3> restPositions_;
    std::string current_;
    bool jointsMade_ = false;
    bool pending_ = false;
};

} // namespace sd
