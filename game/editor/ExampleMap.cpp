/*
 * Writes a prepared map into the editor's storage when it awakes: first the index record, then the
 * object records, both under the id that the stored counter gives. The counter is raised only
 * after both, so the two steps agree on the id and the next map gets a fresh one.
 */
#include "game/editor/ExampleMap.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/editor/ObjectChildren.h"
#include "game/editor/ObjectMapInfo.h"

namespace sd {

SD_COMPONENT(ExampleMap);

void ExampleMap::reflect(Fields<ExampleMap>& f) {
    f.field("listObjectChildren", &ExampleMap::listObjectChildren, "the map's objects, the doll first")
        .field("nameMap", &ExampleMap::nameMap, "the map's name; also names its built-in picture");
}

void ExampleMap::awake() {
    SaveLevel();
    SaveDataMap();
}

void ExampleMap::SaveLevel() {
    LevelEditor record;
    record.id = GameDataEditorMode::levelCurrent();
    record.name = nameMap;
    if (!listObjectChildren.empty() && listObjectChildren.front()) {
        Vector3 doll = listObjectChildren.front()->posParent();
        record.posDoll = doll;
        record.posCamera = {doll.x, doll.y, -10};
    }
    GameDataEditorMode::WriteLevelEditor(record);
}

void ExampleMap::SaveDataMap() {
    idLevelCurrent = GameDataEditorMode::levelCurrent();
    std::vector<ObjectMapInfo> records;
    for (const Ref<ObjectChildren>& object : listObjectChildren) {
        // Empty references and objects of kind -1, the kind the editor gives its dolls, take no
        // number: a doll followed by two objects yields ids 1 and 2.
        if (!object || object->idObject == -1) continue;
        object->idObjectInMap = int(records.size()) + 1;
        ObjectMapInfo record;
        record.idObject = object->idObjectInMap;
        record.idClassified = object->idObject;
        record.isExist = true;
        record.objectmap = object->objectMap;
        record.SetTransformObject(*object);
        records.push_back(record);
    }
    GameDataEditorMode::WriteLevelMapEditorBatch(records, idLevelCurrent);
    GameDataEditorMode::setLevelCurrent(idLevelCurrent + 1);
}

} // namespace sd
