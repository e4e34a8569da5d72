#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/Json.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <cmath>
#include <string>
#include <vector>

namespace sd {

class Camera;
class Level;
class SpriteRenderer;

// The distant scenery behind the level: bands of flat shapes (clouds, a city, hills) pinned to the view's
// height and scrolling sideways slower than the camera, so a flight reads as speed; and the sky and band
// colours of the current level's group. Bands and looks come from content/ui/backdrops.json.
class Backdrop : public Component {
public:
    /// The camera it follows and whose sky it colours.
    Ref<Camera> cam;

    // One band: tiles of `sprite`, `height` of the view's height tall and `aspect` times as wide, with their
    // middle at `anchor` (-1 the view's bottom, 1 its top), moving `speed` times the camera's sideways
    // motion across the view.
    struct Band {
        std::string name, sprite;
        float speed = 0.1f, anchor = -0.5f, height = 0.5f, aspect = 4;
        int order = -100;
    };
    // The colours of a group of levels: the sky, and a colour per band name.
    struct Look {
        Color sky = Color::hex(0x7EC8F0);
        std::vector<std::pair<std::string, Color>> bands;
        Color band(const std::string& name) const;
    };
    struct Data {
        std::vector<Band> bands;
        std::vector<std::pair<std::vector<int>, Look>> looks;
        Look fallback;
        // The look of the group that lists `levelID`, else the fallback.
        const Look& lookFor(int levelID) const;
    };

    // Reads bands and looks; entries that do not read are left out with a log line, so a bad file shows a
    // plain sky and no bands rather than stopping the game.
    static Data parse(const Json& j);
    // The shipped bands and looks, read once.
    static const Data& shipped();
    // The centres of the tiles that cover a view `halfWidth` either side of `cameraX`, for tiles `tileWidth`
    // wide scrolled by `scroll` world units.
    static std::vector<float> tileCentres(float cameraX, float halfWidth, float tileWidth, float scroll);

    static void reflect(Fields<Backdrop>& f);

    void awake() override;
    void lateUpdate() override;

private:
    const Data* data_ = nullptr;
    std::vector<std::vector<SpriteRenderer*>> tiles_; // per band
    Ref<Level> shownLevel_;
    bool shownAny_ = false;
    // The bottom of the shown level's scenery: no band hangs below it, into the void under the floor.
    float floor_ = -INFINITY;

    void applyLook(const Look& look);
};

} // namespace sd
