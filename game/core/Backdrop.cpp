/*
 * Draws scrolling scenery bands behind the level from a fixed pool of sprite tiles. The bands and
 * colours are parsed once from JSON and shared; awake() builds the tiles for each band, and
 * lateUpdate() then only switches, sizes and moves them to follow the camera. When the
 * controller's current level changes, lateUpdate() also picks that level's colours and the floor
 * that the bands must stay above. The tile lists run parallel to the parsed bands, so both are
 * walked with the same index.
 */
#include "game/core/Backdrop.h"

#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/core/GameController.h"
#include "game/core/Level.h"

#include <algorithm>
#include <cmath>

namespace sd {

SD_COMPONENT(Backdrop);

namespace {

constexpr const char* looksPath = "ui/backdrops.json";
// Enough tiles to cover the widest view with one to spare as it scrolls.
constexpr int maxTiles = 8;

// The codec reports trouble through the context's error count, so a fresh context is used for each
// colour and any error discards the result.
std::optional<Color> readColor(const Json& j, const std::string& where) {
    LoadContext ctx;
    ctx.where = where;
    Color c;
    FieldCodec<Color>::load(c, j, ctx);
    if (ctx.errors > 0) return std::nullopt;
    return c;
}

// A missing sky keeps the default colour, but an unreadable one rejects the whole look. An
// unreadable band colour drops just that band's entry.
std::optional<Backdrop::Look> readLook(const Json& j, const std::string& where) {
    if (!j.is_object()) return std::nullopt;
    Backdrop::Look look;
    if (auto sky = j.find("sky"); sky != j.end()) {
        std::optional<Color> c = readColor(*sky, where + " sky");
        if (!c) return std::nullopt;
        look.sky = *c;
    }
    if (auto bands = j.find("bands"); bands != j.end() && bands->is_object())
        for (auto it = bands->begin(); it != bands->end(); ++it)
            if (std::optional<Color> c = readColor(it.value(), where + " " + it.key()))
                look.bands.emplace_back(it.key(), *c);
    return look;
}

} // namespace

Color Backdrop::Look::band(const std::string& name) const {
    for (const auto& [n, c] : bands)
        if (n == name) return c;
    return Color::white();
}

// The first group that lists the level wins. The result refers into this Data, which has to
// outlive its use.
const Backdrop::Look& Backdrop::Data::lookFor(int levelID) const {
    for (const auto& [ids, look] : looks)
        if (std::find(ids.begin(), ids.end(), levelID) != ids.end()) return look;
    return fallback;
}

Backdrop::Data Backdrop::parse(const Json& j) {
    Data data;
    if (!j.is_object()) {
        Log::warn("backdrop: {} is not a JSON object; plain sky", looksPath);
        return data;
    }
    // A missing, non-numeric or non-finite value yields the fallback, for which the callers pass
    // the band's own default.
    auto number = [](const Json& o, const char* key, float fallback) {
        auto it = o.find(key);
        return it != o.end() && it->is_number() && std::isfinite(it->get<double>()) ? it->get<float>()
                                                                                    : fallback;
    };
    if (auto bands = j.find("bands"); bands != j.end() && bands->is_array())
        for (const Json& b : *bands) {
            if (!b.is_object() || !b.contains("name") || !b["name"].is_string() || !b.contains("sprite") ||
                !b["sprite"].is_string()) {
                Log::warn("backdrop: a band without a name or sprite is left out");
                continue;
            }
            Band band{b["name"].get<std::string>(), b["sprite"].get<std::string>()};
            // The lower limits on height and aspect keep tiles from shrinking to nothing, and the
            // order is clamped while still a float so that it stays negative and fits an int.
            band.speed = std::clamp(number(b, "speed", band.speed), 0.f, 1.f);
            band.anchor = std::clamp(number(b, "anchor", band.anchor), -2.f, 2.f);
            band.height = std::clamp(number(b, "height", band.height), 0.01f, 4.f);
            band.aspect = std::clamp(number(b, "aspect", band.aspect), 0.1f, 20.f);
            band.order = int(std::clamp(number(b, "order", float(band.order)), -1000.f, -1.f));
            data.bands.push_back(band);
        }
    if (auto fallback = j.find("default"); fallback != j.end())
        if (std::optional<Look> look = readLook(*fallback, std::string(looksPath) + " default"))
            data.fallback = *look;
    if (auto looks = j.find("looks"); looks != j.end() && looks->is_array())
        for (const Json& l : *looks) {
            std::optional<Look> look = readLook(l, looksPath);
            // An entry that is no object gets its own end iterator, so the test below handles it
            // like one without levels.
            auto levels = l.is_object() ? l.find("levels") : l.end();
            if (!look || levels == l.end() || !levels->is_array()) {
                Log::warn("backdrop: a look without levels or with a bad colour is left out");
                continue;
            }
            std::vector<int> ids;
            // Ids that are not integers are skipped; a look left with none matches no level.
            for (const Json& id : *levels)
                if (id.is_number_integer()) ids.push_back(id.get<int>());
            data.looks.emplace_back(std::move(ids), *look);
        }
    return data;
}

// With camera 10, half width 8, tile width 5 and scroll 1, the view starts at 2 and the first tile
// at 1. Tiles start at 1, 6, 11 and 16, so the centres are 3.5, 8.5, 13.5 and 18.5.
std::vector<float> Backdrop::tileCentres(float cameraX, float halfWidth, float tileWidth, float scroll) {
    std::vector<float> centres;
    // Written as a negation so that a NaN width is refused along with zero and negative ones.
    if (!(tileWidth > 0) || !std::isfinite(cameraX + halfWidth + scroll)) return centres;
    float left = cameraX - halfWidth;
    // The band's pattern is fixed to the view and slides by `scroll`: its phase at the left edge.
    float phase = std::fmod(scroll, tileWidth);
    // fmod keeps the sign of `scroll`: -1 with width 5 gives -1, which becomes 4. Otherwise the
    // first tile would start right of the view's edge and leave a gap.
    if (phase < 0) phase += tileWidth;
    // The cap equals the number of tiles awake() makes per band, so each centre has a tile to use.
    for (float x = left - phase; x < cameraX + halfWidth && int(centres.size()) < maxTiles; x += tileWidth)
        centres.push_back(x + tileWidth / 2);
    return centres;
}

void Backdrop::reflect(Fields<Backdrop>& f) { f.field("cam", &Backdrop::cam, "the camera it follows"); }

const Backdrop::Data& Backdrop::shipped() {
    static const Data data = [] {
        std::optional<Json> read = readJsonFile(contentPath(looksPath));
        // An unreadable file is parsed as null JSON, which logs a warning and gives the default
        // sky without bands.
        return parse(read ? *read : Json());
    }();
    return data;
}

void Backdrop::awake() {
    data_ = &shipped();
    for (const Band& band : data_->bands) {
        std::vector<SpriteRenderer*> tiles;
        for (int i = 0; i < maxTiles; ++i) {
            GameObject& tile = GameObject::create(band.name, &transform());
            auto& sprite = tile.addComponent<SpriteRenderer>();
            sprite.setSprite(band.sprite);
            sprite.setSortingOrder(band.order);
            tiles.push_back(&sprite);
        }
        tiles_.push_back(std::move(tiles));
    }
}

// Tiles that are switched off are coloured too, so they show the right tint when the view widens.
void Backdrop::applyLook(const Look& look) {
    if (cam) cam->backgroundColor = look.sky;
    for (std::size_t b = 0; b < data_->bands.size(); ++b)
        for (SpriteRenderer* tile : tiles_[b])
            tile->setColor(look.band(data_->bands[b].name));
}

void Backdrop::lateUpdate() {
    if (!cam) return;
    GameController* gc = GameController::instance.get();
    Ref<Level> level = gc ? gc->currentLevel : Ref<Level>();
    // On the first pass both references may be empty and so equal; `shownAny_` makes sure the
    // fallback look is applied even then.
    if (!shownAny_ || level != shownLevel_) {
        shownAny_ = true;
        shownLevel_ = level;
        applyLook(data_->lookFor(level ? level->levelID : -1));
        std::optional<Rect> bounds = level ? level->sceneryBounds() : std::nullopt;
        // Minus infinity never wins the max() below, so without bounds the bands follow the view
        // alone.
        floor_ = bounds ? bounds->y : -INFINITY;
    }
    Vector3 c = cam->transform().position();
    float h = cam->orthographicSize, w = h * cam->aspect();
    for (std::size_t b = 0; b < data_->bands.size(); ++b) {
        const Band& band = data_->bands[b];
        // `h` is half the view's height, hence the 2. With h 5, height 0.5 and aspect 4, a tile is
        // 5 tall and 20 wide.
        float tileH = band.height * 2 * h, tileW = tileH * band.aspect;
        std::vector<float> xs = tileCentres(c.x, w, tileW, c.x * band.speed);
        for (std::size_t i = 0; i < tiles_[b].size(); ++i) {
            SpriteRenderer& tile = *tiles_[b][i];
            bool used = i < xs.size();
            tile.gameObject().setActive(used);
            if (!used) continue;
            tile.setSize({tileW, tileH});
            // The floor limits the tile's bottom edge, so half its height is added. With camera y
            // 0, anchor -0.5, h 5, tile height 5 and floor -3, the middle rises from -2.5 to -0.5.
            tile.transform().setPosition({xs[i], std::max(c.y + band.anchor * h, floor_ + tileH / 2), 0});
        }
    }
}

} // namespace sd
