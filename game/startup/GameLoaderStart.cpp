/*
 * Loads the menu on a timer by way of coroutines. awake claims the singleton slot, start launches
 * the routine only on the object that holds it, and both the launch and a direct LoadScene end in
 * loadAndWait, which polls the load until it is done.
 */
#include "game/startup/GameLoaderStart.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Singleton.h"

namespace sd {

SD_COMPONENT(GameLoaderStart);

void GameLoaderStart::awake() { claimSingleton(instance, *this, true); }

// A duplicate must leave the slot alone when it dies, so the slot is cleared only by its holder.
void GameLoaderStart::onDestroy() {
    if (instance == this) instance.reset();
}

void GameLoaderStart::start() {
    if (instance != this) return;
    startRoutine(launch());
}

void GameLoaderStart::LoadScene(const std::string& sceneName) { startRoutine(loadAndWait(sceneName)); }

Routine GameLoaderStart::launch() {
    co_await waitSeconds(launchWait);
    co_await loadAndWait("Menu");
}

Routine GameLoaderStart::loadAndWait(std::string sceneName) {
    auto load = Engine::instance().scenes().loadAsync(sceneName);
    if (load->failed()) co_return;
    // The raw pointer stays valid because load lives in the coroutine frame for as long as the
    // wait lasts.
    co_await waitUntil([progress = load.get()] { return progress->isDone(); });
}

} // namespace sd
