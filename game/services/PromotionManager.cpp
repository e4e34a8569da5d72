/*
 * Stores a click address and a picture address, fetches the picture, checks it and draws it as a
 * button in a screen corner. start() restores the stored addresses and begins a download; SetData
 * only stores new ones, so LoadImage has to be called after it to fetch the new picture. The
 * answer arrives in onDownloaded, which runs the bytes through decodePicture and registers the
 * sprite that onGUI later draws by name. A failure on the way leaves the previous picture in
 * place.
 */
#include "game/services/PromotionManager.h"

#include "engine/platform/Log.h"
#include "engine/platform/OpenUrl.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Png.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Engine.h"
#include "game/services/PelmoraBridge.h"

#include <array>
#include <cstring>

namespace sd {
namespace {

constexpr std::array<std::uint8_t, 8> pngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// Puts the bytes together highest first, as PNG stores them, whatever the machine's own order: 00
// 00 04 00 gives 1024. The casts come before the shifts so that a first byte of 0x80 or more does
// not shift into the sign of an int.
std::uint32_t bigEndian(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

} // namespace

SD_COMPONENT(PromotionManager);

void PromotionManager::awake() { http_ = std::make_unique<Http>(Engine::instance().mainThread()); }

void PromotionManager::start() {
    CrossPromotionUrl = Prefs::getString(clickUrlKey);
    ImageUrl = Prefs::getString(imageUrlKey);
    // A square of 15 % of the canvas width, for instance 288 on a canvas 1920 wide.
    size = {Window::canvasSize.x * 0.15f, Window::canvasSize.x * 0.15f};
    LoadImage();
}

void PromotionManager::SetData(std::string clickUrl, std::string imageUrl, Vector2 bannerSize) {
    CrossPromotionUrl = std::move(clickUrl);
    ImageUrl = std::move(imageUrl);
    size = bannerSize;
    Prefs::setString(clickUrlKey, CrossPromotionUrl);
    Prefs::setString(imageUrlKey, ImageUrl);
}

void PromotionManager::LoadImage() {
    if (CrossPromotionUrl.empty() || ImageUrl.empty() || !http_) return;
    if (!Http::isServiceUrl(ImageUrl)) {
        Log::warn("promotion: refusing the picture at \"{}\": only https addresses are downloaded", ImageUrl);
        return;
    }
    // A repeated call for the address already on its way is dropped; a different address starts a
    // download of its own.
    if (loading_ == ImageUrl) return;
    loading_ = ImageUrl;
    Http::Options options{.timeoutSeconds = 20,
                          .connectTimeoutSeconds = 5,
                          .httpsRedirectsOnly = true,
                          .maxBytes = maxImageBytes};
    // The address is copied into the callback because ImageUrl may have been replaced by the time
    // the answer comes, and self is tested before it is used.
    http_->get(ImageUrl, options,
               [self = Ref<PromotionManager>(this), url = ImageUrl](const Http::Response& r) {
                   if (self) self->onDownloaded(r, url);
               });
}

void PromotionManager::onDownloaded(const Http::Response& response, const std::string& url) {
    // Cleared before the checks below, so a failed address can be tried again. An older download
    // that ends late does not match and leaves the mark of the newer one alone.
    if (loading_ == url) loading_.clear();
    if (!response.ok()) {
        Log::warn("promotion: the picture at {} did not download: {}", url,
                  response.error.empty() ? "status " + std::to_string(response.status) : response.error);
        return;
    }
    auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(response.body.data()), response.body.size());
    std::optional<Image> picture = decodePicture(bytes);
    if (!picture) return;
    // Without a renderer the picture is still kept, just not registered as a sprite. The sprite is
    // added first because the move below empties the local picture.
    if (Renderer::exists()) Renderer::instance().sprites().addFromImage(spriteName, *picture);
    TextureLoaded = std::move(picture);
}

std::optional<Image> PromotionManager::decodePicture(std::span<const std::uint8_t> bytes) {
    // The size is read from the header first, so a small file cannot make the decoder allocate gigabytes.
    constexpr std::size_t headerSize = 8 + 8 + 13;
    // The length test has to come first, since the comparisons and the size fields read up to byte
    // 23. The 29 bytes are the signature (8), the chunk's length and type (8) and the IHDR data
    // (13), which puts the type at 12, the width at 16 and the height at 20.
    if (bytes.size() < headerSize || !std::equal(pngSignature.begin(), pngSignature.end(), bytes.begin()) ||
        std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) {
        Log::warn("promotion: the picture is not a PNG image");
        return std::nullopt;
    }
    std::uint32_t width = bigEndian(bytes.data() + 16), height = bigEndian(bytes.data() + 20);
    if (width == 0 || height == 0 || width > maxImageSide || height > maxImageSide) {
        Log::warn("promotion: the picture is {} x {} pixels; at most {} a side is shown", width, height,
                  maxImageSide);
        return std::nullopt;
    }
    std::optional<Image> image = decodePng(bytes);
    // The limits were tested on the header's numbers only, so the decoded picture must have
    // exactly that size.
    if (!image || image->width() != int(width) || image->height() != int(height)) {
        Log::warn("promotion: the picture could not be decoded");
        return std::nullopt;
    }
    return image;
}

// On a 1920 x 1080 screen a 288 pixel square sits at (10, 782) for bottom left, as 1080 - 288 - 10
// = 782, and at (1622, 782) for bottom right.
Rect PromotionManager::bannerRect(Vector2 screen, Vector2 bannerSize, CrossPromotionPosition corner) {
    bool right = corner == CrossPromotionPosition::TopRight || corner == CrossPromotionPosition::BottomRight;
    bool bottom =
        corner == CrossPromotionPosition::BottomLeft || corner == CrossPromotionPosition::BottomRight;
    return {right ? screen.x - bannerSize.x - margin : margin,
            bottom ? screen.y - bannerSize.y - margin : margin, bannerSize.x, bannerSize.y};
}

Rect PromotionManager::rect() const { return bannerRect(Window::canvasSize, size, position); }

void PromotionManager::Click() {
    // Plain http is accepted here, unlike for the picture. A refused address is neither opened nor
    // logged as a click.
    if (!Http::isWebUrl(CrossPromotionUrl)) {
        Log::warn("promotion: \"{}\" is not an http or https address", CrossPromotionUrl);
        return;
    }
    openUrl(CrossPromotionUrl);
    if (PelmoraBridge* bridge = PelmoraBridge::instance.get()) bridge->LogEvent("click_cross_promotion");
}

void PromotionManager::onGUI(Gui& gui) {
    if (!isDrawn()) return;
    if (gui.button(rect(), spriteName)) Click();
}

} // namespace sd
