#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

class UIButton;

// The editor's first panel until the map list comes: make a new map, or go on with the newest one.
class EditorMapStart : public Component {
public:
    Ref<UIButton> buttonNewMap, buttonContinue;

    static void reflect(Fields<EditorMapStart>& f);

    // Creates a map (its index entry, named after its id) and opens it.
    void NewMap();
    // Opens the newest map that is not deleted; false when there is none.
    bool ContinueMap();

    void start() override;
    void onDestroy() override;

private:
    void showMapPanel();
};

} // namespace sd
