#pragma once

// Templates: JSON object trees under content/, instantiated into game objects.
//
//   {
//     "base": "Doll/DollBase",            // optional: start from another template, then override
//     "name": "Doll3", "tag": "Player", "layer": "Doll", "active": true,     // layer by name or number
//     "position": [0, 0, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1],   // local; rotation in degrees
//     "components": [ {"type": "Doll", "pushForce": 40} ],
//     "children": [ {"name": "Hip", ...}, {"template": "Props/Saw", "name": "Saw1", "position": [3, 1, 0]} ]
//   }
//
// Overriding (a "base", or a child that names a "template"): plain keys replace; components are matched
// by type (in order of appearance) and their fields replaced one by one, {"type": T, "remove": true}
// drops one, other components are appended; children are matched by name and merged the same way, and
// a child that adds to the base rather than overriding one says "new": true.

#include "engine/scene/Fields.h"

#include <string>
#include <string_view>

namespace sd {

class GameObject;
class Transform;
class Scene;

class Template {
public:
    Template(std::string path, Json data) : path_(std::move(path)), data_(std::move(data)) {}
    const std::string& path() const { return path_; }
    // The template with its bases merged in.
    const Json& data() const { return data_; }

private:
    std::string path_;
    Json data_;
};

// Loads templates by content path ("Item/Item6" → content/Item/Item6.json, see contentPath), cached.
class Resources {
public:
    // Null (with a log line) when the file is missing or not a valid template, or when the template names
    // itself as its own base or child template. The file is checked as it is read (TemplateCheck.h).
    static const Template* load(std::string_view path);
    // A template of that path is cached or has a file (it may still fail to load).
    static bool exists(std::string_view path);
    // Registers a template that does not come from a file (tests, generated content).
    static const Template& add(std::string path, Json data);
    static void clearCache();
    // The merged form of a node: its "base" or "template" resolved (recursively), then the node's overrides.
    static Json resolve(const Json& node, std::string_view where);
};

Json mergeTemplate(const Json& base, const Json& override);

// Builds the object tree of a template. The tree is complete, with fields and references set, before any
// awake runs. The root goes under `parent` (keeping its local placement) or into `scene` / the active scene.
GameObject* instantiate(const Template& tmpl, Transform* parent = nullptr, Scene* scene = nullptr);
GameObject* instantiate(std::string_view path, Transform* parent = nullptr, Scene* scene = nullptr);
GameObject* instantiate(const Template& tmpl, Vector3 position, Transform* parent = nullptr);
// A copy of a live object tree, under `parent` or else beside the original, with references inside the tree
// pointing into the copy.
GameObject* clone(const GameObject& original, Transform* parent = nullptr);
// The template form of a live object tree.
Json serialize(const GameObject& root);

// Builds a node without activating it: the scene loader spreads this over frames.
GameObject* buildDeferred(const Json& node, Scene& scene, Transform* parent, LoadContext& ctx);
void finishBuild(GameObject& root, LoadContext& ctx);

} // namespace sd
