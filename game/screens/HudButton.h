#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

// Binds its object's UIButton to one operation of the in-game screens by name: a game controller operation
// ("pauseGame", "toMenu", "ClickResetSimulate", ...) or one of the results panel or mission panel this button
// sits in ("X2Coin", "UnlockLevel", "WatchAdTryOnceMore", "TweenBack"). An unknown name is logged and the
// button does nothing.
class HudButton : public Component {
public:
    /// Name of the operation a click runs.
    std::string operation;

    static void reflect(Fields<HudButton>& f);
    // Whether `name` is an operation a HudButton can run.
    static bool knows(const std::string& name);

    void run();

    void start() override;
    void onDestroy() override;
};

} // namespace sd
