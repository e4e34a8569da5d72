#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// Seeds the example map into the player's maps once per installation: the first time the editor opens it
// creates the example map's template, which stores itself, and removes the instance again.
class LoadExampleMap : public Component {
public:
    /// The example map's template (with an ExampleMap).
    TemplateRef map1;
    Ref<GameObject> instance;

    static void reflect(Fields<LoadExampleMap>& f);

    void LoadExample();
    void DestroyMap();

    void awake() override;
};

} // namespace sd
