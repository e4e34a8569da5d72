#include "game/screens/ItemPicture.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "game/core/Backdrop.h"
#include "game/core/Level.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace sd {

namespace {

// A doll's colours, as its template gives them: the middle and right-hand parts' and the left-hand parts'.
struct SkinColours {
    Json main, alter;
};

// The node with every component but sprite renderers removed and nested templates resolved. A doll's
// "Skin" sprites take the colours the doll paints on them when it comes to life.
Json spritesOnly(const Json& node, const std::string& where, const SkinColours& skin, const Json& colour) {
    Json resolved =
        node.contains("template") || node.contains("base") ? Resources::resolve(node, where) : node;
    Json out = resolved;
    out.erase("template");
    out.erase("base");
    std::string name = resolved.value("name", "");
    auto has = [&](std::string_view type) {
        for (const Json& c : resolved.value("components", Json::array()))
            if (c.value("type", "") == type) return true;
        return false;
    };
    Json components = Json::array();
    // A level's prop placers are hidden until the player places props.
    if (has("PropPlacer")) out["active"] = false;
    for (Json c : resolved.value("components", Json::array())) {
        if (c.value("type", "") != "SpriteRenderer") continue;
        if (name == "Skin" && !colour.is_null()) c["color"] = colour;
        if (has("Ground"))
            c["color"] = Json::array({Level::groundColor.r, Level::groundColor.g, Level::groundColor.b, 1});
        components.push_back(c);
    }
    out["components"] = components;
    Json children = Json::array();
    for (const Json& child : resolved.value("children", Json::array())) {
        bool left = child.value("name", "").starts_with("Left");
        children.push_back(spritesOnly(child, where, skin, left ? skin.alter : colour));
    }
    out["children"] = children;
    return out;
}

// What the picture shows: a doll's body (its "Hip" tree, without the launch markers beside it) in its
// colours, or any other item whole.
Json pictured(const Json& item, const std::string& where) {
    for (const Json& c : item.value("components", Json::array()))
        if (c.contains("mainColor")) {
            SkinColours skin{c["mainColor"], c.value("alterColor", c["mainColor"])};
            for (const Json& child : item.value("children", Json::array()))
                if (child.value("name", "") == "Hip") return spritesOnly(child, where, skin, skin.main);
        }
    return spritesOnly(item, where, {}, nullptr);
}

// Where the sprites of a tree reach, in world units.
Rect spriteBounds(const std::vector<SpriteRenderer*>& sprites) {
    Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (SpriteRenderer* sprite : sprites)
        for (float sx : {-0.5f, 0.5f})
            for (float sy : {-0.5f, 0.5f}) {
                Vector3 corner =
                    sprite->transform().transformPoint({sx * sprite->size().x, sy * sprite->size().y, 0});
                low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
                high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
            }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

// The doll's spawn point named by a level template, when it names one.
std::optional<Vector3> spawnOf(const Json& level, GameObject& root) {
    for (const Json& c : level.value("components", Json::array())) {
        if (c.value("type", "") != "Level" || !c.contains("noVehicleSpawn")) continue;
        const Json& ref = c["noVehicleSpawn"];
        if (!ref.is_object() || !ref.value("ref", Json()).is_string()) return std::nullopt;
        if (Transform* spawn = root.transform().find(ref["ref"].get<std::string>())) return spawn->position();
    }
    return std::nullopt;
}

// The part of a level a picture shows: a landscape window at the start, where the doll stands, reaching
// forward to the first hazards, kept inside the level.
Rect levelWindow(const Rect& bounds, Vector3 spawn) {
    float width = std::min(bounds.width, ItemPicture::levelWindowWidth);
    float height = width * ItemPicture::levelHeight / ItemPicture::levelWidth;
    float left = std::clamp(spawn.x - 0.1f * width, bounds.x, bounds.x + bounds.width - width);
    float bottom =
        std::clamp(spawn.y - 0.45f * height, bounds.y, std::max(bounds.y, bounds.y + bounds.height - height));
    return {left, bottom, width, height};
}

void render(Scene& stage, const Rect& window, Color background, int width, int height,
            const std::string& spriteName) {
    GameObject& eye = stage.createObject("Camera");
    eye.transform().setPosition({window.x + window.width / 2, window.y + window.height / 2, -10});
    Camera& camera = eye.addComponent<Camera>();
    camera.backgroundColor = background;
    camera.orthographicSize = 0.5f * window.height;
    Image picture = camera.renderTo(width, height);
    if (picture.empty()) return;
    Renderer::instance().sprites().addFromImage(spriteName, std::move(picture));
}

// The levelID its Level component gives, or -1.
int levelIdOf(const Json& node) {
    auto components = node.find("components");
    if (components == node.end() || !components->is_array()) return -1;
    for (const Json& c : *components)
        if (c.is_object() && c.value("type", "") == "Level" && c.contains("levelID") &&
            c["levelID"].is_number_integer())
            return c["levelID"].get<int>();
    return -1;
}

} // namespace

void ItemPicture::prepare(const std::string& spriteName, const Template& item) {
    if (!Renderer::exists() || Renderer::instance().sprites().contains(spriteName)) return;

    Scene stage("ItemPicture");
    Json node = pictured(item.data(), item.path());
    node["position"] = Json::array({0, 0, 0});
    GameObject* root = instantiate(Template(item.path(), node), nullptr, &stage);
    auto sprites = root->getComponentsInChildren<SpriteRenderer>();
    if (sprites.empty()) {
        Log::warn("item '{}' has no sprites to picture", item.path());
        return;
    }
    Rect bounds = spriteBounds(sprites);
    if (std::optional<Vector3> spawn = spawnOf(item.data(), *root)) {
        // Under the level's own sky, as it is played.
        Color sky = Backdrop::shipped().lookFor(levelIdOf(item.data())).sky;
        render(stage, levelWindow(bounds, *spawn), sky, levelWidth, levelHeight, spriteName);
        return;
    }
    // A square around the item, as wide as its longer side.
    float side = std::max(bounds.width, bounds.height);
    Rect square{bounds.x + bounds.width / 2 - side / 2, bounds.y + bounds.height / 2 - side / 2, side, side};
    render(stage, square, Color::clear(), pixels, pixels, spriteName);
}

} // namespace sd
