#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <vector>

namespace sd {

class TweenPosition;
class TweenRotation;
class UIButton;
class UISlider;

// The open map's panel: the sliding palette (one button per placeable object, by template index, and per
// doll, by doll id) behind a tab that steps through four states, the tools that act on the selection or the
// map, and the zoom slider.
//
// The tab's cycle: closed → objects open → objects and dolls open → dolls closed again → closed. Each step
// slides the lists and the tab to their places (horizontal positions in UI units, below), and the tab's
// arrow turns to point back once both lists are out and forward once both are in.
class UIPanelCreatMap : public Component {
public:
    static inline Ref<UIPanelCreatMap> instance;

    Ref<UIButton> btnTab;
    /// The doll list and the object list of the palette.
    Ref<GameObject> listRuvavade, listItem;
    /// Shown after a save: the map-name panel.
    Ref<GameObject> panelRealize;
    /// Slides of the doll list, the object list and the tab, and the turn of the tab's arrow.
    Ref<TweenPosition> tweenPosStick, tweenPosItem, tweenPosTab;
    Ref<TweenRotation> tweenRoTab;
    Ref<UIButton> btnRotate, btnDuplicate, btnDelete;
    /// The zoom slider: 0 is the closest view, 1 the widest.
    Ref<UISlider> sliderOrthor;
    std::vector<Ref<UIButton>> itemButtons;
    std::vector<Ref<UIButton>> dollButtons;
    Ref<UIButton> buttonUndo, buttonRedo, buttonSave;
    /// Back to the map list, closing the map.
    Ref<UIButton> buttonMaps;
    /// Open the bonus-item panel: its button and the locks over the bonus objects.
    std::vector<Ref<UIButton>> bonusButtons;

    /// Where the lists and the tab rest, horizontal local positions.
    float pos_stick_1 = -680, pos_stick_2 = -270;               ///< Doll list in, out.
    float pos_item_1 = -360, pos_item_2 = -150;                 ///< Object list in, out.
    float pos_tab_0 = -920, pos_tab_1 = -720, pos_tab_2 = -520; ///< Tab with nothing, objects, both out.
    /// Seconds of a slide, after which the arrow turns.
    float slideTime = 0.3f;
    /// The camera's half height at the slider's two ends.
    float zoomMin = 8, zoomMax = 90;

    bool tabRuvavade = false, tabItem = false;
    /// Set while a slide is under way: taps on the tab wait for it.
    bool isTab = false;
    bool isTabItemOpen = false, isTabRuvavadeOpen = false;

    static void reflect(Fields<UIPanelCreatMap>& f);

    void OnClickBtnTab();
    void OnClickBtnRealize();
    void OnClicBtnDuplicate();
    void OnClickBtnDelete();
    void OnClickRotate();
    // The slider moved: the camera's half height follows.
    void OnChangeOrthor(float value);

    void awake() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void Tab();
    void TabItemOpen();
    void TabRuvavadeOpen();
    void TabRuvavadeHiden();
    void TabItemHiden();
    // Slides the list or tab to x, from where it is now.
    void slide(TweenPosition* tween, float toX);
    void turnArrow(float toZ);
};

} // namespace sd
