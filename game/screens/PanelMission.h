#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class GameObject;
class TweenPosition;
class UILabel;
struct UnlockMission;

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

private:
    static std::string rewardText(const UnlockMission& um);
};

} // namespace sd
