#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// Hides its `bg` object whenever it is enabled.
class HiddenBanner : public Component {
public:
    Ref<GameObject> bg;

    static void reflect(Fields<HiddenBanner>& f) { f.field("bg", &HiddenBanner::bg, "the object to hide"); }

    void onEnable() override {
        if (bg) bg->setActive(false);
    }
};

} // namespace sd
