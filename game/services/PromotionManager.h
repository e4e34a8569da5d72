#pragma once

#include "engine/math/Vector.h"
#include "engine/platform/Http.h"
#include "engine/render/Image.h"
#include "engine/scene/Component.h"
#include "engine/ui/Gui.h"

#include <memory>
#include <optional>
#include <span>
#include <string>

namespace sd {

enum class CrossPromotionPosition { TopLeft = 0, BottomLeft = 1, TopRight = 2, BottomRight = 3 };

// The cross-promotion corner banner: a picture downloaded from `ImageUrl` that opens `CrossPromotionUrl` when
// touched. It is drawn in the immediate-mode pass only while the facade allows it (`ShowPromotion`) and once
// its picture has loaded. The picture is a PNG of at most 2 MiB and 1024 pixels a side; anything else is
// refused with a log line and the banner stays as it was. Both addresses are kept in the preference store,
// so a launch before the remote fetch shows the last banner again.
class PromotionManager : public Component, public GuiHandler {
public:
    static constexpr const char* clickUrlKey = "CrossPromotionUrl";
    static constexpr const char* imageUrlKey = "ImageUrl";
    static constexpr const char* spriteName = "cross-promotion";
    static constexpr std::size_t maxImageBytes = 2 * 1024 * 1024;
    static constexpr int maxImageSide = 1024;
    static constexpr float margin = 10; ///< Pixels from the two edges of its corner.

    std::string CrossPromotionUrl;
    std::string ImageUrl;
    std::optional<Image> TextureLoaded; ///< None until a picture has been downloaded and decoded.
    bool canShow = false;
    Vector2 size{288, 288}; ///< Pixels.
    CrossPromotionPosition position = CrossPromotionPosition::BottomLeft;

    void SetData(std::string clickUrl, std::string imageUrl, Vector2 bannerSize);
    void SetPosition(CrossPromotionPosition p) { position = p; }
    void ShowPromotion() { canShow = true; }
    void HidePromotion() { canShow = false; }
    // Downloads the picture in the background when both addresses are set.
    void LoadImage();

    // Where a banner of `bannerSize` sits on a screen of `screen` pixels (origin top left).
    static Rect bannerRect(Vector2 screen, Vector2 bannerSize, CrossPromotionPosition corner);
    Rect rect() const;
    bool isDrawn() const { return canShow && TextureLoaded.has_value(); }
    // The banner was touched: opens the address and logs "click_cross_promotion".
    void Click();
    // The picture, or nothing with a log line when the bytes are not a PNG within the limits.
    static std::optional<Image> decodePicture(std::span<const std::uint8_t> bytes);

    void awake() override;
    void start() override;
    void onGUI(Gui& gui) override;

private:
    void onDownloaded(const Http::Response& response, const std::string& url);

    std::unique_ptr<Http> http_;
    std::string loading_; // the address being downloaded
};

} // namespace sd
