#include "game/core/InstantiateObject.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace sd {
namespace {

// Derived item types reflect with `inherit<InstantiateObject>()`, so a registered type is an item type
// when its fields include the three shop fields. Reading the registry keeps templates from being built.
bool isItemType(const std::string& typeName) {
    const ComponentType* type = ComponentRegistry::find(typeName);
    if (!type) return false;
    auto declares = [type](std::string_view field) {
        return std::any_of(type->fields->begin(), type->fields->end(),
                           [field](const FieldInfo& info) { return info.name == field; });
    };
    return declares("id") && declares("price") && declares("itemName");
}

} // namespace

SD_COMPONENT(InstantiateObject);

std::optional<ItemInfo> InstantiateObject::infoOf(const Template& item) {
    auto components = item.data().find("components");
    if (components == item.data().end() || !components->is_array()) return std::nullopt;
    for (const Json& component : *components) {
        if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) continue;
        if (!isItemType(component["type"].get<std::string>())) continue;
        ItemInfo info;
        LoadContext ctx;
        ctx.where = item.path();
        FieldCodec<ItemInfo>::load(info, component, ctx);
        return info;
    }
    Log::warn("{}: no item component on the template's root", item.path());
    return std::nullopt;
}

} // namespace sd
