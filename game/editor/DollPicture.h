#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

// Shows a doll's picture, rendered from the doll's own template, on its object's sprite (in the world) or UI
// sprite (on a button).
class DollPicture : public Component {
public:
    /// The doll template the picture is made from.
    TemplateRef doll;
    /// The picture's name in the sprite library ("doll3", as the shop names it).
    std::string spriteName;

    static void reflect(Fields<DollPicture>& f) {
        f.field("doll", &DollPicture::doll, "doll template").field("spriteName", &DollPicture::spriteName);
    }

    void awake() override;
};

} // namespace sd
