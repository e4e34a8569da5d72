// Every shipped scene, loaded and started as the player meets it: a reference the code reads but the scene
// leaves unset is a feature that silently does nothing (explosions without sound), so each one fails here
// unless it is listed as optional below, with the reason.
#include "engine/platform/DataDir.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Template.h"
#include "support/FreshPlayerData.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace sd {
namespace {

// References that may stay empty in a running scene: "Component.field" anywhere, or "path: Component.field"
// on one object.
const std::set<std::string> optionalReferences = {
    "UIButton.target",                 // the button's own widget shows the pressed look
    "IngameCamera.gc",                 // the controller's instance
    "DialogAnimation.Dialog",          // taken from its own object the first time it is shown
    "PropPlacer.currentProp",          // an empty placer
    "MenuButtonAnimation.gridButton",  // the menu's buttons are placed by hand, not by a grid
    "EndgameUIController.buttonAgain", // bound by the scene; the results never read it
    "MenuMultilang.lbtitledaily",      // the daily reward screen is not in the menu yet
    "GameController/PrefabMap/MapLevel: Level.noVehicleSpawn", // a player's map has its own start
    "GameController/PrefabMap/MapLevel: Level.vehicleSpawn",
    "Editor/Main Camera: CameraEditor.cam2", // the editor has one extra view, its grid
    "Editor/Main Camera: CameraEditor.cam3",
};

std::string referencePathOf(const GameObject& object) {
    std::string path = object.name();
    for (Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name() + "/" + path;
    return path;
}

void collectUnset(const GameObject& object, std::vector<std::string>& unset) {
    SaveContext ctx{&object};
    for (const auto& component : object.components()) {
        std::string type(ComponentRegistry::nameOf(*component));
        Json fields = ComponentRegistry::save(*component, ctx);
        if (!fields.is_object()) continue;
        for (auto& [field, value] : fields.items()) {
            bool empty = value.is_null();
            if (value.is_array())
                for (const Json& entry : value)
                    empty = empty || entry.is_null();
            std::string name = type + "." + field, entry = referencePathOf(object) + ": " + name;
            if (empty && !optionalReferences.contains(name) && !optionalReferences.contains(entry))
                unset.push_back(entry);
        }
    }
    for (Transform* child : object.transform().children())
        collectUnset(child->gameObject(), unset);
}

class ShippedScenes : public ::testing::TestWithParam<const char*> {
protected:
    Engine engine;
    test::FreshPlayerData player;
};

TEST_P(ShippedScenes, SetEveryReferenceTheCodeReads) {
    ASSERT_TRUE(engine.scenes().loadNow(GetParam()));
    engine.run(30); // past every start, the first attempt built
    std::vector<std::string> unset;
    for (Scene* scene : engine.scenes().loaded())
        for (GameObject* root : scene->rootObjects())
            collectUnset(*root, unset);
    std::string list;
    for (const std::string& entry : unset)
        list += "\n  " + entry;
    EXPECT_TRUE(unset.empty()) << "unset references:" << list;
}

INSTANTIATE_TEST_SUITE_P(Scenes, ShippedScenes, ::testing::Values("first", "menu", "gameplay", "editor"));

} // namespace
} // namespace sd
