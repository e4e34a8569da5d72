#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

// The first scene's loader: after 8 seconds of game time it loads the menu. One per process.
class GameLoaderStart : public Component {
public:
    static inline Ref<GameLoaderStart> instance;
    static constexpr float launchWait = 8;

    static void reflect(Fields<GameLoaderStart>&) {}

    void LoadSceneLoading() { LoadScene("Loading"); }
    void LoadSceneMenu() { LoadScene("Menu"); }
    void LoadScene(const std::string& sceneName);
    void MenuScene() {}

    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    Routine launch();
    Routine loadAndWait(std::string sceneName);
};

} // namespace sd
