/*
 * Builds the column of map rows from the stored map index and keeps it in step as maps come and
 * go. Enabling the component rebuilds the whole list through LoadLevel and disabling it destroys
 * the rows; in between, CreatNewLevel and DeleteLevel write the index and shift the existing rows
 * instead of rebuilding. Rows come from makeRow, which places a template copy and has its
 * UILevelGame fill itself in. listLevel, finalList and limitDown describe the same column, so a
 * change to one has to be matched in the others.
 */
#include "game/editor/UIGirdLevel.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/Template.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIScrollView.h"
#include "engine/ui/UIWidget.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/editor/UILevelGame.h"
#include "game/editor/UIMainGame.h"
#include "game/progress/GameFlowData.h"
#include "game/screens/ShopCoinUI.h"
#include "game/startup/LoadUIAsync.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(UIGirdLevel);

namespace {

// Shared with UILevelGame::TweenPosDown, so a placed row and a row that slid up land on the same
// grid.
constexpr float rowStep = UILevelGame::rowSpacing;

void moveBy(GameObject& object, float dy) {
    Vector3 p = object.transform().localPosition();
    object.transform().setLocalPosition({p.x, p.y + dy, p.z});
}

} // namespace

void UIGirdLevel::reflect(Fields<UIGirdLevel>& f) {
    f.field("finalList", &UIGirdLevel::finalList, "marker after the last row")
        .field("grid", &UIGirdLevel::grid, "parent of the rows")
        .field("prefabLevel", &UIGirdLevel::prefabLevel, "the row template")
        .field("panelNameLevel", &UIGirdLevel::panelNameLevel, "the naming panel")
        .field("scrollRect", &UIGirdLevel::scrollRect)
        .field("buttonNewLevel", &UIGirdLevel::buttonNewLevel)
        .field("buttonBack", &UIGirdLevel::buttonBack)
        .field("pos_x", &UIGirdLevel::pos_x)
        .field("pos_y", &UIGirdLevel::pos_y, "the top row's height in the content");
}

void UIGirdLevel::awake() {
    // The first component to wake keeps the slot; onDestroy clears it only for its holder, so
    // destroying a second one leaves the first registered.
    if (!instance) instance = Ref<UIGirdLevel>(*this);
    StateDump::add(
        "mapList", [this] { return dumpState(); }, this);
}

void UIGirdLevel::onDestroy() {
    StateDump::remove("mapList", this);
    if (instance.get() == this) instance = nullptr;
    for (const Ref<UIButton>& button : {buttonNewLevel, buttonBack})
        if (button) button->onClick.remove(this);
}

void UIGirdLevel::start() {
    if (buttonNewLevel) buttonNewLevel->onClick.add(this, [this] { OnClickNewLevel(); });
    if (buttonBack) buttonBack->onClick.add(this, [this] { OnClickBack(); });
}

void UIGirdLevel::update() {
    // Escape is the phone's back key: off the list to the menu, unless the naming panel is in front.
    if (Input::getKeyDown(Key::Escape) && !(panelNameLevel && panelNameLevel->activeInHierarchy()))
        OnClickBack();
}

void UIGirdLevel::onEnable() {
    LoadLevel();
    InitScrollRect();
}

void UIGirdLevel::onDisable() { clearRows(); }

void UIGirdLevel::clearRows() {
    for (const Ref<UILevelGame>& row : listLevel)
        if (row) GameObject::destroy(row->gameObject());
    listLevel.clear();
}

// Returns null when the template cannot be instantiated or has no UILevelGame; in the second case
// the fresh object is destroyed first, so no blank row stays under the grid.
UILevelGame* UIGirdLevel::makeRow(const std::string& name, long long score, int id, float y) {
    const Template* row = prefabLevel.get();
    GameObject* object = row ? instantiate(*row, grid ? &grid->transform() : nullptr) : nullptr;
    UILevelGame* level = object ? object->getComponent<UILevelGame>() : nullptr;
    if (!level) {
        Log::warn("Map list: the row template {} has no UILevelGame", prefabLevel.path);
        if (object) GameObject::destroy(*object);
        return nullptr;
    }
    object->transform().setLocalPosition({pos_x, y, 0});
    object->transform().setLocalScale({1, 1, 1});
    // The name goes in before the id: SetId loads the picture, and its fallback looks up a
    // built-in sprite by the map's name.
    level->SetNameLevel(name);
    level->SetScoreLevel(score);
    level->SetId(id);
    return level;
}

void UIGirdLevel::LoadLevel() {
    clearRows();
    std::vector<LevelEditor> index = GameDataEditorMode::GetLevelEditor();
    if (index.empty()) return;
    int k = 0;
    // Walks the index backwards, so the last record stored gets the top place. Deleted records and
    // rows that could not be made do not advance k, which keeps the column free of gaps.
    for (auto record = index.rbegin(); record != index.rend(); ++record) {
        if (record->isDelete) continue;
        if (UILevelGame* row =
                makeRow(record->name, record->bestScore, record->id, pos_y - rowStep * float(k))) {
            listLevel.emplace_back(*row);
            ++k;
        }
    }
    // With pos_y at 320 and three rows, the rows sit at 320, -15 and -350, limitDown is 1005 and
    // the marker goes to -685.
    limitDown = rowStep * float(k);
    if (finalList) finalList->transform().setLocalPosition({pos_x, pos_y - rowStep * float(k), 0});
}

void UIGirdLevel::InitScrollRect() {
    if (scrollRect) scrollRect->resetPosition();
}

void UIGirdLevel::CreatNewLevel(const std::string& name_level) {
    LevelEditor record;
    record.id = GameDataEditorMode::levelCurrent();
    record.name = trimmed(name_level);
    // Stored before the row is made, because makeRow leads through SetId to CanPlay, which
    // searches the stored records for this id.
    GameDataEditorMode::WriteLevelEditor(record);
    // Moves the counter on, so the next new map does not reuse this id.
    GameDataEditorMode::setLevelCurrent(record.id + 1);

    // The new row takes the top place and is not in listLevel yet, so the loop below moves just
    // the older rows down by one step.
    UILevelGame* row = makeRow(record.name, 0, record.id, pos_y);
    for (const Ref<UILevelGame>& other : listLevel)
        if (other) moveBy(other->gameObject(), -rowStep);
    if (finalList) moveBy(finalList->gameObject(), -rowStep);
    // Back to the top, where the new map is.
    InitScrollRect();
    if (!row) return;
    listLevel.emplace_back(*row);
    limitDown += rowStep;
}

// Relies on ids falling from the top of the list to the bottom: a smaller id means an older row
// further down, which has to move up. With ids 5, 4, 3 at 320, -15 and -350, deleting 4 sends 3 to
// -15 and leaves 5 alone.
void UIGirdLevel::DeleteLevel(int id) {
    UILevelGame* gone = nullptr;
    for (const Ref<UILevelGame>& row : listLevel) {
        if (!row) continue;
        if (row->idUI == id) {
            gone = row.get();
            ReSave(id);
        } else if (row->idUI < id) {
            row->TweenPosDown();
        }
    }
    if (!gone) return;
    if (finalList) moveBy(finalList->gameObject(), rowStep);
    // Takes the row out of the list before its object is destroyed, and drops references that have
    // gone empty along with it.
    std::erase_if(listLevel, [&](const Ref<UILevelGame>& row) { return !row || row.get() == gone; });
    GameObject::destroy(gone->gameObject());
    limitDown -= rowStep;
    GameDataEditorMode::DeleteLevelEditorData(id);
}

// Marks the map's record as deleted while carrying over its name and best score; LoadLevel and
// CanPlay then pass over it. The loop ends right after the write, so it does not go on through the
// records once they have changed.
void UIGirdLevel::ReSave(int idLevel) {
    for (const LevelEditor& stored : GameDataEditorMode::GetLevelEditor()) {
        if (stored.id != idLevel) continue;
        LevelEditor record;
        record.id = idLevel;
        record.isDelete = true;
        record.canPlay = false;
        record.name = stored.name;
        record.bestScore = stored.bestScore;
        GameDataEditorMode::WriteLevelEditor(record);
        return;
    }
}

void UIGirdLevel::OnClickNewLevel() {
    if (panelNameLevel) panelNameLevel->setActive(true);
}

void UIGirdLevel::OnClickBack() {
    if (Ref<GameFlowData> data = GameFlowData::instance()) data->loadLevelsList = false;
    if (Ref<ShopCoinUI> coins = ShopCoinUI::instance()) coins->SetCoin(true);
    // Skipped while a load is running, so pressing Escape or the button again does not start a
    // second one.
    if (LoadUIAsync::instance && !LoadUIAsync::instance->isLoading()) LoadUIAsync::instance->LoadMenu();
}

std::string UIGirdLevel::trimmed(std::string_view text) {
    constexpr std::string_view space = " \t\r\n\f\v";
    std::size_t first = text.find_first_not_of(space);
    // Text of white space alone ends here; substr would throw on a start of npos. Otherwise "  my
    // map " has its first character at 2 and its last at 7, giving a length of 6.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(space) - first + 1));
}

// Sorts by height because listLevel's order is not the screen order: LoadLevel fills it from the
// top down, while CreatNewLevel appends the row that belongs on top. Resting positions are
// compared, so rows still sliding already count at their final places.
std::vector<UILevelGame*> UIGirdLevel::rowsTopDown() const {
    std::vector<UILevelGame*> rows;
    for (const Ref<UILevelGame>& row : listLevel)
        if (row) rows.push_back(row.get());
    std::stable_sort(rows.begin(), rows.end(), [](UILevelGame* a, UILevelGame* b) {
        return a->restingPosition().y > b->restingPosition().y;
    });
    return rows;
}

// The panel is null without a UIMainGame. hasScreenshot goes by the "MapShot" prefix that
// LoadScreenShot gives to saved pictures, so the two have to change together.
Json UIGirdLevel::dumpState() const {
    Json rows = Json::array();
    for (UILevelGame* row : rowsTopDown())
        rows.push_back({{"id", row->idUI},
                        {"name", row->mapName},
                        {"bestScore", row->scoreBest},
                        {"canPlay", row->canPlay},
                        {"hasScreenshot", row->picture.rfind("MapShot", 0) == 0},
                        {"picture", row->picture},
                        {"y", row->restingPosition().y}});
    return {{"panel", UIMainGame::instance ? Json(UIMainGame::instance->shownPanel()) : Json(nullptr)},
            {"rows", rows},
            {"limitDown", limitDown}};
}

} // namespace sd
