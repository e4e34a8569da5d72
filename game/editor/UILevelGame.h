#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

class TweenPosition;
class UIButton;
class UILabel;
class UISprite;

// One row of the map list: the map's picture, name and best score, and its play, edit and delete buttons.
class UILevelGame : public Component {
public:
    /// Rows of the map list are this far apart, UI units.
    static constexpr float rowSpacing = 335;

    Ref<UILabel> nameLevel, scoreLevel;
    Ref<TweenPosition> tweenPosition;
    Ref<UISprite> screenshot;
    /// The play button's picture: dimmed when the map cannot be played.
    Ref<UISprite> imageBtn;
    Ref<UIButton> buttonPlay, buttonEdit, buttonDelete, buttonExport;
    int idUI = 0;
    long long scoreBest = 0;
    bool canPlay = false;
    /// The map's name as stored (the label adds its caption).
    std::string mapName;
    /// The sprite shown as the picture; empty when there is none.
    std::string picture;

    static void reflect(Fields<UILevelGame>& f);

    void SetNameLevel(const std::string& name);
    void SetScoreLevel(long long score);
    void SetId(int id);
    // The canPlay of the last record with this id that is not deleted; false when there is none.
    static bool CanPlay(int id);
    void LoadImageBtn(bool play);
    void LoadScreenShot(int level);

    void OnClickPlayLevel();
    void OnClickEditLevel();
    void OnClickDeleteLevel();
    // Slides to 335 higher (the row above went).
    void TweenPosDown();
    // Where the row comes to rest: its place, or the end of the slide under way.
    Vector3 restingPosition() const;

    void start() override;
    void onDestroy() override;

private:
    void slide(float fromX, float fromY, float toX, float toY);
};

} // namespace sd
