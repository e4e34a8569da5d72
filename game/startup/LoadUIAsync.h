#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UIWidget.h"

#include <memory>
#include <string>
#include <string_view>

namespace sd {

// The scene loader every screen uses after start-up: loads a scene in the background behind a full-screen
// mask whose progress bar grows to 894 pixels. One per process, kept across scene loads.
class LoadUIAsync : public Component {
public:
    static inline Ref<LoadUIAsync> instance;
    static constexpr float progressWidth = 894;

    Ref<GameObject> mask;  ///< Full-screen overlay shown while a scene loads.
    Ref<UIWidget> sprProg; ///< Progress bar; its width in pixels shows the progress.

    static void reflect(Fields<LoadUIAsync>& f) {
        f.field("mask", &LoadUIAsync::mask, "full-screen overlay shown while loading")
            .field("sprProg", &LoadUIAsync::sprProg, "progress bar, 0 to 894 pixels wide");
    }

    void LoadMenu() { load("menu"); }
    void LoadGameplay() { load("gameplay"); }
    void LoadGameEditorMode() { load("editor"); }

    bool isLoading() const { return pending_ != nullptr; }
    // The bar's width for a progress in [0, 1], rounded half to even.
    static float barWidth(float progress);

    void awake() override;
    void update() override;
    void onDestroy() override;

private:
    void load(std::string_view sceneName);
    void showMask(bool visible);

    std::shared_ptr<const SceneLoad> pending_;
};

} // namespace sd
