#pragma once

#include "engine/scene/Component.h"

namespace sd {

// The cross-promotion corner banner: whether the facade lets it be drawn.
class PromotionManager : public Component {
public:
    bool canShow = false;

    void ShowPromotion() { canShow = true; }
    void HidePromotion() { canShow = false; }
};

} // namespace sd
