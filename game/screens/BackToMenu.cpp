/*
 * Leads a button click and the Escape key into one goBack(), which asks the scene loader for the
 * menu.
 */
#include "game/screens/BackToMenu.h"

#include "engine/input/Input.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/UIButton.h"
#include "game/startup/LoadUIAsync.h"

namespace sd {

SD_COMPONENT(BackToMenu);

void BackToMenu::goBack() {
    // Further presses while a load is running are ignored, so they cannot start a second one.
    if (LoadUIAsync::instance && !LoadUIAsync::instance->isLoading()) LoadUIAsync::instance->LoadMenu();
}

void BackToMenu::start() {
    // The button is optional; without it Escape still works.
    if (auto* button = gameObject().getComponent<UIButton>()) button->onClick.add(this, [this] { goBack(); });
}

void BackToMenu::update() {
    if (Input::getKeyDown(Key::Escape)) goBack();
}

void BackToMenu::onDestroy() {
    if (auto* button = gameObject().getComponent<UIButton>()) button->onClick.remove(this);
}

} // namespace sd
