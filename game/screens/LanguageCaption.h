#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

// Puts the selected language's text of one key on the label of its object when it starts: the fixed
// captions that no screen controller fills (menu buttons, shop tabs, dialog buttons).
class LanguageCaption : public Component {
public:
    /// Key of the text in the language packs.
    std::string key;

    static void reflect(Fields<LanguageCaption>& f) {
        f.field("key", &LanguageCaption::key, "key of the text in the language packs");
    }
    void start() override;
};

} // namespace sd
