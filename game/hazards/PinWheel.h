#pragma once

#include "game/core/Kit.h"

namespace sd {

// A kit the doll carries to be lifted: each use blows upward on the kit's body for a while, the fan
// showing as it blows.
class PinWheel : public Kit {
public:
    /// Shown only while it blows.
    Ref<GameObject> fan;
    /// Seconds one use lifts.
    float launchDuration = 1.5f;
    /// Upward force on the kit's body while it lifts, newtons.
    float launchForce = 600;

    static void reflect(Fields<PinWheel>& f);

    // Starts a lift while uses are left; answers the uses left.
    int useKit() override;

private:
    Routine blow();
};

} // namespace sd
