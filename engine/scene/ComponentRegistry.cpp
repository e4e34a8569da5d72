/*
 * Keeps one process-wide table of component types, filled by add and indexed by name and by
 * dynamic type, which save and load consult to turn a component's registered fields into JSON and
 * back.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/platform/Log.h"

#include <unordered_map>

namespace sd {
namespace {

struct Registry {
    // Owns the entries; each sits in its own allocation, so the pointers in both maps survive
    // growth of the vector.
    std::vector<std::unique_ptr<ComponentType>> types;
    std::unordered_map<std::string, ComponentType*> byName;
    std::unordered_map<std::type_index, ComponentType*> byType;
};

Registry& registry() {
    // Built on first call, so registrations from static initializers work in whatever order the
    // .cpp files initialize.
    static Registry r;
    return r;
}

} // namespace

bool ComponentRegistry::add(ComponentType type) {
    Registry& r = registry();
    if (r.byName.count(type.name)) {
        Log::error("component type registered twice: {}", type.name);
        return false;
    }
    r.types.push_back(std::make_unique<ComponentType>(std::move(type)));
    ComponentType* t = r.types.back().get();
    r.byName[t->name] = t;
    // emplace keeps the first entry, so a type added under two names is still reported under its
    // first.
    r.byType.emplace(t->type, t);
    return true;
}

const ComponentType* ComponentRegistry::find(std::string_view name) {
    auto& byName = registry().byName;
    auto it = byName.find(std::string(name));
    return it == byName.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(const Component& component) {
    auto& byType = registry().byType;
    // Matches the exact dynamic type: an unregistered subclass of a registered type yields null.
    auto it = byType.find(typeid(component));
    return it == byType.end() ? nullptr : it->second;
}

std::string_view ComponentRegistry::nameOf(const Component& component) {
    const ComponentType* t = find(component);
    return t ? std::string_view(t->name) : std::string_view("Component");
}

Json ComponentRegistry::save(const Component& component, const SaveContext& ctx) {
    Json j = Json::object();
    const ComponentType* t = find(component);
    if (!t) return j;
    const void* self = t->self(const_cast<Component*>(&component));
    for (const FieldInfo& f : *t->fields)
        j[f.name] = f.save(self, ctx);
    return j;
}

void ComponentRegistry::load(Component& component, const Json& fields, LoadContext& ctx) {
    const ComponentType* t = find(component);
    if (!t || !fields.is_object()) return;
    void* self = t->self(&component);
    for (const FieldInfo& f : *t->fields) {
        auto it = fields.find(f.name);
        // An absent key leaves the field's current value.
        if (it == fields.end()) continue;
        detail::NestedWhere where(ctx, f.name);
        f.load(self, *it, ctx);
    }
}

} // namespace sd
