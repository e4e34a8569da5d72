/*
 * Turns JSON template nodes into game objects and back. Resources reads a template, folds its
 * chain of bases into one node through resolve and mergeTemplate, and caches the result; buildNode
 * creates objects from such a node, resolving nested templates as it descends. References given as
 * paths wait as fixups in the LoadContext, so a build must end with finishBuild on the same
 * context, which runs them and then activates the tree. clone is a serialize followed by a build.
 */
#include "engine/scene/Template.h"

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TemplateCheck.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>

namespace sd {
namespace {

// Loaded templates by path; a null entry is a template that was refused.
std::map<std::string, std::unique_ptr<Template>, std::less<>>& cache() {
    static std::map<std::string, std::unique_ptr<Template>, std::less<>> templates;
    return templates;
}

// The templates being loaded, outermost first, and those of them a cycle has refused.
struct Loading {
    std::vector<std::string> stack;
    std::set<std::string> refused;
};

Loading& loading() {
    static Loading l;
    return l;
}

std::filesystem::path templateFile(std::string_view path) { return contentPath(std::string(path) + ".json"); }

std::optional<Json> readTemplateFile(std::string_view path) {
    std::optional<Json> j = readJsonFile(templateFile(path));
    if (j && !j->is_object()) {
        Log::error("template {} is not a JSON object", path);
        return std::nullopt;
    }
    return j;
}

// A value of the wrong type counts as missing, here and in flagOf and listOf.
std::string textOf(const Json& j, const char* key, std::string fallback = {}) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

bool flagOf(const Json& j, const char* key, bool fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

// Returns a reference into j, or to a shared empty array, so callers can loop without a copy or a
// check; j must outlive the loop.
const Json& listOf(const Json& j, const char* key) {
    static const Json empty = Json::array();
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? *it : empty;
}

// Two numbers are enough and keep the fallback's z: [3, 4] over a scale fallback of (1, 1, 1)
// gives (3, 4, 1). One element that is not a number rejects the whole vector.
Vector3 readVector(const Json& j, Vector3 fallback) {
    if (!j.is_array() || j.size() < 2) return fallback;
    for (const Json& v : j)
        if (!v.is_number()) return fallback;
    return {j[0].get<float>(), j[1].get<float>(), j.size() > 2 ? j[2].get<float>() : fallback.z};
}

// Pairs components by type and order: the first override of a type goes to the first base
// component of that type, the second to the second. With base [A, B, A] and overrides [A with x=1,
// A with remove], the first A gets x=1, the last A goes, and [A, B] remains.
Json mergeComponents(const Json& base, const Json& over) {
    Json result = base.is_array() ? base : Json::array();
    std::vector<bool> matched(result.size(), false);
    for (const Json& comp : over) {
        if (!comp.is_object()) continue;
        std::string type = textOf(comp, "type");
        std::size_t at = result.size();
        for (std::size_t i = 0; i < result.size(); ++i) {
            if (!matched[i] && result[i].is_object() && textOf(result[i], "type") == type) {
                at = i;
                break;
            }
        }
        if (at == result.size()) {
            if (flagOf(comp, "remove", false)) continue;
            result.push_back(comp);
            // Marked as matched so that a second override of the same type is added beside this
            // one instead of merging into it.
            matched.push_back(true);
            continue;
        }
        matched[at] = true;
        if (flagOf(comp, "remove", false)) {
            // Nulled rather than erased, so that the indices still line up with matched; the loop
            // at the end drops the nulls.
            result[at] = nullptr;
            continue;
        }
        // Fields are replaced whole: an array in the override takes the place of the base's array,
        // with no merging inside it.
        for (auto it = comp.begin(); it != comp.end(); ++it)
            result[at][it.key()] = it.value();
    }
    Json compacted = Json::array();
    for (Json& c : result)
        if (!c.is_null()) compacted.push_back(std::move(c));
    return compacted;
}

// Children pair up by name and merge recursively, keeping the base's order. An unnamed child is
// always appended, as is one whose name has no match. Appended children take part in the search
// too, so a later override with the same name merges into them.
Json mergeChildren(const Json& base, const Json& over) {
    Json result = base.is_array() ? base : Json::array();
    for (const Json& child : over) {
        if (!child.is_object()) continue;
        std::string name = textOf(child, "name");
        bool merged = false;
        if (!name.empty()) {
            for (Json& existing : result) {
                if (existing.is_object() && textOf(existing, "name") == name) {
                    existing = mergeTemplate(existing, child);
                    merged = true;
                    break;
                }
            }
        }
        if (!merged) result.push_back(child);
    }
    return result;
}

// Builds one object and its subtree without activating it. The context is shared by the whole
// recursion, so where, nestedRoots and instancing have to be back at their entry values when a
// node has been built.
GameObject* buildNode(const Json& rawNode, Scene& scene, Transform* parent, LoadContext& ctx, bool isRoot) {
    if (!rawNode.is_object()) return nullptr;
    std::string instanced = textOf(rawNode, "template");
    if (!instanced.empty()) {
        // Checked files cannot do this; templates added in code replacing cached ones still could.
        if (std::find(ctx.instancing.begin(), ctx.instancing.end(), instanced) != ctx.instancing.end()) {
            Log::error("{}: template '{}' is inside itself; this instance is left out", ctx.where, instanced);
            return nullptr;
        }
        ctx.instancing.push_back(instanced);
    }
    Json node = Resources::resolve(rawNode, ctx.where);
    GameObject& object = scene.createObject(textOf(node, "name", "GameObject"), parent);
    // Set before any component loads; fixups look here when no nested instance holds the path.
    if (isRoot && !ctx.root) ctx.root = &object;
    object.setTag(textOf(node, "tag", "Untagged"));
    object.setLayer(node.contains("layer") ? Layers::read(node["layer"]).value_or(0) : 0);
    Transform& t = object.transform();
    t.setLocalPosition(readVector(node.value("position", Json()), Vector3::zero()));
    t.setLocalEulerAngles(readVector(node.value("rotation", Json()), Vector3::zero()));
    t.setLocalScale(readVector(node.value("scale", Json()), Vector3::one()));
    object.setActive(flagOf(node, "active", true));
    bool nestedInstance = !isRoot && !instanced.empty();
    // While this instance's components and children load, loadObjectRef copies this list, so that
    // a path written inside the nested template is looked up within that instance first.
    if (nestedInstance) ctx.nestedRoots.push_back(&object);
    std::string outer = ctx.where;
    for (const Json& comp : listOf(node, "components")) {
        std::string typeName = comp.is_object() ? textOf(comp, "type") : "";
        const ComponentType* type = ComponentRegistry::find(typeName);
        if (!type) {
            Log::warn("{}: unknown component type '{}' skipped", outer, typeName);
            // An unknown type costs only that component; the object and its other components are
            // still built.
            continue;
        }
        Component& c = object.addComponentDeferred(type->create());
        c.setEnabled(flagOf(comp, "enabled", true));
        // Names the component in messages, as in "outer/Door:Hinge", and is put back to outer once
        // the components are loaded.
        ctx.where = outer + "/" + object.name() + ":" + typeName;
        ComponentRegistry::load(c, comp, ctx);
    }
    ctx.where = outer;
    for (const Json& child : listOf(node, "children")) {
        ctx.where = outer + "/" + object.name();
        buildNode(child, scene, &t, ctx, false);
    }
    ctx.where = outer;
    if (nestedInstance) ctx.nestedRoots.pop_back();
    if (!instanced.empty()) ctx.instancing.pop_back();
    return &object;
}

// Leaves out tag, layer, active and enabled when they equal the defaults buildNode would fill in,
// so a rebuild gives the same values. ctx keeps the top root through the recursion, which lets
// references anywhere in the tree be saved relative to it.
Json serializeNode(const GameObject& object, const SaveContext& ctx) {
    const Transform& t = object.transform();
    Json node = Json::object();
    node["name"] = object.name();
    if (object.tag() != "Untagged") node["tag"] = object.tag();
    if (object.layer() != 0) node["layer"] = object.layer();
    if (!object.activeSelf()) node["active"] = false;
    Vector3 p = t.localPosition(), r = t.localEulerAngles(), s = t.localScale();
    node["position"] = Json::array({p.x, p.y, p.z});
    node["rotation"] = Json::array({r.x, r.y, r.z});
    node["scale"] = Json::array({s.x, s.y, s.z});
    Json comps = Json::array();
    for (const auto& c : object.components()) {
        const ComponentType* type = ComponentRegistry::find(*c);
        if (!type) {
            Log::warn("{}: a component of an unregistered type cannot be copied", object.name());
            continue;
        }
        Json comp = ComponentRegistry::save(*c, ctx);
        // Written after save so that buildNode can find the type again by its registered name.
        comp["type"] = type->name;
        if (!c->enabled()) comp["enabled"] = false;
        comps.push_back(std::move(comp));
    }
    node["components"] = std::move(comps);
    Json children = Json::array();
    for (const Transform* child : t.children())
        children.push_back(serializeNode(child->gameObject(), ctx));
    node["children"] = std::move(children);
    return node;
}

} // namespace

const Template* TemplateRef::get() const { return path.empty() ? nullptr : Resources::load(path); }

bool TemplateRef::exists() const { return Resources::exists(path); }

// Lays over on top of base. Plain keys are replaced whole, so position [3, 0, 0] over [1, 2, 5]
// gives [3, 0, 0]; components and children are merged entry by entry. If either side is not an
// object, over wins outright.
Json mergeTemplate(const Json& base, const Json& over) {
    if (!base.is_object() || !over.is_object()) return over;
    Json result = base;
    for (auto it = over.begin(); it != over.end(); ++it) {
        const std::string& key = it.key();
        // These keys say where the base came from and are not data. Skipping them also means that
        // overriding a named child cannot change the template it instances.
        if (key == "base" || key == "template") continue;
        if (key == "components")
            result[key] = mergeComponents(base.value(key, Json::array()), it.value());
        else if (key == "children")
            result[key] = mergeChildren(base.value(key, Json::array()), it.value());
        else
            result[key] = it.value();
    }
    return result;
}

Json Resources::resolve(const Json& node, std::string_view where) {
    if (!node.is_object()) return node;
    // "base" wins when both keys hold a path.
    std::string basePath = textOf(node, "base", textOf(node, "template"));
    if (basePath.empty()) return node;
    const Template* base = load(basePath);
    if (!base) {
        Log::warn("{}: base template '{}' not found; using the node alone", where, basePath);
        // Both keys are dropped so that the result does not point at the missing template again.
        Json alone = node;
        alone.erase("base");
        alone.erase("template");
        return alone;
    }
    // One merge is enough, since load returns data with its own bases already folded in.
    return mergeTemplate(base->data(), node);
}

bool Resources::exists(std::string_view path) {
    if (path.empty()) return false;
    // A refused template counts as absent even though its file is there. For a path not yet cached
    // only the file's presence is tested, so load can still fail after a true here.
    if (auto it = cache().find(path); it != cache().end()) return it->second != nullptr;
    return std::filesystem::exists(templateFile(path));
}

const Template* Resources::load(std::string_view path) {
    auto& templates = cache();
    // A cached null is returned as it is: a refused template is neither read nor reported again
    // until the cache is cleared or add replaces it.
    if (auto it = templates.find(path); it != templates.end()) return it->second.get();
    std::string key(path);
    Loading& l = loading();
    // Suppose X is based on A, A on B and B on A. On the second request for A the stack is [X, A,
    // B], so A and B are refused, while X lies outside the loop and goes on without its base.
    if (auto at = std::find(l.stack.begin(), l.stack.end(), key); at != l.stack.end()) {
        // Every template of the loop is refused: none of them could ever finish building.
        std::string loop;
        for (auto it = at; it != l.stack.end(); ++it) {
            loop += *it + " → ";
            l.refused.insert(*it);
        }
        Log::error("template {} names itself as its own base or child template ({}{}); refused", key, loop,
                   key);
        return nullptr;
    }
    if (!std::filesystem::exists(templateFile(path))) {
        Log::warn("template not found: {}", key);
        // Not cached, so a file that appears later is found by the next request.
        return nullptr;
    }
    std::optional<Json> raw = readTemplateFile(path);
    if (!raw) {
        templates.emplace(key, nullptr);
        return nullptr;
    }
    // Pushed before resolving, because resolve calls load again for the base and a loop shows only
    // while this key is on the stack.
    l.stack.push_back(key);
    TemplateCheck(key + ".json").node(*raw);
    Json merged = resolve(*raw, key);
    merged.erase("base");
    l.stack.pop_back();
    // A loop is detected deeper in the recursion; each template it refused learns of it here,
    // throws its merged data away and caches the refusal.
    if (l.refused.erase(key)) {
        templates.emplace(key, nullptr);
        return nullptr;
    }
    auto [it, _] = templates.emplace(key, std::make_unique<Template>(key, std::move(merged)));
    return it->second.get();
}

// Puts a template in the cache under path, ahead of any file of that name, since load looks in the
// cache first. Data that is not an object becomes an empty one.
const Template& Resources::add(std::string path, Json data) {
    if (!data.is_object()) data = Json::object();
    TemplateCheck(path).node(data);
    Json merged = resolve(data, path);
    merged.erase("base");
    // Replaced only after resolve, so data based on its own path still merges with the previous
    // entry. Pointers to that entry end here.
    auto& slot = cache()[path];
    slot = std::make_unique<Template>(path, std::move(merged));
    return *slot;
}

void Resources::clearCache() { cache().clear(); }

// The caller must pass the same context to finishBuild and must not move it in between, as fixups
// refer to it by address.
GameObject* buildDeferred(const Json& node, Scene& scene, Transform* parent, LoadContext& ctx) {
    return buildNode(node, scene, parent, ctx, true);
}

void finishBuild(GameObject& root, LoadContext& ctx) {
    // Runs before activation, so that objects already have their references when they wake.
    for (auto& fixup : ctx.fixups)
        fixup();
    ctx.fixups.clear();
    root.activateTree();
}

GameObject* instantiate(const Template& tmpl, Transform* parent, Scene* scene) {
    // A parent decides the scene, even when another scene is passed.
    Scene& target =
        parent ? parent->gameObject().scene() : (scene ? *scene : Engine::instance().scenes().active());
    LoadContext ctx;
    ctx.where = tmpl.path();
    // Listing the template itself makes buildNode leave out a descendant that instances it again.
    ctx.instancing.push_back(tmpl.path());
    GameObject* root = buildNode(tmpl.data(), target, parent, ctx, true);
    if (root) finishBuild(*root, ctx);
    return root;
}

GameObject* instantiate(std::string_view path, Transform* parent, Scene* scene) {
    const Template* tmpl = Resources::load(path);
    return tmpl ? instantiate(*tmpl, parent, scene) : nullptr;
}

GameObject* instantiate(const Template& tmpl, Vector3 position, Transform* parent) {
    Scene& target = parent ? parent->gameObject().scene() : Engine::instance().scenes().active();
    LoadContext ctx;
    ctx.where = tmpl.path();
    ctx.instancing.push_back(tmpl.path());
    GameObject* root = buildNode(tmpl.data(), target, parent, ctx, true);
    if (!root) return nullptr;
    // Replaces the template's own position before activation, so waking components already see the
    // final place.
    root->transform().setPosition(position);
    finishBuild(*root, ctx);
    return root;
}

Json serialize(const GameObject& root) {
    SaveContext ctx{&root};
    return serializeNode(root, ctx);
}

// References to objects inside the original are saved as paths and so lead to their counterparts
// in the copy; those to outside objects are saved as ids and still lead to the same objects.
// Without a parent the copy becomes a sibling of the original.
GameObject* clone(const GameObject& original, Transform* parent) {
    Json node = serialize(original);
    Scene& target = parent ? parent->gameObject().scene() : original.scene();
    LoadContext ctx;
    ctx.where = "clone of " + original.name();
    Transform* originalParent = original.transform().parent();
    GameObject* copy = buildNode(node, target, parent ? parent : originalParent, ctx, true);
    if (!copy) return nullptr;
    finishBuild(*copy, ctx);
    return copy;
}

// ---- reference helpers used by the field codecs ----

namespace detail {

// Climbs from target collecting names until it meets root, then joins them in reverse. For target
// Car/Body/Wheel and root Car, the names are [Wheel, Body] and the path is "Body/Wheel". The root
// itself gives an empty path, as does a target outside it, so callers must look at inside.
std::string pathFromRoot(const GameObject* root, const GameObject& target, bool& inside) {
    std::vector<std::string> names;
    for (const Transform* t = &target.transform(); t; t = t->parent()) {
        if (root && &t->gameObject() == root) {
            inside = true;
            std::string path;
            for (auto it = names.rbegin(); it != names.rend(); ++it)
                path += (path.empty() ? "" : "/") + *it;
            return path;
        }
        names.push_back(t->gameObject().name());
    }
    inside = false;
    return {};
}

GameObject* resolvePath(GameObject* root, const std::string& path) {
    if (!root) return nullptr;
    Transform* t = root->transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

Json saveObjectRef(const GameObject* target, const SaveContext& ctx) {
    if (!target) return nullptr;
    bool inside = false;
    std::string path = pathFromRoot(ctx.root, *target, inside);
    if (inside) return Json{{"ref", path}};
    return Json{{"id", target->instanceId()}};
}

// A path is resolved later, in finishBuild, because its target may be a part of the tree not built
// yet. An id names an object that already exists and is looked up at once.
void loadObjectRef(const Json& j, LoadContext& ctx, std::function<void(GameObject*)> assign) {
    if (j.is_object() && j.contains("ref") && j["ref"].is_string()) {
        std::string path = j["ref"].get<std::string>();
        // where and the nested roots are copied because buildNode will have changed both by the
        // time the fixup runs. The roots are reversed to try the innermost instance first.
        std::string where = ctx.where;
        std::vector<GameObject*> roots(ctx.nestedRoots.rbegin(), ctx.nestedRoots.rend());
        ctx.fixups.push_back([&ctx, roots = std::move(roots), path, where, assign = std::move(assign)] {
            GameObject* target = nullptr;
            for (GameObject* nested : roots)
                if ((target = resolvePath(nested, path))) break;
            if (!target) target = resolvePath(ctx.root, path);
            if (!target) Log::warn("{}: reference '{}' not found in the template", where, path);
            assign(target);
        });
    } else if (j.is_object() && j.contains("id") && j["id"].is_number_unsigned()) {
        // Assigns null when the id is unknown or belongs to something other than a game object.
        assign(dynamic_cast<GameObject*>(Object::findById(j["id"].get<std::uint64_t>())));
    } else {
        logFieldError(ctx, "expected {\"ref\": path} or {\"id\": number}");
    }
}

Component* firstComponentOfType(GameObject* object, bool (*matches)(Component*)) {
    if (!object) return nullptr;
    for (const auto& c : object->components())
        if (matches(c.get())) return c.get();
    return nullptr;
}

void logFieldError(LoadContext& ctx, const std::string& message) {
    Log::warn("{}: {}; field left at its default", ctx.where, message);
    ++ctx.errors;
}

void logUnknownKey(LoadContext& ctx, const std::string& key) {
    Log::warn("{}/{}: unknown field '{}'; ignored", ctx.where, key, key);
    ++ctx.unknownKeys;
}

// Collects the non-empty names held by fields that have a name kind, if the context asks for them.
// Names in an array get their index added to the place, so the third is noted at "where/2".
void noteNames(const FieldInfo& field, const Json& value, LoadContext& ctx) {
    if (!ctx.names || field.names == NameKind::None) return;
    if (value.is_string() && !value.get_ref<const std::string&>().empty())
        ctx.names->push_back({field.names, value.get<std::string>(), ctx.where});
    if (!value.is_array()) return;
    for (std::size_t i = 0; i < value.size(); ++i)
        if (value[i].is_string() && !value[i].get_ref<const std::string&>().empty())
            ctx.names->push_back(
                {field.names, value[i].get<std::string>(), ctx.where + "/" + std::to_string(i)});
}

} // namespace detail

// ---- codecs with bodies ----

void FieldCodec<Vector2>::load(Vector2& v, const Json& j, LoadContext& ctx) {
    if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number())
        v = {j[0].get<float>(), j[1].get<float>()};
    else
        detail::logFieldError(ctx, "expected [x, y]");
}

void FieldCodec<Vector3>::load(Vector3& v, const Json& j, LoadContext& ctx) {
    // NaN marks a failed read: JSON text cannot express it, so no valid vector is mistaken for an
    // error. Passing v.z lets [x, y] keep the current z.
    Vector3 read = readVector(j, Vector3{NAN, NAN, v.z});
    if (std::isnan(read.x))
        detail::logFieldError(ctx, "expected [x, y, z]");
    else
        v = read;
}

void FieldCodec<Color>::load(Color& c, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (!s.empty() && s[0] == '#') s.erase(0, 1);
        // Checking length and digits first means stoul can neither throw nor overflow: eight hex
        // digits fit in 32 bits.
        bool hex = (s.size() == 6 || s.size() == 8) &&
                   s.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
        if (!hex) return detail::logFieldError(ctx, "expected a colour \"#RRGGBB\"");
        unsigned long value = std::stoul(s, nullptr, 16);
        if (s.size() == 6)
            c = Color::hex(unsigned(value));
        else
            c = Color::hex(unsigned(value >> 8), float(value & 255) / 255.f);
        return;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        for (const Json& v : j)
            if (!v.is_number()) return detail::logFieldError(ctx, "expected [r, g, b, a]");
        // Array components are taken as they are, without dividing by 255; with three of them
        // alpha is 1.
        c = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
             j.size() == 4 ? j[3].get<float>() : 1.f};
        return;
    }
    detail::logFieldError(ctx, "expected a colour");
}

void FieldCodec<Rect>::load(Rect& r, const Json& j, LoadContext& ctx) {
    if (j.is_array() && j.size() == 4 && j[0].is_number() && j[1].is_number() && j[2].is_number() &&
        j[3].is_number())
        r = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    else
        detail::logFieldError(ctx, "expected [x, y, width, height]");
}

} // namespace sd
