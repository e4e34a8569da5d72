#pragma once

// Declares a type's template fields once: templates, cloning and state dumps all read this one list.
//
//   struct Saw : Component {
//       float speed = 360;    ///< Degrees per second.
//       static void reflect(Fields<Saw>& f) { f.field("speed", &Saw::speed, "degrees per second"); }
//   };
//   SD_COMPONENT(Saw);   // in Saw.cpp
//
// Supported field types: bool, integers, enums (stored as their number; also read by name when the enum
// has SD_ENUM_NAMES), float, double, std::string, Vector2, Vector3, Color, Rect, LayerMask, std::vector of
// any of these, Ref<GameObject>, Ref<component>, TemplateRef, and structs that have their own
// `static void reflect(Fields<S>&)`. A number that does not fit the field (a fraction for an integer,
// 1e40 for a float) is refused like a value of the wrong type.
// A string field that names a sprite, a sound or a caption says so (`.names(NameKind::Sprite)`): the
// content test looks each such name up.
// A reference is written {"ref": "Child/Path"} relative to the root of the template (or clone) it is in,
// "" naming the root itself; a reference to an object outside is {"id": instanceId}. Inside a child that
// instantiates another template, a path is looked up from that template's root first (its own references)
// and then from the outer roots (the overrides written around it).

#include "engine/math/Vector.h"
#include "engine/scene/EnumNames.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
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
    // The template can be found (without loading it).
    bool exists() const;
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const TemplateRef&) const = default;
};

struct SaveContext {
    const GameObject* root = nullptr;
};

// What a string field names outside templates.
enum class NameKind { None, Sprite, Sound, Caption };

struct NamedValue {
    NameKind kind;
    std::string name;
    std::string where;
};

struct LoadContext {
    GameObject* root = nullptr;
    // Roots of the template instances nested inside the tree being built, innermost last.
    std::vector<GameObject*> nestedRoots;
    // Paths of the templates being instantiated, outermost first: a template inside itself is refused.
    std::vector<std::string> instancing;
    // Reference fixups run once the whole tree exists.
    std::vector<std::function<void()>> fixups;
    std::string where; // for log lines
    int errors = 0;    // values refused so far
    int unknownKeys = 0;
    // Set while a file is checked: structs also report keys they do not declare, template paths are
    // looked up, and named sprites, sounds and captions are collected into `names` when it is set.
    bool strict = false;
    std::vector<NamedValue>* names = nullptr;
};

namespace detail {
std::string pathFromRoot(const GameObject* root, const GameObject& target, bool& inside);
GameObject* resolvePath(GameObject* root, const std::string& path);
Json saveObjectRef(const GameObject* target, const SaveContext& ctx);
// Returns the object the JSON names (now or, for paths, after the tree is built) through `assign`.
void loadObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> assign);
Component* firstComponentOfType(GameObject* object, bool (*matches)(Component*));
void logFieldError(LoadContext& ctx, const std::string& message);
// A key the struct being checked does not declare: a warning, the rest of the value still reads.
void logUnknownKey(LoadContext& ctx, const std::string& key);
// The where of a nested value: the outer where plus "/step", restored when it goes.
class NestedWhere {
public:
    NestedWhere(LoadContext& ctx, std::string_view step) : ctx_(ctx), outer_(ctx.where) {
        ctx.where += '/';
        ctx.where += step;
    }
    ~NestedWhere() { ctx_.where = std::move(outer_); }
    NestedWhere(const NestedWhere&) = delete;
    NestedWhere& operator=(const NestedWhere&) = delete;

private:
    LoadContext& ctx_;
    std::string outer_;
};
} // namespace detail

struct FieldInfo {
    std::string name;
    std::string doc;
    std::function<Json(const void* object, const SaveContext&)> save;
    std::function<void(void* object, const Json&, LoadContext&)> load;
    // Reads the value into a scratch copy of the field: reports what load would refuse, changes nothing.
    std::function<void(const Json&, LoadContext&)> check;
    NameKind names = NameKind::None;
};

namespace detail {
// Collects the names a checked value gives a field that names sprites, sounds or captions.
void noteNames(const FieldInfo& field, const Json& value, LoadContext& ctx);
} // namespace detail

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
                                  },
                                  [](const Json& j, LoadContext& ctx) {
                                      M scratch{};
                                      FieldCodec<M>::load(scratch, j, ctx);
                                  }});
        return *this;
    }

    // The last field names a sprite, sound or caption (a string, or strings in a list).
    Fields& names(NameKind kind) {
        list_.back().names = kind;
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
                                      },
                                      info.check, info.names});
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

namespace detail {
// Reads the number into `out` when it fits a T (in range, and whole for an integer).
template <typename T> bool numberAs(const Json& j, T& out) {
    using limits = std::numeric_limits<T>;
    if constexpr (std::is_integral_v<T>) {
        if (j.is_number_unsigned()) {
            auto n = j.get<std::uint64_t>();
            if (n > std::uint64_t(limits::max())) return false;
            out = T(n);
            return true;
        }
        if (j.is_number_integer()) {
            auto n = j.get<std::int64_t>();
            if (n < std::int64_t(limits::min()) || (n > 0 && std::uint64_t(n) > std::uint64_t(limits::max())))
                return false;
            out = T(n);
            return true;
        }
        double d = j.get<double>();
        if (d != std::floor(d) || d < double(limits::min()) || d > double(limits::max())) return false;
        out = T(d);
        return true;
    } else {
        double d = j.get<double>();
        if (!(std::abs(d) <= double(limits::max()))) return false;
        out = T(d);
        return true;
    }
}
} // namespace detail

template <typename T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    static Json save(T v, const SaveContext&) { return v; }
    static void load(T& v, const Json& j, LoadContext& ctx) {
        if (j.is_boolean())
            v = T(j.get<bool>());
        else if (!j.is_number())
            detail::logFieldError(ctx, "expected a number");
        else if (!detail::numberAs(j, v))
            detail::logFieldError(ctx, "number " + j.dump() + " does not fit the field");
    }
};

template <typename T> struct FieldCodec<T, std::enable_if_t<std::is_enum_v<T>>> {
    static Json save(T v, const SaveContext&) { return static_cast<std::underlying_type_t<T>>(v); }
    static void load(T& v, const Json& j, LoadContext& ctx) {
        std::underlying_type_t<T> n{};
        bool isNumber = j.is_number() && detail::numberAs(j, n);
        if constexpr (NamedEnum<T>) {
            const auto names = enumNames(T{});
            if (j.is_string()) {
                if (std::optional<T> named = names.find(j.get<std::string>()))
                    v = *named;
                else
                    detail::logFieldError(ctx, "unknown " + std::string(names.type) + " '" +
                                                   j.get<std::string>() + "' (one of " +
                                                   std::string(names.names) + ")");
            } else if (isNumber && names.contains(static_cast<T>(n))) {
                v = static_cast<T>(n);
            } else {
                detail::logFieldError(ctx, "expected a " + std::string(names.type) + ": one of " +
                                               std::string(names.names) + " (or its number)");
            }
        } else if (isNumber) {
            v = static_cast<T>(n);
        } else {
            detail::logFieldError(ctx, "expected an enumeration number");
        }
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
        if (j.is_string() && ctx.strict && !j.get_ref<const std::string&>().empty() &&
            !TemplateRef{j.get<std::string>()}.exists())
            detail::logFieldError(ctx, "no template '" + j.get<std::string>() + "'");
        else if (j.is_string())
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
        for (std::size_t i = 0; i < j.size(); ++i) {
            detail::NestedWhere where(ctx, std::to_string(i));
            FieldCodec<T>::load(v[i], j[i], ctx);
        }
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
        const std::vector<FieldInfo>& fields = fieldsOf<S>();
        for (const FieldInfo& f : fields) {
            auto it = j.find(f.name);
            if (it == j.end()) continue;
            detail::NestedWhere where(ctx, f.name);
            f.load(&s, *it, ctx);
            if (ctx.strict) detail::noteNames(f, *it, ctx);
        }
        if (!ctx.strict) return;
        for (auto it = j.begin(); it != j.end(); ++it) {
            auto declared = [&](const FieldInfo& f) { return f.name == it.key(); };
            if (std::none_of(fields.begin(), fields.end(), declared)) detail::logUnknownKey(ctx, it.key());
        }
    }
};

} // namespace sd
