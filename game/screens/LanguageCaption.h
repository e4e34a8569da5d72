#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>
#include <string_view>

namespace sd {

class GameFlowData;

// Puts the selected language's text of one key on the label of its object when it starts, and again whenever
// the player picks another language: the fixed captions that no screen controller fills (menu buttons, shop
// tabs, dialog buttons), written once per language in the language packs instead of in the layout.
class LanguageCaption : public Component {
public:
    /// Key of the text in the language packs.
    std::string key;

    static void reflect(Fields<LanguageCaption>& f) {
        f.field("key", &LanguageCaption::key, "key of the text in the language packs").names(NameKind::Caption);
    }

    // The selected language's text for `key`; the key itself when there is no game data or no such text.
    static std::string text(std::string_view key);

    void start() override;
    void onDestroy() override;

private:
    void show();

    Ref<GameFlowData> data_;
};

} // namespace sd
