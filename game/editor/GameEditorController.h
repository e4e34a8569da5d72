#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/editor/EditorHistory.h"

#include <string>
#include <vector>

namespace sd {

class ObjectChildren;
class UIWidget;

// The editor screen's controller: opens a map (its doll and objects from the stored records), places,
// duplicates, deletes and turns objects, swaps the doll, keeps one object selected, decides whether the map
// may be played, saves it (object records, map record, screenshot), and undoes and redoes changes.
class GameEditorController : public Component {
public:
    /// Template indices of the two objects the rotate button turns.
    static constexpr int sawIndex = 6;
    static constexpr int fanIndex = 11;
    /// Where a duplicate goes, from its source.
    static constexpr Vector3 duplicateOffset{5, 5, 0};
    /// The picture stored with a map, pixels.
    static constexpr int screenshotSize = 250;

    static inline Ref<GameEditorController> instate;

    /// A point at the centre of the view: where new objects go.
    Ref<GameObject> centePoint;
    /// Parent of the doll and of every placed object.
    Ref<GameObject> levelParent;
    /// Placeable objects by template index, and the editor dolls by doll id.
    std::vector<TemplateRef> items;
    std::vector<TemplateRef> list_doll;
    Ref<GameObject> mainCamera;
    /// Shown only while the screenshot is taken.
    Ref<GameObject> bg;
    /// The map list and the map panel with its palette.
    Ref<GameObject> panelListMap, panelCreatMap;
    /// The buttons that act on the selection.
    Ref<GameObject> buttonDuplicate, buttonDelete, buttonRotate;

    std::vector<Ref<GameObject>> dolls;
    std::vector<Ref<GameObject>> map_current;
    int idLevelCurrent = 0;
    long long bestScore = 0;
    std::string nameLevelCurrent;
    int number_object_in_map = 0;
    int id_next_object = 1;
    int id_active_object = 0;
    float boundXMin = 0, boundXMax = 0, boundYmin = 0, boundYMax = 0;

    static void reflect(Fields<GameEditorController>& f);

    void LoadLevelEditor();
    void LoadLevelCurrent(int idLevel, const std::string& name, long long score);
    // Closes the open map: its doll and objects go; nothing is stored.
    void CloseMap();
    void CreatItem(int id);
    void DeleteItem();
    void DuplicateItem();
    void RotateItem();
    void AddDoll(int id);
    void SaveGame();
    bool GetFlagCollider() const;
    bool canPlay() const { return !GetFlagCollider(); }

    void ClickObject(int idObject);
    void ActiveMask(int idObject);
    void DisableMask(int idObject);
    void ActiveBtn(bool active);
    void ActiveBtnRotate(bool active);

    void BoundLevel();
    void SaveDataMap();
    void SaveDataLevel();
    void SreenShotLevel();

    // Moves the selected object by `delta` (the arrow keys), as one step of the history.
    void NudgeSelection(Vector3 delta);
    // A gesture that changes the map over several frames starts and ends.
    void beginChange();
    void endChange();
    void Undo();
    void Redo();
    int undoDepth() const { return history_.undoDepth(); }
    int redoDepth() const { return history_.redoDepth(); }
    // A map is open.
    bool hasMap() const { return mapOpen_; }
    // The first doll, and its template index.
    ObjectChildren* doll() const;
    int dollKind() const { return dollKind_; }
    ObjectChildren* objectWithId(int idObject) const;

    Json dumpState() const;

    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

private:
    GameObject* createObject(int kind);
    GameObject* createDoll(int kind, Vector3 position);
    void subscribe(ObjectChildren& object);
    void subscribeDoll(ObjectChildren& doll);
    void removeDolls();
    void ClearMap();
    void removeObject(ObjectChildren& object);
    ObjectMapInfo recordOf(const ObjectChildren& object) const;
    Vector3 centre() const;
    EditorHistory::Snapshot snapshot() const;
    void restoreSnapshot(const EditorHistory::Snapshot& snapshot);

    EditorHistory history_;
    int dollKind_ = 0;
    bool mapOpen_ = false;
};

} // namespace sd
