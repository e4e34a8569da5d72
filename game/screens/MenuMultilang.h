#pragma once

#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class UILabel;

// Puts the selected language's texts on the menu's fixed captions.
class MenuMultilang : public Component {
public:
    Ref<UILabel> lbtap;
    Ref<UILabel> lbtitledaily;
    Ref<UILabel> lbtitleachie;
    Ref<UILabel> lbearnedachie;
    Ref<UILabel> lbtitleselectmap;

    static void reflect(Fields<MenuMultilang>& f);

    // `pack` maps text keys to texts; a key it lacks leaves the caption as authored, with a log line.
    void ChangeLanguage(const Json& pack);
};

} // namespace sd
