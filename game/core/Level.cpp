/*
 * Runs a level through its attempts and reports its state for the state dump. Creation gathers the
 * placers of the level's tree into one list, and showing, hiding, resetting, clearing and
 * exporting props all work on that list, skipping references that have gone null. Starting an
 * attempt also sweeps the whole scene, looking up each component's type name in a shared table of
 * reset actions that other source files can fill. The bounds and hazard boxes are computed from
 * the colliders on each call, not cached, so they follow the current scene.
 */
#include "game/core/Level.h"

#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StateDump.h"
#include "game/core/GameController.h"
#include "game/core/IngameCamera.h"
#include "game/core/Prop.h"
#include "game/core/PropPlacer.h"
#include "game/core/WorldBox.h"
#include "game/ragdoll/Ground.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace sd {

SD_COMPONENT(Level);

namespace {

// The table is a local static, built on first use, so static initialisers in other source files
// can register actions whatever order those files are initialised in.
std::map<std::string, std::function<void(Component&)>, std::less<>>& resetActions() {
    static std::map<std::string, std::function<void(Component&)>, std::less<>> actions;
    return actions;
}

void destroyObject(Component& c) { GameObject::destroy(c.gameObject()); }

// Projectiles of an earlier attempt may lie anywhere in the scene, not only under the level.
[[maybe_unused]] const bool strayProjectiles =
    Level::setResetAction("Arrow", destroyObject) && Level::setResetAction("ExplodingBlade", destroyObject);

Json spawnJson(const Ref<GameObject>& spawn) {
    if (!spawn) return nullptr;
    Vector3 p = spawn->transform().position();
    return Json::array({p.x, p.y});
}

// What a player reads as ground: every collider marked as ground, tilted ramps as their boxes.
Json groundBoxes(const Level& level) {
    Json boxes = Json::array();
    for (Ground* ground : level.gameObject().getComponentsInChildren<Ground>())
        for (Collider* collider : ground->gameObject().getComponents<Collider>())
            boxes.push_back(WorldBox::json(collider->bounds()));
    return boxes;
}

Json hazardBoxes(const Level& level) {
    Json boxes = Json::array();
    for (const Rect& box : level.hazardBounds())
        boxes.push_back(WorldBox::json(box));
    return boxes;
}

Json dumpLevel() {
    // The controller's level; a scene may hold others (the map builder's stand-in).
    Level* level = GameController::instance ? GameController::instance->currentLevel.get() : nullptr;
    if (!level && Engine::exists()) level = Engine::instance().scenes().active().findObjectOfType<Level>();
    if (!level) return nullptr;
    Json placers = Json::array();
    // An empty or vanished placer still writes -1, so positions in the array match those in
    // placers: props 4, none and 7 give [4, -1, 7].
    for (const Ref<PropPlacer>& placer : level->placers)
        placers.push_back(placer && placer->currentProp ? placer->currentProp->id : -1);
    return Json{
        {"levelID", level->levelID},
        {"placers", placers},
        {"bounds", WorldBox::json(level->sceneryBounds())},
        {"spawns",
         {{"noVehicle", spawnJson(level->noVehicleSpawn)}, {"vehicle", spawnJson(level->vehicleSpawn)}}},
        {"grounds", groundBoxes(*level)},
        {"hazards", hazardBoxes(*level)}};
}

} // namespace

void Level::reflect(Fields<Level>& f) {
    f.field("levelID", &Level::levelID, "the level's number")
        .field("price", &Level::price, "coins to unlock it")
        .field("noVehicleSpawn", &Level::noVehicleSpawn, "where the doll stands on foot")
        .field("vehicleSpawn", &Level::vehicleSpawn, "where the doll and its vehicle stand")
        .field("levelName", &Level::levelName, "shown in the level list")
        .field("specialUnlock", &Level::specialUnlock, "the unlock mission")
        .field("xBound", &Level::xBound, "local x range of the decorative pieces")
        .field("yBound", &Level::yBound, "local y range of the decorative pieces");
}

std::optional<Rect> Level::sceneryBounds() const {
    std::optional<Rect> box;
    // Colliders attached to a rigidbody are left out, as they can move. The box starts empty
    // rather than as a zero rectangle, which would stretch the result to the world's origin.
    for (Collider* collider : gameObject().getComponentsInChildren<Collider>())
        if (!collider->attachedRigidbody())
            box = box ? WorldBox::unite(*box, collider->bounds()) : collider->bounds();
    return box;
}

std::vector<Rect> Level::hazardBounds() const {
    std::vector<Rect> boxes;
    for (Transform* child : transform().children()) {
        const GameObject& piece = child->gameObject();
        // One Ground or PropPlacer found in a piece rules out the whole piece, including any
        // hazard colliders beneath it. Unlike the scenery bounds, colliders with a rigidbody count
        // here.
        if (piece.getComponentInChildren<Ground>() || piece.getComponentInChildren<PropPlacer>()) continue;
        std::optional<Rect> box;
        for (Collider* collider : piece.getComponentsInChildren<Collider>())
            box = box ? WorldBox::unite(*box, collider->bounds()) : collider->bounds();
        // A piece without colliders adds no box, so the result can be shorter than the list of
        // children.
        if (box) boxes.push_back(*box);
    }
    return boxes;
}

bool Level::setResetAction(std::string typeName, std::function<void(Component&)> action) {
    // A second registration under the same name replaces the first. The constant true result lets
    // a static initialiser make the call and chain several with &&.
    resetActions()[std::move(typeName)] = std::move(action);
    return true;
}

void Level::awake() {
    // Emptied first, so that running this again would not list placers twice.
    placers.clear();
    for (PropPlacer* placer : gameObject().getComponentsInChildren<PropPlacer>())
        placers.emplace_back(placer);
    hidePropPlacers();
    for (Ground* ground : gameObject().getComponentsInChildren<Ground>(true))
        if (auto* sprite = ground->getComponent<SpriteRenderer>()) sprite->setColor(groundColor);
    // The dump function holds no pointer to this level; it looks up the current one each time it
    // runs.
    StateDump::add("level", dumpLevel);
}

void Level::ResetLevel() {
    specialUnlock.doneFromStart = specialUnlock.hasItemUnlocked();
    for (Ref<PropPlacer>& placer : placers)
        if (placer) placer->ResetProp();
    for (Component* c : gameObject().scene().findObjectsOfType<Component>()) {
        // The match is on the exact type name, so a type without its own entry is left alone.
        auto action = resetActions().find(c->typeName());
        if (action != resetActions().end()) action->second(*c);
    }
}

void Level::showPropPlacers() {
    for (Ref<PropPlacer>& placer : placers)
        if (placer) placer->Show();
}

void Level::hidePropPlacers() {
    for (Ref<PropPlacer>& placer : placers)
        if (placer) placer->Hide();
}

void Level::clearProps() {
    for (Ref<PropPlacer>& placer : placers)
        if (placer) placer->RemoveProp();
}

// The camera gets its own copy of the list, replacing the previous level's; later changes to
// placers reach it only through another export.
void Level::exportPropPlacers(IngameCamera& ic) { ic.loadedPropPlacers = placers; }

} // namespace sd
