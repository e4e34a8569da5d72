#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>
#include <vector>

namespace sd {

class ObjectChildren;

// The example map, on its template: when it comes to life it stores itself as an ordinary player's map
// (its index record, then its object records) under the next free id.
class ExampleMap : public Component {
public:
    /// The map's editor objects, the doll first.
    std::vector<Ref<ObjectChildren>> listObjectChildren;
    std::string nameMap;
    /// The id the map was stored under.
    int idLevelCurrent = 0;

    static void reflect(Fields<ExampleMap>& f);

    void SaveLevel();
    void SaveDataMap();

    void awake() override;
};

} // namespace sd
