#include "game/screens/ItemPicture.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"

#include <algorithm>
#include <cmath>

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
    Json components = Json::array();
    for (Json c : resolved.value("components", Json::array())) {
        if (c.value("type", "") != "SpriteRenderer") continue;
        if (name == "Skin" && !colour.is_null()) c["color"] = colour;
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

} // namespace

void ItemPicture::prepare(const std::string& spriteName, const Template& item) {
    if (!Renderer::exists()) return;
    SpriteLibrary& library = Renderer::instance().sprites();
    if (library.contains(spriteName)) return;

    Scene stage("ItemPicture");
    Json node = pictured(item.data(), item.path());
    node["position"] = Json::array({0, 0, 0});
    GameObject* root = instantiate(Template(item.path(), node), nullptr, &stage);
    auto sprites = root->getComponentsInChildren<SpriteRenderer>();
    if (sprites.empty()) {
        Log::warn("item '{}' has no sprites to picture", item.path());
        return;
    }
    Vector2 low{1e9f, 1e9f}, high{-1e9f, -1e9f};
    for (SpriteRenderer* sprite : sprites) {
        Vector3 at = sprite->transform().position();
        Vector3 scale = sprite->transform().lossyScale();
        // Half the diagonal bounds the sprite however it is turned.
        float reach = 0.5f * std::hypot(sprite->size.x * scale.x, sprite->size.y * scale.y);
        low = {std::min(low.x, at.x - reach), std::min(low.y, at.y - reach)};
        high = {std::max(high.x, at.x + reach), std::max(high.y, at.y + reach)};
    }
    GameObject& eye = stage.createObject("Camera");
    eye.transform().setPosition({(low.x + high.x) / 2, (low.y + high.y) / 2, -10});
    Camera& camera = eye.addComponent<Camera>();
    camera.backgroundColor = Color::clear();
    camera.orthographicSize = 0.5f * std::max(high.x - low.x, high.y - low.y);
    Image picture = camera.renderTo(pixels, pixels);
    if (picture.empty()) return;
    library.addFromImage(spriteName, std::move(picture));
}

} // namespace sd
