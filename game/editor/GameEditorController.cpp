/*
 * Runs the map editor: it opens a stored map as live objects, applies edits to the selection,
 * keeps an undo history and writes results back through GameDataEditorMode. map_current holds the
 * placed objects, dolls holds the doll, and id_active_object names the selected object, with 0 for
 * none. An edit takes its snapshot before anything changes and records it only once the change is
 * certain. Creating, duplicating and deleting write their object at once, while a nudge waits for
 * SaveGame. Undo and redo bring the scene to a snapshot and then run that same save.
 */
#include "game/editor/GameEditorController.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Singleton.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "engine/ui/UILabel.h"
#include "game/editor/CheckCollision.h"
#include "game/editor/DragObjectMove.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/editor/ObjectChildren.h"
#include "game/editor/ScreenshotHandle.h"
#include "game/screens/ShopCoinUI.h"
#include "game/services/PelmoraBridge.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(GameEditorController);

namespace {

Json vectorJson(Vector3 v) { return Json::array({v.x, v.y, v.z}); }

// The rotate button is shown for these kinds only, and RotateItem applies the same test before it
// turns anything.
bool turnable(int kind) {
    return kind == GameEditorController::sawIndex || kind == GameEditorController::fanIndex;
}

// The name other trackers record for an object: its kind and its id, so that no name contains another.
void nameTracker(ObjectChildren& object) {
    if (!object.objectCollision) return;
    std::string kind = object.gameObject().name();
    // Cutting at the first "<" lets a name that already carries an id be reused: "Fan<3>" with id
    // 7 becomes "Fan<7>". A name without "<" is taken whole, since find then returns npos. The
    // closing bracket keeps "Fan<1>" from being contained in "Fan<12>".
    object.objectCollision->gameObject().setName(
        fmt::format("{}<{}>", kind.substr(0, kind.find('<')), object.idObjectInMap));
}

// Gives null both for an empty reference and for an object without the component, so callers need
// a single test.
ObjectChildren* childrenOf(const Ref<GameObject>& object) {
    return object ? object->getComponent<ObjectChildren>() : nullptr;
}

} // namespace

void GameEditorController::reflect(Fields<GameEditorController>& f) {
    f.field("centePoint", &GameEditorController::centePoint, "centre of the view: where new objects go")
        .field("levelParent", &GameEditorController::levelParent, "parent of the doll and the objects")
        .field("items", &GameEditorController::items, "placeable objects by template index")
        .field("list_doll", &GameEditorController::list_doll, "editor dolls by doll id")
        .field("mainCamera", &GameEditorController::mainCamera)
        .field("bg", &GameEditorController::bg, "shown only while the screenshot is taken")
        .field("panelListMap", &GameEditorController::panelListMap, "the map list")
        .field("panelCreatMap", &GameEditorController::panelCreatMap, "the map panel with the palette")
        .field("buttonDuplicate", &GameEditorController::buttonDuplicate)
        .field("buttonDelete", &GameEditorController::buttonDelete)
        .field("buttonRotate", &GameEditorController::buttonRotate);
}

void GameEditorController::awake() {
    // If the claim fails, this instance registers no state dump and leaves the existing one alone.
    if (!claimSingleton(instate, *this)) return;
    StateDump::add("editor", [this] { return dumpState(); });
}

void GameEditorController::onDestroy() {
    // Only the instance that holds the singleton may clear it; the end of any other must leave the
    // pointer and the dump entry in place.
    if (instate.get() != this) return;
    instate = nullptr;
    StateDump::remove("editor");
}

void GameEditorController::start() {
    // The scene loader slows the game down while it loads; the editor runs at normal speed.
    Time::setTimeScale(1);
    if (Ref<ShopCoinUI> coins = ShopCoinUI::instance()) coins->SetCoin(false);
    if (PelmoraBridge::instance) PelmoraBridge::instance->HidePromotion();
    LoadLevelEditor();
}

void GameEditorController::lateUpdate() { CheckCollision::scanOverlaps(); }

void GameEditorController::LoadLevelEditor() {
    if (!GameDataEditorMode::isBackToLevelCurrent) return;
    // Cleared before the search, so a map that is missing from the index does not cause another
    // attempt at the next start.
    GameDataEditorMode::isBackToLevelCurrent = false;
    if (panelListMap) panelListMap->setActive(false);
    if (panelCreatMap) panelCreatMap->setActive(true);
    for (const LevelEditor& level : GameDataEditorMode::GetLevelEditor())
        if (level.id == GameDataEditorMode::id_level_current) {
            LoadLevelCurrent(level.id, level.name, level.bestScore);
            return;
        }
}

// Drops the marker's depth, so a marker at (2, 3, -10) gives (2, 3, 0) and new objects lie in the
// plane z = 0.
Vector3 GameEditorController::centre() const {
    Vector3 p = centePoint ? centePoint->transform().position() : Vector3{};
    return {p.x, p.y, 0};
}

// The two events do opposite halves of a selection: the first clears the marks of everything
// except `id`, the second turns on the mark and the buttons for `id`.
void GameEditorController::subscribe(ObjectChildren& object) {
    object.EventOnclick(
        this, [this](int id) { DisableMask(id); }, true);
    object.EventClickObject(
        this, [this](int id) { ClickObject(id); }, true);
}

void GameEditorController::subscribeDoll(ObjectChildren& doll) {
    // The doll raises both through OnClick: its selection first, then everyone else's deselection.
    doll.EventClickObject(
        this,
        [this](int id) {
            ClickObject(id);
            DisableMask(id);
        },
        true);
}

// Returns null, leaving dolls and dollKind_ as they were, when the template or the instance is
// missing. It does not remove an earlier doll; callers run removeDolls first, because doll() looks
// only at the front of the list.
GameObject* GameEditorController::createDoll(int kind, Vector3 position) {
    if (kind < 0 || std::size_t(kind) >= list_doll.size() || !list_doll[std::size_t(kind)]) {
        Log::warn("Editor: no doll template {}", kind);
        return nullptr;
    }
    Transform* parent = levelParent ? &levelParent->transform() : nullptr;
    GameObject* doll = instantiate(*list_doll[std::size_t(kind)].get(), parent);
    if (!doll) return nullptr;
    doll->transform().setPosition(position);
    dolls.emplace_back(doll);
    dollKind_ = kind;
    if (auto* children = doll->getComponent<ObjectChildren>()) {
        // Placed objects are numbered from 1, so 0 is free to mean the doll. Kind -1 lies outside
        // the template indexes, and createObject would refuse it.
        children->idObjectInMap = 0;
        children->idObject = -1;
        subscribeDoll(*children);
    }
    return doll;
}

void GameEditorController::removeDolls() {
    for (const Ref<GameObject>& doll : dolls)
        if (doll) GameObject::destroy(doll.get());
    dolls.clear();
}

ObjectChildren* GameEditorController::doll() const {
    return dolls.empty() ? nullptr : childrenOf(dolls.front());
}

// Searches placed objects only. Id 0, which stands for the doll or for no selection, therefore
// finds nothing, and callers such as NudgeSelection rely on that.
ObjectChildren* GameEditorController::objectWithId(int idObject) const {
    for (const Ref<GameObject>& object : map_current)
        if (ObjectChildren* children = childrenOf(object); children && children->idObjectInMap == idObject)
            return children;
    return nullptr;
}

// Opens a map in a fixed order: the last doll and the history go first, the index then supplies
// the new doll and camera, and the objects are rebuilt from their records. Handlers are attached
// once all objects have their ids. The closing DisableMask(-1) spares nobody, so the map opens
// with nothing marked.
void GameEditorController::LoadLevelCurrent(int idLevel, const std::string& name, long long score) {
    id_active_object = 0;
    idLevelCurrent = idLevel;
    bestScore = score;
    nameLevelCurrent = name;
    GameDataEditorMode::id_level_current = idLevel;
    // A map opened after another in the same visit starts afresh: no doll and no picture frame of the last.
    removeDolls();
    boundXMin = boundXMax = boundYmin = boundYMax = 0;
    history_.clear();
    mapOpen_ = true;

    // These values stand if the index has no entry for the map, so doll 0 is then created at the
    // default position.
    int dollId = 0;
    Vector3 dollPosition, cameraPosition;
    for (const LevelEditor& level : GameDataEditorMode::GetLevelEditor())
        if (level.id == idLevel) {
            dollId = int(level.doll);
            dollPosition = level.posDoll;
            cameraPosition = level.posCamera;
            break;
        }
    Log::debug("Doll at {} {} {}", dollPosition.x, dollPosition.y, dollPosition.z);
    createDoll(dollId, dollPosition);
    if (mainCamera) mainCamera->transform().setPosition(cameraPosition);

    ClearMap();
    std::vector<ObjectMapInfo> records = GameDataEditorMode::GetLevelEditorMap(idLevel);
    // Deleted records are counted as well, because they keep their ids in the file. With records
    // 1, 2 and 3, of which 2 is deleted, two objects appear and the next id is 4, so no id is
    // handed out twice.
    number_object_in_map = int(records.size());
    id_next_object = number_object_in_map + 1;
    for (const ObjectMapInfo& record : records) {
        if (!record.isExist) continue;
        Log::debug("{}", record.idClassified);
        GameObject* object = createObject(record.idClassified);
        if (!object) continue;
        // createObject has already refused instances without this component, so the pointer needs
        // no test.
        auto* children = object->getComponent<ObjectChildren>();
        children->restore(record);
        nameTracker(*children);
    }
    for (const Ref<GameObject>& object : map_current)
        if (ObjectChildren* children = childrenOf(object)) subscribe(*children);
    DisableMask(-1);
}

// Nothing is saved here. Once mapOpen_ is false, CreatItem, AddDoll, SaveGame and beginChange
// return without effect until a map is loaded again.
void GameEditorController::CloseMap() {
    ClearMap();
    removeDolls();
    history_.clear();
    id_active_object = 0;
    ActiveBtn(false);
    ActiveBtnRotate(false);
    mapOpen_ = false;
}

void GameEditorController::ClearMap() {
    for (const Ref<GameObject>& object : map_current)
        if (object) GameObject::destroy(object.get());
    map_current.clear();
}

// Adds a bare instance to map_current and leaves its id, kind, tracker name and handlers to the
// caller, because placing an object and restoring one fill them in differently. A non-null result
// is certain to have an ObjectChildren: an instance without one is destroyed before it can enter
// the list.
GameObject* GameEditorController::createObject(int kind) {
    if (kind < 0 || std::size_t(kind) >= items.size() || !items[std::size_t(kind)]) {
        Log::warn("Editor: no object template {}", kind);
        return nullptr;
    }
    Transform* parent = levelParent ? &levelParent->transform() : nullptr;
    GameObject* object = instantiate(*items[std::size_t(kind)].get(), parent);
    if (!object || !object->getComponent<ObjectChildren>()) {
        Log::warn("Editor: object template {} has no ObjectChildren", kind);
        if (object) GameObject::destroy(object);
        return nullptr;
    }
    map_current.emplace_back(object);
    return object;
}

// Turns a live object into its stored form, where the names shift: the record's idObject is the
// number within the map, and its idClassified is the template kind that the live object calls
// idObject. The seventh object placed, of kind 4, is stored with idObject 7 and idClassified 4.
ObjectMapInfo GameEditorController::recordOf(const ObjectChildren& object) const {
    ObjectMapInfo record;
    record.idObject = object.idObjectInMap;
    record.idClassified = object.idObject;
    record.isExist = true;
    record.objectmap = object.objectMap;
    record.SetTransformObject(object);
    return record;
}

void GameEditorController::CreatItem(int id) {
    if (!mapOpen_) return;
    // Taken before createObject, which already adds to map_current; a later snapshot would contain
    // the new object, and undo would not remove it. It is recorded only after success, so an
    // unknown kind leaves no undo step.
    EditorHistory::Snapshot before = snapshot();
    GameObject* object = createObject(id);
    if (!object) return;
    history_.record(std::move(before));
    Vector3 at = centre();
    object->transform().setLocalPosition({at.x, at.y, 0});
    auto* children = object->getComponent<ObjectChildren>();
    children->idObjectInMap = id_next_object;
    children->idObject = id;
    nameTracker(*children);
    children->ActiveMask();
    children->ActiveScaleRotateObject();
    subscribe(*children);
    ActiveBtnRotate(turnable(id));
    ActiveBtn(true);
    // Loading derives the next id from the number of records, so each id handed out needs its
    // record in the file even before the map is saved.
    GameDataEditorMode::WriteLevelMapEditor(recordOf(*children), GameDataEditorMode::id_level_current);
    id_active_object = id_next_object;
    if (children->objectCollision) children->objectCollision->isSelect = true;
    DisableMask(id_next_object);
    ++id_next_object;
}

void GameEditorController::DuplicateItem() {
    if (id_active_object == 0) return;
    if (ObjectChildren* source = objectWithId(id_active_object)) {
        EditorHistory::Snapshot before = snapshot();
        Transform* parent = levelParent ? &levelParent->transform() : nullptr;
        GameObject* copy = clone(source->gameObject(), parent);
        if (copy) {
            history_.record(std::move(before));
            map_current.emplace_back(copy);
            // nameTracker takes the kind from this name, so the name has to be set before that
            // call.
            copy->setName(source->gameObject().name());
            copy->transform().setPosition(source->transform().position() + duplicateOffset);
            copy->transform().setLocalEulerAngles(source->transform().localEulerAngles());
            auto* children = copy->getComponent<ObjectChildren>();
            children->idObjectInMap = id_next_object;
            children->idObject = source->idObject;
            // The copy overlaps what it overlaps on its own, from the next scan on.
            if (children->objectCollision) {
                children->objectCollision->listCollision.clear();
                children->objectCollision->isSelect = true;
            }
            nameTracker(*children);
            children->ActiveMask();
            children->ActiveScaleRotateObject();
            subscribe(*children);
            // recordOf reads the id, kind and transform from the live copy, so the write comes
            // after all of them are set.
            GameDataEditorMode::WriteLevelMapEditor(recordOf(*children),
                                                    GameDataEditorMode::id_level_current);
            id_active_object = id_next_object;
            ++id_next_object;
        }
    }
    // Runs whether or not a copy was made: the mark stays on the copy if there is one, and
    // otherwise on the former selection.
    DisableMask(id_active_object);
}

// Takes an object out of the scene but not out of the files; callers write its deletion record
// themselves. The tracker's name is copied before the object is destroyed, because the other
// trackers list their overlaps by name. If they did not drop it, a neighbour could go on reporting
// an overlap with something that is gone.
void GameEditorController::removeObject(ObjectChildren& object) {
    std::string name = object.objectCollision ? object.objectCollision->GetName() : std::string();
    GameObject* root = &object.gameObject();
    // References whose object no longer exists are swept out in the same pass.
    std::erase_if(map_current, [&](const Ref<GameObject>& o) { return o.get() == root || !o; });
    GameObject::destroy(root);
    if (name.empty()) return;
    for (const Ref<GameObject>& other : map_current)
        if (ObjectChildren* children = childrenOf(other); children && children->objectCollision)
            children->objectCollision->RemoveNameCheckMask(name);
    if (ObjectChildren* d = doll(); d && d->objectCollision) {
        d->objectCollision->RemoveNameCheckMask(name);
        d->objectCollision->isSelect = false;
    }
}

void GameEditorController::DeleteItem() {
    if (id_active_object == 0) return;
    ObjectChildren* object = objectWithId(id_active_object);
    if (!object) return;
    history_.record(snapshot());
    // A deletion is stored as a record that carries only the id. The entry stays in the file, so
    // the number of records, from which loading takes the next id, does not fall.
    ObjectMapInfo tombstone;
    tombstone.idObject = object->idObjectInMap;
    GameDataEditorMode::WriteLevelMapEditor(tombstone, GameDataEditorMode::id_level_current);
    if (turnable(object->idObject)) ActiveBtnRotate(false);
    ActiveBtn(false);
    // This comes last because it destroys what `object` points to, and the id and kind are still
    // read above.
    removeObject(*object);
}

void GameEditorController::RotateItem() {
    if (id_active_object == 0) return;
    Log::debug("{}", id_active_object);
    ObjectChildren* object = objectWithId(id_active_object);
    if (!object || !turnable(object->idObject)) return;
    // Recorded only after the tests, so a press with nothing to turn adds no undo step.
    history_.record(snapshot());
    // turnable has left two kinds, so whatever is not a fan here is a saw.
    if (object->idObject == fanIndex)
        object->RotateQuat();
    else
        object->RotateSaw();
}

void GameEditorController::AddDoll(int id) {
    // The range is checked before the old doll is removed, so an id outside list_doll leaves the
    // present doll standing.
    if (!mapOpen_ || id < 0 || std::size_t(id) >= list_doll.size()) return;
    EditorHistory::Snapshot before = snapshot();
    // The names are gathered while the old dolls still exist. The loop at the end uses them to
    // clear the old doll from each object's list of overlaps.
    std::vector<std::string> names;
    for (const Ref<GameObject>& d : dolls)
        if (ObjectChildren* children = childrenOf(d); children && children->objectCollision)
            names.push_back(children->objectCollision->GetName());
    removeDolls();
    // The new doll stands where its record says it does: at the centre of the view.
    if (!createDoll(id, centre())) return;
    history_.record(std::move(before));
    // The map record is stored whole, so the id, name and score are filled in from the values kept
    // since loading; a field left out would fall back to its default in the index.
    LevelEditor record;
    record.id = idLevelCurrent;
    record.isDelete = false;
    record.name = nameLevelCurrent;
    record.doll = ObjectDoll(id);
    record.bestScore = bestScore;
    record.canPlay = !GetFlagCollider();
    record.posDoll = centre();
    record.posCamera = {0, 20, -10};
    GameDataEditorMode::WriteLevelEditor(record);
    for (const std::string& name : names)
        for (const Ref<GameObject>& object : map_current)
            if (ObjectChildren* children = childrenOf(object); children && children->objectCollision)
                children->objectCollision->RemoveNameCheckMask(name);
}

// One overlap anywhere, on an object or on the doll, makes this true, and the map is then stored
// with canPlay false.
bool GameEditorController::GetFlagCollider() const {
    for (const Ref<GameObject>& object : map_current)
        if (ObjectChildren* children = childrenOf(object); children && children->GetFlagCollision())
            return true;
    ObjectChildren* d = doll();
    return d && d->GetFlagCollision();
}

void GameEditorController::ClickObject(int idObject) {
    ActiveMask(idObject);
    DisableMask(id_active_object);
}

// For id 0 the first lookup finds nothing, so the doll's mask comes on and the buttons stay as
// they were.
void GameEditorController::ActiveMask(int idObject) {
    if (ObjectChildren* object = objectWithId(idObject)) {
        object->ActiveMask();
        ActiveBtnRotate(turnable(object->idObject));
        ActiveBtn(true);
    }
    if (idObject == 0)
        if (ObjectChildren* d = doll()) d->ActiveMask();
}

// `idObject` is the one to spare, not the one to clear. With objects 1, 2 and 3, DisableMask(2)
// clears 1, 3 and the doll, DisableMask(0) clears all but the doll, and DisableMask(-1) clears
// everything.
void GameEditorController::DisableMask(int idObject) {
    for (const Ref<GameObject>& object : map_current) {
        ObjectChildren* children = childrenOf(object);
        if (!children || children->idObjectInMap == idObject) continue;
        if (children->objectCollision) children->objectCollision->isSelect = false;
        children->DisableMask();
    }
    if (ObjectChildren* d = doll(); d && d->idObjectInMap != idObject) {
        if (d->objectCollision) d->objectCollision->isSelect = false;
        d->DisableMask();
    }
}

void GameEditorController::ActiveBtn(bool active) {
    if (buttonDuplicate) buttonDuplicate->setActive(active);
    if (buttonDelete) buttonDelete->setActive(active);
}

void GameEditorController::ActiveBtnRotate(bool active) {
    if (buttonRotate) buttonRotate->setActive(active);
}

// The bounds are computed first because the screenshot at the end is framed by them. The
// screenshot step also removes all selection marks, so a save leaves nothing marked.
void GameEditorController::SaveGame() {
    if (!mapOpen_) return;
    BoundLevel();
    SaveDataMap();
    SaveDataLevel();
    SreenShotLevel();
}

// Widens the bounds to take in each placed object. They are 0 when a map opens, so objects
// spanning 2 to 5 in x give a range of 0 to 5. The doll is not measured.
void GameEditorController::BoundLevel() {
    for (const Ref<GameObject>& object : map_current) {
        ObjectChildren* children = childrenOf(object);
        if (!children) continue;
        boundXMin = std::min(boundXMin, children->boundXmin());
        boundYmin = std::min(boundYmin, children->boundYmin());
        boundXMax = std::max(boundXMax, children->boundXmax());
        boundYMax = std::max(boundYMax, children->boundYmax());
    }
    Log::debug("Bound {} {} {} {}", boundXMin, boundXMax, boundYmin, boundYMax);
}

// Writes live objects only. The records of deleted ones remain in the file, because the batch
// updates by id and removes nothing.
void GameEditorController::SaveDataMap() {
    std::vector<ObjectMapInfo> records;
    for (const Ref<GameObject>& object : map_current)
        if (ObjectChildren* children = childrenOf(object)) records.push_back(recordOf(*children));
    GameDataEditorMode::WriteLevelMapEditorBatch(records, idLevelCurrent);
}

void GameEditorController::SaveDataLevel() {
    std::vector<LevelEditor> index = GameDataEditorMode::GetLevelEditor();
    ObjectChildren* d = doll();
    Vector3 dollPosition = d ? d->transform().position() : Vector3{};
    for (const LevelEditor& stored : index) {
        if (stored.isDelete || stored.id != GameDataEditorMode::id_level_current) continue;
        // Starts from the stored record so that its name, score and doll kind survive a write that
        // replaces the whole record.
        LevelEditor record = stored;
        record.canPlay = !GetFlagCollider();
        record.posDoll = dollPosition;
        // The camera is centred on the doll at a fixed depth: a doll at (3, 4, 0) gives (3, 4,
        // -10).
        record.posCamera = {dollPosition.x, dollPosition.y, -10};
        GameDataEditorMode::WriteLevelEditor(record);
    }
}

void GameEditorController::SreenShotLevel() {
    // Spares no id, so no selection mark appears in the picture.
    DisableMask(-1);
    if (bg) bg->setActive(true);
    if (ScreenshotHandle::instance)
        ScreenshotHandle::instance->ScreenShot(screenshotSize, screenshotSize,
                                               GameDataEditorMode::id_level_current, boundXMin, boundXMax,
                                               boundYmin, boundYMax);
    if (bg) bg->setActive(false);
}

void GameEditorController::NudgeSelection(Vector3 delta) {
    // With nothing or the doll selected, the lookup fails and neither the scene nor the history
    // changes. Otherwise each nudge is an undo step of its own.
    ObjectChildren* object = objectWithId(id_active_object);
    if (!object || !object->parent) return;
    history_.record(snapshot());
    Transform& root = object->parent->transform();
    root.setPosition(root.position() + delta);
}

// Brackets a change that lasts longer than one call: this takes the state before it and endChange
// the state after it. Undo and Redo do nothing in between.
void GameEditorController::beginChange() {
    if (mapOpen_) history_.begin(snapshot());
}

void GameEditorController::endChange() {
    // Asks the history and not mapOpen_, so an end without a matching begin has no effect.
    if (history_.changing()) history_.end(snapshot());
}

// Captures the objects, the doll's kind and its position; the selection and the camera are not
// part of it. Sorting by id makes the result independent of the order in map_current, where a
// restored object goes to the end: 1, 3, 2 is still listed as 1, 2, 3.
EditorHistory::Snapshot GameEditorController::snapshot() const {
    EditorHistory::Snapshot s;
    for (const Ref<GameObject>& object : map_current)
        if (ObjectChildren* children = childrenOf(object)) s.objects.push_back(recordOf(*children));
    std::sort(s.objects.begin(), s.objects.end(),
              [](const ObjectMapInfo& a, const ObjectMapInfo& b) { return a.idObject < b.idObject; });
    s.doll = dollKind_;
    if (ObjectChildren* d = doll()) s.dollPosition = d->transform().position();
    return s;
}

// Brings the scene to `s` by differences, so objects present in both keep their instance and
// handlers. With 1 and 3 in the scene and 1 and 2 in the snapshot, 3 is removed, 1 is updated in
// place and 2 is created with its old id. The files follow at the end.
void GameEditorController::restoreSnapshot(const EditorHistory::Snapshot& s) {
    auto inSnapshot = [&](int id) {
        return std::any_of(s.objects.begin(), s.objects.end(),
                           [&](const ObjectMapInfo& r) { return r.idObject == id; });
    };
    // Objects that did not exist then go, as a delete would leave them.
    std::vector<ObjectChildren*> gone;
    for (const Ref<GameObject>& object : map_current)
        if (ObjectChildren* children = childrenOf(object); children && !inSnapshot(children->idObjectInMap))
            gone.push_back(children);
    for (ObjectChildren* children : gone) {
        ObjectMapInfo tombstone;
        tombstone.idObject = children->idObjectInMap;
        GameDataEditorMode::WriteLevelMapEditor(tombstone, idLevelCurrent);
        removeObject(*children);
    }
    for (const ObjectMapInfo& record : s.objects) {
        ObjectChildren* children = objectWithId(record.idObject);
        if (!children) {
            GameObject* object = createObject(record.idClassified);
            if (!object) continue;
            children = object->getComponent<ObjectChildren>();
            // Objects that stayed in the scene already have their handlers, so only a new one is
            // subscribed.
            subscribe(*children);
        }
        children->restore(record);
        // Follows restore because the tracker's name contains the object's id.
        nameTracker(*children);
    }
    // The doll is rebuilt only if its kind differs or none exists; otherwise moving it is enough.
    if (s.doll != dollKind_ || !doll()) {
        removeDolls();
        createDoll(s.doll, s.dollPosition);
    } else if (ObjectChildren* d = doll()) {
        d->transform().setPosition(s.dollPosition);
    }
    // The next lateUpdate would be too late: the save below derives canPlay from the overlap
    // flags, which must match the restored positions.
    CheckCollision::scanOverlaps();
    id_active_object = 0;
    ActiveBtn(false);
    ActiveBtnRotate(false);
    // The files become what a save at that point leaves.
    SaveGame();
    // SaveDataLevel carries the stored doll kind over unchanged, so undoing a change of doll needs
    // this further write. If the kinds already agree, nothing is written.
    LevelEditor dollRecord;
    for (const LevelEditor& stored : GameDataEditorMode::GetLevelEditor())
        if (stored.id == idLevelCurrent && !stored.isDelete && stored.doll != ObjectDoll(s.doll)) {
            dollRecord = stored;
            dollRecord.doll = ObjectDoll(s.doll);
            GameDataEditorMode::WriteLevelEditor(dollRecord);
        }
}

// The present state is handed to the history so that Redo can come back to it. An empty result
// means there is nothing to undo, and the scene stays as it is.
void GameEditorController::Undo() {
    if (history_.changing()) return;
    if (std::optional<EditorHistory::Snapshot> back = history_.undo(snapshot())) restoreSnapshot(*back);
}

void GameEditorController::Redo() {
    if (history_.changing()) return;
    if (std::optional<EditorHistory::Snapshot> forward = history_.redo(snapshot())) restoreSnapshot(*forward);
}

// Reports the state without changing it. A closed map, a missing doll and a missing camera appear
// as null, so a reader can tell them from real zero values.
Json GameEditorController::dumpState() const {
    Json objects = Json::array();
    for (const Ref<GameObject>& object : map_current) {
        ObjectChildren* c = childrenOf(object);
        if (!c) continue;
        Vector3 scale = c->scaleObject();
        objects.push_back({{"id", c->idObjectInMap},
                           {"kind", c->idObject},
                           {"position", vectorJson(c->posParent())},
                           {"rotation", c->rotateParent().z},
                           {"scale", vectorJson(scale)},
                           {"overlapping", c->GetFlagCollision()},
                           {"selected", c->objectCollision && c->objectCollision->isSelect}});
    }
    Json camera = nullptr;
    if (mainCamera) {
        Camera* cam = mainCamera->getComponent<Camera>();
        camera = {{"position", vectorJson(mainCamera->transform().position())},
                  {"size", cam ? cam->orthographicSize : 0.f}};
    }
    ObjectChildren* d = doll();
    return {{"map", mapOpen_ ? Json(idLevelCurrent) : Json(nullptr)},
            {"name", nameLevelCurrent},
            {"objects", objects},
            {"count", objects.size()},
            {"activeObject", id_active_object},
            {"nextObject", id_next_object},
            {"canPlay", canPlay()},
            {"doll", d ? Json{{"kind", dollKind_}, {"position", vectorJson(d->posParent())}} : Json(nullptr)},
            {"camera", camera},
            {"undoDepth", history_.undoDepth()},
            {"redoDepth", history_.redoDepth()}};
}

} // namespace sd
