/*
 * Fills one row of the map list and carries out its buttons. The list sets the name and score
 * first and the id last, since the id triggers the lookup of the play state and the picture.
 * Clicks are passed on through shared instances: deleting goes back to the list, editing to the
 * panel switcher and the editor controller, exporting to the share component. When a row above is
 * deleted, the list calls TweenPosDown, which builds on restingPosition so that quick deletions
 * add up.
 */
#include "game/editor/UILevelGame.h"

#include "engine/platform/Log.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UILabel.h"
#include "engine/ui/UISprite.h"
#include "game/editor/EditorCaption.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/editor/GameEditorController.h"
#include "game/editor/MapPlay.h"
#include "game/editor/UIGirdLevel.h"
#include "game/editor/UIMainGame.h"
#include "game/editor/UIMapShare.h"
#include "game/screens/ShopCoinUI.h"
#include "game/services/Waterfall.h"

namespace sd {

SD_COMPONENT(UILevelGame);

void UILevelGame::reflect(Fields<UILevelGame>& f) {
    f.field("nameLevel", &UILevelGame::nameLevel)
        .field("scoreLevel", &UILevelGame::scoreLevel)
        .field("tweenPosition", &UILevelGame::tweenPosition, "the row's slides")
        .field("screenshot", &UILevelGame::screenshot)
        .field("imageBtn", &UILevelGame::imageBtn, "the play button's picture")
        .field("buttonPlay", &UILevelGame::buttonPlay)
        .field("buttonEdit", &UILevelGame::buttonEdit)
        .field("buttonDelete", &UILevelGame::buttonDelete)
        .field("buttonExport", &UILevelGame::buttonExport, "writes the map to one file");
}

void UILevelGame::start() {
    if (buttonPlay) buttonPlay->onClick.add(this, [this] { OnClickPlayLevel(); });
    if (buttonEdit) buttonEdit->onClick.add(this, [this] { OnClickEditLevel(); });
    if (buttonDelete) buttonDelete->onClick.add(this, [this] { OnClickDeleteLevel(); });
    if (buttonExport)
        buttonExport->onClick.add(this, [this] {
            if (UIMapShare::instance) UIMapShare::instance->Export(idUI);
        });
}

// The callbacks capture this, so they are taken off the buttons before the row is gone; the owner
// passed to add is the key for removing them.
void UILevelGame::onDestroy() {
    for (const Ref<UIButton>& button : {buttonPlay, buttonEdit, buttonDelete, buttonExport})
        if (button) button->onClick.remove(this);
}

// The plain name is kept beside the captioned label text because the picture lookup and the editor
// need it without the caption.
void UILevelGame::SetNameLevel(const std::string& name) {
    mapName = name;
    if (nameLevel) nameLevel->text = EditorCaption::text("editorrowname", "Name: ") + name;
}

void UILevelGame::SetScoreLevel(long long score) {
    scoreBest = score;
    if (scoreLevel)
        scoreLevel->text = EditorCaption::text("editorrowbest", "Best Score: ") + std::to_string(score);
}

// Expects SetNameLevel to have run, as LoadScreenShot may use mapName. canPlay is a copy taken
// here, and it stays as it is until the id is set again.
void UILevelGame::SetId(int id) {
    idUI = id;
    canPlay = CanPlay(id);
    LoadImageBtn(canPlay);
    LoadScreenShot(id);
}

bool UILevelGame::CanPlay(int id) {
    bool play = false;
    // There is no break on a match, so a later record overrides an earlier one: canPlay true
    // followed by false for the same id gives false.
    for (const LevelEditor& level : GameDataEditorMode::GetLevelEditor())
        if (level.id == id && !level.isDelete) play = level.canPlay;
    return play;
}

void UILevelGame::LoadImageBtn(bool play) {
    // An unplayable map's picture gets an opacity of 150/255, about 0.59; the button itself stays
    // clickable, so that a click can say why.
    if (imageBtn) imageBtn->color = Color{1, 1, 1, play ? 1.f : 150.f / 255.f};
}

// Tries the map's saved picture first and falls back to a built-in one. A picture that is absent
// or cannot be decoded leaves the name empty, which leads to the fallback below.
void UILevelGame::LoadScreenShot(int level) {
    picture.clear();
    if (std::optional<std::vector<std::uint8_t>> bytes = GameDataEditorMode::ReadScreenShot(level)) {
        if (std::optional<Image> image = decodePng(*bytes)) {
            // Named after the map: a later save's picture replaces it when the list is shown again.
            picture = "MapShot" + std::to_string(level);
            if (Renderer::exists()) Renderer::instance().sprites().addFromImage(picture, std::move(*image));
        }
    }
    if (picture.empty()) {
        Log::debug("Load Sprite {}", mapName);
        std::string builtIn = "ImageExample/" + mapName;
        // With a renderer the built-in sprite has to exist, otherwise the name stays empty.
        // Without one there is nothing to check against, so the name is taken as it is.
        if (!Renderer::exists() || Renderer::instance().sprites().contains(builtIn)) picture = builtIn;
    }
    if (screenshot) screenshot->spriteName = picture;
}

void UILevelGame::OnClickPlayLevel() {
    if (!canPlay) {
        if (UIMapShare::instance)
            UIMapShare::instance->say("editorcannotplay", "Cannot play: ", MapPlay::whyNotPlayable(idUI));
        return;
    }
    if (Ref<ShopCoinUI> coins = ShopCoinUI::instance()) coins->SetCoin(true);
    // The advertisement is requested only once the map has really started; the empty callback
    // means that nothing waits for it to end.
    if (MapPlay::start(idUI)) ShowInterstitialWaterfall([] {});
}

void UILevelGame::OnClickEditLevel() {
    // Set before the panel opens: UIPanelCreatMap::onEnable refreshes the bonus locks, and those
    // are read for the map with this id.
    GameDataEditorMode::id_level_current = idUI;
    if (UIMainGame::instance) UIMainGame::instance->PanelCreatMapActive();
    if (GameEditorController::instate)
        GameEditorController::instate->LoadLevelCurrent(idUI, mapName, scoreBest);
}

void UILevelGame::OnClickDeleteLevel() {
    // The list destroys this row's object during the call, so nothing of the row is used
    // afterwards.
    if (UIGirdLevel::instance) UIGirdLevel::instance->DeleteLevel(idUI);
}

// A row without a tween jumps straight to the target. Otherwise both ends are set before the tween
// is rewound and played, so it runs over the new distance.
void UILevelGame::slide(float fromX, float fromY, float toX, float toY) {
    Vector3 to{toX, toY, 0};
    if (!tweenPosition) {
        transform().setLocalPosition(to);
        return;
    }
    tweenPosition->setEnabled(true);
    tweenPosition->from = {fromX, fromY, 0};
    tweenPosition->to = to;
    tweenPosition->resetToBeginning();
    tweenPosition->playForward();
}

Vector3 UILevelGame::restingPosition() const {
    // A slide still under way ends at its target: the next one starts from there.
    if (tweenPosition && tweenPosition->enabled()) return tweenPosition->to;
    return transform().localPosition();
}

// Moves the row up despite the name, since a larger y is higher. A row resting at -685 gets the
// target -350; if a second row above is deleted during that slide, the next target is -15, because
// restingPosition already answers -350.
void UILevelGame::TweenPosDown() {
    Vector3 p = restingPosition();
    slide(p.x, p.y, p.x, p.y + rowSpacing);
}

} // namespace sd
