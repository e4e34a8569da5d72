#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/sdk/AdCallbacks.h"
#include "engine/sdk/AdFormat.h"

#include <optional>
#include <string>
#include <vector>

namespace sd {

class Canvas2D;

// One full-screen advertisement on screen, as an outside SDK shows it.
struct AdPresentation {
    std::string source; ///< The SDK showing it ("network", "mediation").
    AdFormat format = AdFormat::Interstitial;
    std::string unitId;
    /// Real seconds: an interstitial's close button works after it; a rewarded ad pays once it has run this
    /// long. The player may close a rewarded ad at any moment, and closing it earlier forfeits the reward.
    float length = 5;
    bool testMode = true;
    AdValue value; ///< What it reports as paid.
    AdShowCallbacks callbacks;
};

// A banner on screen beside the game.
struct BannerPresentation {
    std::string source;
    AdFormat format = AdFormat::Banner; ///< Banner: bottom centre; Mrec: full width at the top.
    std::string unitId;
    bool testMode = true;
};

// The screen of the full-screen ad in front of the game: a dark backdrop, an "Ad" card with the countdown,
// and a close button at the top right. While it shows, the game's input is blocked and game time stands
// still (time scale 0, the game's own scale restored on close; a scale the game sets meanwhile is the one
// restored); the ad itself runs in real time. Its callbacks go through the main-thread queue, each at most
// once per show. One lives in the process-wide scene, made on first use; it paints as a renderer overlay
// when a renderer exists.
class AdOverlay : public Component {
public:
    static constexpr Rect closeButton{1920 - 150, 30, 120, 120}; ///< Canvas pixels.
    static constexpr Rect bannerRect{596, 1080 - 90, 728, 90};   ///< The standard bottom banner.
    static constexpr Rect topBannerRect{0, 0, 1920, 110};        ///< The collapsible top banner.

    static AdOverlay& instance();
    // The one that exists, without making one; null during teardown.
    static AdOverlay* existing();

    bool isShowing() const { return current_.has_value(); }
    const AdPresentation* current() const { return current_ ? &*current_ : nullptr; }
    float elapsed() const { return elapsed_; }
    bool canClose() const;

    // False (the ad not shown) while another ad is on screen.
    bool present(AdPresentation ad);
    // What a tap on the close button does; false while the button is disabled or nothing shows.
    bool pressClose();
    // Tests and scripts: the ad runs to its end at once (a rewarded ad pays), so it can be closed.
    void skipToEnd();

    // A unit's banner on screen replaces that unit's earlier one.
    void showBanner(BannerPresentation banner);
    void hideBanner(AdFormat format, const std::string& unitId);
    const std::vector<BannerPresentation>& banners() const { return banners_; }

    void awake() override;
    void update() override;
    void onDestroy() override;
    void paint(Canvas2D& canvas) const;

private:
    void advance(float seconds);
    void close();

    void paintBanner(Canvas2D& canvas, const BannerPresentation& banner) const;

    std::optional<AdPresentation> current_;
    std::vector<BannerPresentation> banners_;
    float elapsed_ = 0;
    float gameTimeScale_ = 1;
};

} // namespace sd
