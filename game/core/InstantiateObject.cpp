#include "game/core/InstantiateObject.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"

#include <string>
#include <unordered_map>

namespace sd {
namespace {

// Whether the registered type of this name derives from InstantiateObject. Answered by building one
// throwaway instance per type name, so derived types need no list of their own.
bool isItemType(const std::string& typeName) {
    static std::unordered_map<std::string, bool> known;
    if (auto it = known.find(typeName); it != known.end()) return it->second;
    const ComponentType* type = ComponentRegistry::find(typeName);
    bool derives = type && dynamic_cast<InstantiateObject*>(type->create().get()) != nullptr;
    known.emplace(typeName, derives);
    return derives;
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
