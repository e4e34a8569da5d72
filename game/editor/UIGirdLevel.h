#pragma once

#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>
#include <string_view>
#include <vector>

namespace sd {

class UIButton;
class UILevelGame;
class UIScrollView;
class UIWidget;

// The list of the player's maps, newest first: rebuilt from the map index each time it is shown, destroyed
// when hidden. New maps go in at the top; a deleted row goes and the older rows below it move up.
class UIGirdLevel : public Component {
public:
    static inline Ref<UIGirdLevel> instance;

    /// A marker after the last row: the scroll view's content ends there.
    Ref<UIWidget> finalList;
    /// Parent of the rows.
    Ref<GameObject> grid;
    TemplateRef prefabLevel;
    Ref<GameObject> panelNameLevel;
    /// The scroll view of the rows.
    Ref<UIScrollView> scrollRect;
    Ref<UIButton> buttonNewLevel, buttonBack;
    /// The rows, in creation order.
    std::vector<Ref<UILevelGame>> listLevel;
    float pos_x = 0, pos_y = 320;
    /// How far the content scrolls down: the rows' height.
    float limitDown = 0;

    static void reflect(Fields<UIGirdLevel>& f);

    void LoadLevel();
    void CreatNewLevel(const std::string& name_level);
    void DeleteLevel(int id);
    void ReSave(int idLevel);
    void InitScrollRect();
    void OnClickNewLevel();
    void OnClickBack();

    // `text` without leading and trailing white space.
    static std::string trimmed(std::string_view text);
    // Rows from the top of the list down.
    std::vector<UILevelGame*> rowsTopDown() const;
    Json dumpState() const;

    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

private:
    UILevelGame* makeRow(const std::string& name, long long score, int id, float y);
    void clearRows();
};

} // namespace sd
