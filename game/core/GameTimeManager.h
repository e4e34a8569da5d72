#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"

namespace sd {

// Owns the gameplay's slow motion and brings the clock back to normal speed. The sound factor it
// announces is 1 at normal speed and 0.75 in slow motion, and only while an attempt is simulating.
class GameTimeManager : public Component {
public:
    static Ref<GameTimeManager> instance;

    /// The running slow-motion routine, 0 when none.
    RoutineId cSlow = 0;
    /// Normal time scale.
    float globalTime = 1;
    /// Time-scale factor of slow motion.
    float slowAmount = 0.5f;
    /// Physics step at normal speed, seconds.
    float fixedDeltaTime = 0.016666668f;
    /// Sound factor after a speed change.
    Event<float> OnGameTimeChange;

    static void reflect(Fields<GameTimeManager>& f);

    void normalTime();
    // Half speed for `time` seconds of game time; a slow motion in progress is replaced.
    void slowTime(float time);
    void StopTime();

    void awake() override;
    void start() override;

private:
    Routine slowRoutine(float time);
    bool simulating() const;
};

} // namespace sd
