#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "game/progress/UnlockMission.h"

#include <optional>

namespace sd {

class GameFlowData;
class GameObject;
class TweenPosition;
class UILabel;

// The small panel that slides in with the level's unlock mission, its reward and whether it is done.
class PanelMission : public Component {
public:
    /// Slides the panel in (forward) and out (backward).
    Ref<TweenPosition> tweener;
    Ref<UILabel> lbDesc;
    Ref<UILabel> lbReward;
    /// Done mark.
    Ref<GameObject> tickicon;

    static void reflect(Fields<PanelMission>& f);

    void ShowMission(const UnlockMission& um);
    // Slides the panel out 2.5 seconds from now.
    void TweenBack();
    void realTween();

    // The texts follow a new choice of language while the panel shows a mission.
    void start() override;
    void onDestroy() override;

private:
    static std::string rewardText(const UnlockMission& um);
    void showTexts(const UnlockMission& um);

    std::optional<UnlockMission> shown_;
    Ref<GameFlowData> data_;
};

} // namespace sd
