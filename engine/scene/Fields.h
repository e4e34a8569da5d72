#pragma once

// Declares a type's template fields once: templates, cloning and state dumps all read this one list.
//
//   struct Saw : Component {
//       float speed = 360;    ///< Degrees per second.
//       static void reflect(Fields<Saw>& f) { f.field("speed", &Saw::speed, "degrees per second"); }
//   };
//   SD_COMPONENT(Saw);   // in Saw.cpp
//
// Supported field types: bool, integers, enums (stored as their number), float, double, std::string,
// Vector2, Vector3, Color, Rect, std::vector of any of these, Ref<GameObject>, Ref<component>, TemplateRef,
// and structs that have their own `static void reflect(Fields<S>&)`.
// A reference is written {"ref": "Child/Path"} relative to the root of the template (or clone) it is in,
// "" naming the root itself; a reference to an object outside is {"id": instanceId}. Inside a child that
// instantiates another template, a path is looked up from that template's root first (its own references)
// and then from the outer roots (the overrides written around it).

#include "engine/math/Vector.h"
#include "engine/scene/Object.h"

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

namespace sd {

using Json = nlohmann::json;
class GameObject;
class Component;
class Template;

// A reference to another template by its content path ("Doll/Doll3"); loaded on first use.
struct TemplateRef {
    std::string path;
    const Template* get() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const TemplateRef&) const = default;
};

struct SaveContext {
    const GameObject* root = nullptr;
};

struct LoadContext {
    GameObject* root = nullptr;
    // Roots of the template instances nested inside the tree being built, innermost last.
    std::vector<GameObject*> nestedRoots;
    // Reference fixups run once the whole tree exists.
    std::vector<std::function<void()>> fixups;
    std::string where; // for log lines
};

namespace detail {
std::string pathFromRoot(const GameObject* root, const GameObject& target, bool& inside);
GameObject* resolvePath(GameObject* root, const std::string& path);
Json saveObjectRef(const GameObject* target, const SaveContext& ctx);
// Returns the object the JSON names (now or, for paths, after the tree is built) through `assign`.
void loadObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> assign);
Component* firstComponentOfType(GameObject* object, bool (*matches)(Component*));
void logFieldError(const LoadContext& ctx, const std::string& message);
} // namespace detail

struct FieldInfo {
    std::string name;
    std::string doc;
    std::function<Json(const void* object, const SaveContext&)> save;
    std::function<void(void* object, const Json&, LoadContext&)> load;
};

template <typename T> class Fields;

template <typename T, typename = void> struct FieldCodec;

template <typename T>
concept Reflected = requires(Fields<T>& f) {
    T::reflect(f);
};

template <typename T> class Fields {
public:
    explicit Fields(std::vector<FieldInfo>& list) : list_(list) {}

    template <typename M, typename C>
    requires std::is_base_of_v<C, T> Fields& field(const char* name, M C::*member, const char* doc = "") {
        list_.push_back(FieldInfo{name, doc,
                                  [member](const void* obj, const SaveContext& ctx) {
                                      return FieldCodec<M>::save(static_cast<const T*>(obj)->*member, ctx);
                                  },
                                  [member](void* obj, const Json& j, LoadContext& ctx) {
                                      FieldCodec<M>::load(static_cast<T*>(obj)->*member, j, ctx);
                                  }});
        return *this;
    }

    // Adds the fields a base class declares in its own reflect.
    template <typename B>
    requires std::is_base_of_v<B, T> Fields& inherit() {
        std::vector<FieldInfo> base;
        Fields<B> baseFields(base);
        B::reflect(baseFields);
        for (FieldInfo& info : base) {
            list_.push_back(FieldInfo{info.name, info.doc,
                                      [save = info.save](const void* obj, const SaveContext& ctx) {
                                          return save(static_cast<const B*>(static_cast<const T*>(obj)), ctx);
                                      },
                                      [load = info.load](void* obj, const Json& j, LoadContext& ctx) {
                                          load(static_cast<B*>(static_cast<T*>(obj)), j, ctx);
                                      }});
        }
        return *this;
    }

private:
    std::vector<FieldInfo>& list_;
};

template <typename T> const std::vector<FieldInfo>& fieldsOf() {
    static const std::vector<FieldInfo> list = [] {
        std::vector<FieldInfo> l;
        Fields<T> f(l);
        T::reflect(f);
        return l;
    }();
    return list;
}

// ---- codecs ----

template <> struct FieldCodec<bool> {
    static Json save(bool v, const SaveContext&) { return v; }
    static void load(bool& v, const Json& j, LoadContext& ctx) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number())
            v = j.get<double>() != 0;
        else
            detail::logFieldError(ctx, "expected a boolean");
    }
};

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static Json save(T v, const SaveContext&) { return v; }
    static void load(T& v, const Json& j, LoadContext& ctx) {
        if (j.is_number())
            v = j.get<T>();
        else if (j.is_boolean())
            v = T(j.get<bool>());
        else
            detail::logFieldError(ctx, "expected a number");
    }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static Json save(T v, const SaveContext&) { return static_cast<std::underlying_type_t<T>>(v); }
    static void load(T& v, const Json& j, LoadContext& ctx) {
        if (j.is_number_integer())
            v = static_cast<T>(j.get<std::underlying_type_t<T>>());
        else
            detail::logFieldError(ctx, "expected an enumeration number");
    }
};

template <> struct FieldCodec<std::string> {
    static Json save(const std::string& v, const SaveContext&) { return v; }
    static void load(std::string& v, const Json& j, LoadContext& ctx) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            detail::logFieldError(ctx, "expected a string");
    }
};

template <> struct FieldCodec<Vector2> {
    static Json save(Vector2 v, const SaveContext&) { return Json::array({v.x, v.y}); }
    static void load(Vector2& v, const Json& j, LoadContext& ctx);
};
template <> struct FieldCodec<Vector3> {
    static Json save(Vector3 v, const SaveContext&) { return Json::array({v.x, v.y, v.z}); }
    static void load(Vector3& v, const Json& j, LoadContext& ctx);
};
// Colours are [r, g, b, a] in 0..1 or "#RRGGBB" / "#RRGGBBAA".
template <> struct FieldCodec<Color> {
    static Json save(Color c, const SaveContext&) { return Json::array({c.r, c.g, c.b, c.a}); }
    static void load(Color& c, const Json& j, LoadContext& ctx);
};
template <> struct FieldCodec<Rect> {
    static Json save(Rect r, const SaveContext&) { return Json::array({r.x, r.y, r.width, r.height}); }
    static void load(Rect& r, const Json& j, LoadContext& ctx);
};
template <> struct FieldCodec<TemplateRef> {
    static Json save(const TemplateRef& t, const SaveContext&) {
        return t.path.empty() ? Json() : Json(t.path);
    }
    static void load(TemplateRef& t, const Json& j, LoadContext& ctx) {
        if (j.is_string())
            t.path = j.get<std::string>();
        else if (j.is_null())
            t.path.clear();
        else
            detail::logFieldError(ctx, "expected a template path");
    }
};

template <typename T> struct FieldCodec<std::vector<T>> {
    static Json save(const std::vector<T>& v, const SaveContext& ctx) {
        Json a = Json::array();
        for (const T& item : v)
            a.push_back(FieldCodec<T>::save(item, ctx));
        return a;
    }
    static void load(std::vector<T>& v, const Json& j, LoadContext& ctx) {
        if (!j.is_array()) return detail::logFieldError(ctx, "expected an array");
        v.clear();
        v.resize(j.size());
        // Elements are loaded in place: reference fixups keep pointing at them, so no resize afterwards.
        for (std::size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::load(v[i], j[i], ctx);
    }
};

template <typename T> struct FieldCodec<Ref<T>> {
    static Json save(const Ref<T>& r, const SaveContext& ctx) {
        T* target = r.get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>) {
            return detail::saveObjectRef(target, ctx);
        } else {
            return detail::saveObjectRef(&target->gameObject(), ctx);
        }
    }
    static void load(Ref<T>& r, const Json& j, LoadContext& ctx) {
        if (j.is_null()) {
            r.reset();
            return;
        }
        detail::loadObjectRef(j, ctx, [&r](GameObject* object) {
            if constexpr (std::is_same_v<T, GameObject>) {
                r = Ref<GameObject>(object);
            } else {
                auto matches = [](Component* c) { return dynamic_cast<T*>(c) != nullptr; };
                r = Ref<T>(dynamic_cast<T*>(detail::firstComponentOfType(object, matches)));
            }
        });
    }
};

template <Reflected S> struct FieldCodec<S> {
    static Json save(const S& s, const SaveContext& ctx) {
        Json j = Json::object();
        for (const FieldInfo& f : fieldsOf<S>())
            j[f.name] = f.save(&s, ctx);
        return j;
    }
    static void load(S& s, const Json& j, LoadContext& ctx) {
        if (!j.is_object()) return detail::logFieldError(ctx, "expected an object");
        for (const FieldInfo& f : fieldsOf<S>())
            if (auto it = j.find(f.name); it != j.end()) f.load(&s, *it, ctx);
    }
};

} // namespace sd
