#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace sd {

struct ComponentType {
    std::string name;
    std::type_index type;
    std::unique_ptr<Component> (*create)();
    // Fields operate on a pointer to the concrete type; `self` turns a Component into that pointer.
    void* (*self)(Component*);
    const std::vector<FieldInfo>* fields;
};

// Component types by name, for templates, scene files, cloning and dumps.
class ComponentRegistry {
public:
    template <typename T> static bool add(const char* name) {
        static const std::vector<FieldInfo> none;
        const std::vector<FieldInfo>* fields = &none;
        if constexpr (Reflected<T>) fields = &fieldsOf<T>();
        return add(ComponentType{name, typeid(T),
                                 [] { return std::unique_ptr<Component>(Component::make<T>()); },
                                 [](Component* c) -> void* { return static_cast<T*>(c); }, fields});
    }
    static bool add(ComponentType type);
    static const ComponentType* find(std::string_view name);
    static const ComponentType* find(const Component& component);
    static std::string_view nameOf(const Component& component);

    // Every registered field of the component, as JSON (for state dumps and cloning).
    static Json save(const Component& component, const SaveContext& ctx);
    static void load(Component& component, const Json& fields, LoadContext& ctx);
};

} // namespace sd

// Registers a component type under its class name; put it in the type's .cpp file.
#define SD_COMPONENT(T)                                                                                      \
    [[maybe_unused]] static const bool sdRegistered##T = ::sd::ComponentRegistry::add<T>(#T)
