#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>

namespace sd {

// Puts the player's-language text of `key` on its object's label; a key the pack lacks leaves the caption as
// authored.
class EditorCaption : public Component {
public:
    std::string key;

    static void reflect(Fields<EditorCaption>& f) {
        f.field("key", &EditorCaption::key, "language pack key");
    }

    // The player's-language text of `key`; `fallback` (with a log line) when the pack lacks it.
    static std::string text(const std::string& key, std::string fallback);

    void start() override;
};

} // namespace sd
