/*
 * Walks the JSON of a template or scene depth first and edits it in place, so that what stays has
 * known keys and values of the right shape. For each node checkNode() first drops bad keys, then
 * settles which node it overrides, and last goes through components and children, where
 * checkChildren() calls checkNode() again with the matching child of that base. The order matters:
 * the later steps read values without testing their type because the key loop has already removed
 * wrong ones. Lists are rebuilt from the entries that pass, while warnings keep the index an entry
 * had in the file.
 */
#include "engine/scene/TemplateCheck.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>

namespace sd {
namespace {

// The keys a node may have. A key added here also needs a case in nodeValueError(), which
// otherwise accepts any value for it.
constexpr std::array<std::string_view, 12> nodeKeys{"base",  "template", "name",       "tag",
                                                    "layer", "active",   "position",   "rotation",
                                                    "scale", "new",      "components", "children"};

// A JSON Pointer step: "~" and "/" in keys are escaped.
std::string step(std::string_view key) {
    // One pass over the key, so the "~" that an escape brings in is not escaped again: "a/b~c"
    // becomes "/a~1b~0c".
    std::string out = "/";
    for (char c : key) {
        if (c == '~')
            out += "~0";
        else if (c == '/')
            out += "~1";
        else
            out += c;
    }
    return out;
}

// Missing and not a string both give "", so a caller that must tell them apart has to ask
// contains() as well.
std::string textIn(const Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Two or three numbers that fit a float: [1, 2] passes, [1] and [1, 2, 3, 4] do not, and neither
// does [1e39, 0], since FLT_MAX is about 3.4e38.
bool isVector(const Json& j) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) return false;
    return std::all_of(j.begin(), j.end(),
                       [](const Json& v) { return v.is_number() && std::abs(v.get<double>()) <= FLT_MAX; });
}

// Why the value cannot stand under this node key, or "" when it can.
std::string nodeValueError(const std::string& key, const Json& value) {
    if (key == "name" || key == "tag" || key == "base" || key == "template")
        return value.is_string() ? "" : "expected a string";
    if (key == "active" || key == "new") return value.is_boolean() ? "" : "expected true or false";
    if (key == "position" || key == "rotation" || key == "scale")
        return isVector(value) ? "" : "expected [x, y] or [x, y, z]";
    if (key == "components" || key == "children") return value.is_array() ? "" : "expected an array";
    if (key == "layer") {
        std::string error;
        return Layers::read(value, &error) ? "" : error;
    }
    return "";
}

// Returns the first child of that name as a pointer into `node`, which must outlive its use. An
// empty name matches nothing, so unnamed children are not taken for overrides of each other.
const Json* childNamed(const Json& node, const std::string& name) {
    auto children = node.find("children");
    if (name.empty() || children == node.end() || !children->is_array()) return nullptr;
    for (const Json& child : *children)
        if (child.is_object() && textIn(child, "name") == name) return &child;
    return nullptr;
}

bool hasComponent(const Json& node, const std::string& type) {
    auto components = node.find("components");
    if (components == node.end() || !components->is_array()) return false;
    return std::any_of(components->begin(), components->end(),
                       [&](const Json& c) { return c.is_object() && textIn(c, "type") == type; });
}

} // namespace

// `names` is kept as a plain pointer and not owned: the vector has to live as long as checks are
// run.
TemplateCheck::TemplateCheck(std::string file, std::vector<NamedValue>* names)
    : file_(std::move(file)), names_(names) {}

// An empty pointer stands for the root, and then the message follows the file name without a path.
void TemplateCheck::warn(const std::string& pointer, const std::string& message) {
    Log::warn("{}{}: {}", file_, pointer.empty() ? "" : " " + pointer, message);
    ++warnings_;
}

void TemplateCheck::node(Json& node, const std::string& pointer) {
    if (!node.is_object()) {
        warn(pointer, "a node must be a JSON object");
        // An empty object takes the place of the bad value, so the caller can go on reading it as
        // a node.
        node = Json::object();
        return;
    }
    checkNode(node, pointer, nullptr);
}

void TemplateCheck::scene(Json& scene) {
    for (auto it = scene.begin(); it != scene.end();) {
        if (it.key() == "objects" && it->is_array()) {
            ++it;
            continue;
        }
        // The warning comes before the erase because it.key() belongs to the entry being removed;
        // erase() returns the next one to look at.
        warn(step(it.key()), it.key() == "objects" ? "expected an array of objects"
                                                   : "unknown key '" + it.key() + "' of a scene file");
        it = scene.erase(it);
    }
    Json kept = Json::array();
    // A file without "objects" gets the key here as null, which has size 0, so the loop is skipped
    // and the scene ends up with an empty array.
    Json& objects = scene["objects"];
    for (std::size_t i = 0; i < objects.size(); ++i) {
        std::string pointer = "/objects/" + std::to_string(i);
        if (!objects[i].is_object()) {
            warn(pointer, "an object must be a JSON object; skipped");
            continue;
        }
        checkNode(objects[i], pointer, nullptr);
        kept.push_back(std::move(objects[i]));
    }
    objects = std::move(kept);
}

void TemplateCheck::checkNode(Json& node, const std::string& pointer, const Json* base) {
    // Read before the loop, which may erase the name. A name that is not a string reads as "" in
    // the warnings.
    std::string name = textIn(node, "name");
    for (auto it = node.begin(); it != node.end();) {
        const std::string& key = it.key();
        if (std::find(nodeKeys.begin(), nodeKeys.end(), key) == nodeKeys.end()) {
            // `key` refers into the entry, so every use of it has to come before the erase.
            warn(pointer + step(key), "unknown key '" + key + "' of node '" + name + "'; ignored");
            it = node.erase(it);
            continue;
        }
        if (std::string error = nodeValueError(key, *it); !error.empty()) {
            warn(pointer + step(key), error + "; ignored");
            it = node.erase(it);
            continue;
        }
        ++it;
    }

    // What this node overrides: the template it names, or else the child of its parent's base it matched.
    Json resolvedBase;
    const Json* over = base;
    for (const char* key : {"base", "template"}) {
        std::string path = textIn(node, key);
        // A key of the wrong type was erased above, so a key still here holds a string.
        if (!node.contains(key)) continue;
        // exists() is asked first because load() writes its own log line for a missing file, which
        // would double the warning below.
        const Template* tmpl = Resources::exists(path) ? Resources::load(path) : nullptr;
        if (!tmpl) {
            warn(pointer + step(key), "no usable template '" + path + "'; the node stands alone");
            // Without the key nothing built from this node asks for the unusable template again.
            node.erase(key);
            continue;
        }
        if (!over) over = &tmpl->data();
    }
    // A matched child may be only a reference to a template, with its components and children
    // stored there, so comparing with the raw node would miss them. The merged copy lives in
    // resolvedBase, declared at function level because `over`, and the pointers the child checks
    // take from it, are used until the end.
    if (base && (base->contains("base") || base->contains("template"))) {
        resolvedBase = Resources::resolve(*base, file_);
        over = &resolvedBase;
    }
    // An override often leaves its name out; the base's name then stands in the component
    // warnings.
    if (name.empty() && over) name = textIn(*over, "name");

    if (node.contains("components")) checkComponents(node["components"], pointer + "/components", over, name);
    if (node.contains("children")) checkChildren(node["children"], pointer + "/children", over);
}

void TemplateCheck::checkComponents(Json& list, const std::string& pointer, const Json* base,
                                    const std::string& owner) {
    Json kept = Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Json& comp = list[i];
        std::string at = pointer + "/" + std::to_string(i);
        if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string()) {
            warn(at, "a component must be an object with a \"type\" name; skipped");
            continue;
        }
        std::string type = comp["type"].get<std::string>();
        // checkComponent() looks the type up again and dereferences the result untested, so an
        // unknown type must not get past this point.
        if (!ComponentRegistry::find(type)) {
            warn(at + "/type", "unknown component type '" + type + "' on '" + owner + "'; skipped");
            continue;
        }
        // Has to run before "remove" is read as a bool below, because it takes out a "remove" of
        // any other type.
        checkComponent(comp, at, owner);
        // With no base there is nothing to remove, so this warns too. The entry is kept either
        // way.
        if (comp.value("remove", false) && !(base && hasComponent(*base, type)))
            warn(at + "/remove", "'" + owner + "' has no " + type + " to remove");
        kept.push_back(std::move(comp));
    }
    list = std::move(kept);
}

// Expects an object whose "type" is a registered name. "type", "enabled" and "remove" are handled
// here and need no entry among the reflected fields.
void TemplateCheck::checkComponent(Json& comp, const std::string& pointer, const std::string& owner) {
    const ComponentType& type = *ComponentRegistry::find(comp["type"].get<std::string>());
    for (auto it = comp.begin(); it != comp.end();) {
        const std::string& key = it.key();
        std::string at = pointer + step(key);
        if (key == "type") {
            ++it;
            continue;
        }
        if (key == "enabled" || key == "remove") {
            if (it->is_boolean()) {
                ++it;
            } else {
                warn(at, "expected true or false; ignored");
                it = comp.erase(it);
            }
            continue;
        }
        auto field = std::find_if(type.fields->begin(), type.fields->end(),
                                  [&](const FieldInfo& f) { return f.name == key; });
        if (field == type.fields->end()) {
            warn(at, "unknown field '" + key + "' of " + type.name + " on '" + owner + "'; ignored");
            it = comp.erase(it);
            continue;
        }
        // A fresh context for each field, so ctx.errors tells about this value alone and one bad
        // field does not take its neighbours with it.
        LoadContext ctx;
        ctx.strict = true;
        ctx.names = names_;
        ctx.where = file_ + " " + at;
        field->check(*it, ctx);
        // These did not go through warn(), so they are added to the count here. An unknown key
        // inside the value counts as a warning but, unlike an error, leaves the field in place.
        warnings_ += ctx.errors + ctx.unknownKeys;
        if (ctx.errors > 0) {
            it = comp.erase(it);
            continue;
        }
        // Comes after the error test, so that a value just dropped adds no names.
        detail::noteNames(*field, *it, ctx);
        ++it;
    }
}

void TemplateCheck::checkChildren(Json& list, const std::string& pointer, const Json* base) {
    Json kept = Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Json& child = list[i];
        std::string at = pointer + "/" + std::to_string(i);
        if (!child.is_object()) {
            warn(at, "a child must be a JSON object; skipped");
            continue;
        }
        std::string name = textIn(child, "name");
        const Json* matched = base ? childNamed(*base, name) : nullptr;
        // Compared as Json because this child has not been through checkNode() yet: a "new" of
        // another type, such as "yes", is simply unequal to true and gets its own warning there.
        bool added = child.value("new", Json(false)) == Json(true);
        // Only a warning: the child is kept and, with a null `matched`, checked as a node that
        // overrides nothing in this base.
        if (base && !matched && !added)
            warn(at, "child '" + name +
                         "' matches no child of the template it overrides; write \"new\": true " +
                         "to add it");
        if (matched && added)
            warn(at + "/new", "child '" + name + "' is marked new but overrides the child of that name");
        checkNode(child, at, matched);
        kept.push_back(std::move(child));
    }
    list = std::move(kept);
}

} // namespace sd
