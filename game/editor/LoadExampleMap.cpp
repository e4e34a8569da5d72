#include "game/editor/LoadExampleMap.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "game/editor/GameDataEditorMode.h"

namespace sd {

SD_COMPONENT(LoadExampleMap);

void LoadExampleMap::reflect(Fields<LoadExampleMap>& f) {
    f.field("map1", &LoadExampleMap::map1, "the example map's template");
}

// In awake, so the map is stored before the map list, later in the scene, reads the index.
void LoadExampleMap::awake() {
    if (GameDataEditorMode::isLoadMapExample() == 1) return;
    GameDataEditorMode::setIsLoadMapExample(1);
    LoadExample();
}

void LoadExampleMap::LoadExample() {
    const Template* map = map1.get();
    if (!map) {
        Log::warn("Example map: no template {}", map1.path);
        return;
    }
    if (GameObject* object = instantiate(*map, &transform())) {
        instance = *object;
        invoke([this] { DestroyMap(); }, 0.1f);
    }
}

void LoadExampleMap::DestroyMap() {
    if (instance) GameObject::destroy(*instance);
    instance = nullptr;
}

} // namespace sd
