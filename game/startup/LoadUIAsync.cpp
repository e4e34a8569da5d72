/*
 * Runs one background scene load at a time and shows its progress. load starts it, raises the mask
 * and slows game time; update then copies the progress to the bar each frame and lowers the mask
 * once the load is done. pending_ ties the two together: while it is set, further requests are
 * refused.
 */
#include "game/startup/LoadUIAsync.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/StateDump.h"
#include "engine/time/Time.h"

#include <cmath>

namespace sd {

SD_COMPONENT(LoadUIAsync);

// In the default rounding mode nearbyint takes halves to the even neighbour: 0.75 gives 670.5,
// which becomes 670.
float LoadUIAsync::barWidth(float progress) {
    return float(std::nearbyint(double(progress * progressWidth)));
}

void LoadUIAsync::awake() {
    // A losing duplicate leaves before it can touch the mask or replace the dump entry.
    if (!claimSingleton(instance, *this, true)) return;
    showMask(false);
    StateDump::add("loader", [] {
        // The callback captures nothing and looks the instance up at each dump, so it holds no
        // pointer to a destroyed loader.
        LoadUIAsync* loader = instance.get();
        if (!loader) return Json();
        return Json{{"maskShown", loader->mask && loader->mask->activeSelf()},
                    {"progressWidth", loader->sprProg ? loader->sprProg->size.x : 0.f}};
    });
}

void LoadUIAsync::onDestroy() {
    if (instance != this) return;
    instance.reset();
    StateDump::remove("loader");
}

void LoadUIAsync::load(std::string_view sceneName) {
    // A second request while one runs (a double tap) would load twice; the first one wins.
    if (pending_) {
        Log::info("scene load of '{}' ignored: '{}' is still loading", sceneName, pending_->sceneName());
        return;
    }
    auto load = Engine::instance().scenes().loadAsync(sceneName);
    if (load->failed()) {
        // The current scene stays and keeps running at its own speed.
        Log::error("cannot load scene '{}'", sceneName);
        return;
    }
    pending_ = load;
    showMask(true);
    Time::setTimeScale(0.1f);
    if (sprProg) sprProg->size.x = barWidth(0);
}

void LoadUIAsync::update() {
    if (!pending_) return;
    if (sprProg) sprProg->size.x = barWidth(pending_->progress());
    if (!pending_->isDone()) return;
    pending_.reset();
    showMask(false);
}

void LoadUIAsync::showMask(bool visible) {
    if (mask) mask->setActive(visible);
}

} // namespace sd
