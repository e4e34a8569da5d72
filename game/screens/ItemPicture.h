#pragma once

#include <string>

namespace sd {

class Template;

// Shop pictures of items, rendered from the item templates themselves so a new doll or vehicle needs no
// drawing of its own.
class ItemPicture {
public:
    /// Width and height of a rendered picture, pixels.
    static constexpr int pixels = 160;

    // Makes sure the sprite library has `spriteName`: when it has not, builds only the template's sprites
    // (none of its behaviour or physics) in a scene of their own and renders them through a camera framed
    // on them. Does nothing without a renderer.
    static void prepare(const std::string& spriteName, const Template& item);
};

} // namespace sd
