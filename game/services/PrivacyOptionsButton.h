#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"
#include "engine/ui/UILabel.h"

namespace sd {

// Keeps the menu's privacy-options button shown exactly while the consent SDK asks for the entry (the
// facade's isHaveGDPR), which on a first start becomes known only after the menu has opened; and puts the
// button's caption in the player's language. Sits on an object that stays active.
class PrivacyOptionsButton : public Component {
public:
    Ref<GameObject> button;
    Ref<UILabel> caption;

    static void reflect(Fields<PrivacyOptionsButton>& f) {
        f.field("button", &PrivacyOptionsButton::button, "the privacy-options button")
            .field("caption", &PrivacyOptionsButton::caption, "its caption");
    }

    void start() override;
    void update() override;
};

} // namespace sd
