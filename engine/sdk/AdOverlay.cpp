/*
 * Plays a simulated full-screen ad over the game and paints banners beside it. present() stores
 * the ad in current_, stops game time and blocks input; update() counts real seconds and watches
 * the close button; close() puts time and input back. The ad's callbacks are posted to the
 * main-thread queue rather than called, so they do not run in the middle of these methods. A
 * callback slot is emptied when posted, and that is how the code knows what has been reported.
 */
#include "engine/sdk/AdOverlay.h"

#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Canvas2D.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Engine.h"
#include "engine/time/Time.h"

#include <cmath>
#include <fmt/format.h>
#include <utility>

namespace sd {
namespace {

constexpr Rect fullCanvas{0, 0, 1920, 1080};
// Centred on the canvas: 560 + 800 + 560 = 1920 and 290 + 500 + 290 = 1080.
constexpr Rect card{560, 290, 800, 500};

// Hand the callback to the main-thread queue and forget it, so it can run only once.
void post(std::function<void()>& slot) {
    if (slot) Engine::instance().mainThread().post(std::exchange(slot, nullptr));
}
void post(std::function<void(const AdValue&)>& slot, const AdValue& value) {
    // The value is copied into the queued call because close() may discard the presentation before
    // the queue runs.
    if (slot) Engine::instance().mainThread().post([fn = std::exchange(slot, nullptr), value] { fn(value); });
}
void post(std::function<void(const std::string&)>& slot, std::string error) {
    if (slot)
        Engine::instance().mainThread().post(
            [fn = std::exchange(slot, nullptr), error = std::move(error)] { fn(error); });
}

bool isRewarded(const AdPresentation& ad) { return ad.format == AdFormat::Rewarded; }

} // namespace

// Creates the overlay on first use, in the persistent scene.
AdOverlay& AdOverlay::instance() {
    Scene& persistent = Engine::instance().scenes().persistent();
    if (auto* existing = persistent.findObjectOfType<AdOverlay>()) return *existing;
    return persistent.createObject("AdOverlay").addComponent<AdOverlay>();
}

// For callers that must not create an overlay or an engine, such as during shutdown: null when
// either is absent.
AdOverlay* AdOverlay::existing() {
    Scene* persistent = Engine::exists() ? Engine::instance().scenes().persistentIfAlive() : nullptr;
    return persistent ? persistent->findObjectOfType<AdOverlay>() : nullptr;
}

void AdOverlay::awake() {
    if (!Renderer::exists()) return; // headless: nothing to paint on
    // The painter stays registered after onDestroy(), so it holds a Ref and tests it at each
    // paint.
    Renderer::instance().addOverlay([self = Ref<AdOverlay>(this)](Canvas2D& canvas) {
        if (self) self->paint(canvas);
    });
}

// A rewarded ad can be closed at any moment, at the price of the reward; the others only once
// their length has passed. With a length of 5, an interstitial at 3 seconds stays and a rewarded
// ad may go.
bool AdOverlay::canClose() const {
    return current_ && (isRewarded(*current_) || elapsed_ >= current_->length);
}

bool AdOverlay::present(AdPresentation ad) {
    // The refused ad hears of it through failedToShow; the one on screen is left untouched.
    if (current_) {
        post(ad.callbacks.failedToShow, std::string("another ad is showing"));
        return false;
    }
    Log::info("ads: {} shows {} unit \"{}\"", ad.source, adFormatName(ad.format), ad.unitId);
    current_ = std::move(ad);
    elapsed_ = 0;
    // Saved before the scale is set to 0, or close() would bring back a stopped game.
    gameTimeScale_ = Time::timeScale();
    Time::setTimeScale(0);
    Input::setBlocked(true);
    post(current_->callbacks.shown);
    // Other formats earn by being shown, so they report here; a rewarded ad waits for advance().
    if (!isRewarded(*current_)) post(current_->callbacks.paid, current_->value);
    return true;
}

void AdOverlay::update() {
    if (!current_) return;
    if (Time::timeScale() != 0) { // the game changed its speed under the ad: keep that for the close
        gameTimeScale_ = Time::timeScale();
        Time::setTimeScale(0);
    }
    // Unscaled time, because the scaled delta stands still while the time scale is 0.
    advance(Time::unscaledDeltaTime());
    for (Vector2 press : Input::pressesThisFrame())
        if (closeButton.contains(press) && pressClose()) return;
}

// Needs a current ad. Past the end this posts again on every frame, which is harmless because the
// first post emptied both slots.
void AdOverlay::advance(float seconds) {
    elapsed_ += seconds;
    if (!isRewarded(*current_) || elapsed_ < current_->length) return;
    post(current_->callbacks.rewarded);
    post(current_->callbacks.paid, current_->value);
}

bool AdOverlay::pressClose() {
    if (!canClose()) return false;
    close();
    return true;
}

void AdOverlay::skipToEnd() {
    // With a length of 15 and 4 seconds played this advances by 11; past the end it advances by 0
    // rather than back. The ad stays open until it is closed.
    if (current_) advance(std::max(0.f, current_->length - elapsed_));
}

void AdOverlay::close() {
    // advance() empties this slot when the reward is earned, so one still filled means the ad was
    // closed too early.
    if (isRewarded(*current_) && current_->callbacks.rewarded)
        Log::info("ads: rewarded ad closed after {:.1f} of {:.1f} s; no reward", elapsed_, current_->length);
    current_->callbacks.rewarded = nullptr;
    current_->callbacks.paid = nullptr;
    // Posted before the reset, which destroys the callbacks along with the ad.
    post(current_->callbacks.closed);
    current_.reset();
    Input::setBlocked(false);
    Time::setTimeScale(gameTimeScale_);
}

void AdOverlay::showBanner(BannerPresentation banner) {
    // Drops an earlier entry of the same format and unit, so showing a banner twice does not list
    // it twice. It reads `banner`, so it has to come before the move.
    hideBanner(banner.format, banner.unitId);
    banners_.push_back(std::move(banner));
}

void AdOverlay::hideBanner(AdFormat format, const std::string& unitId) {
    std::erase_if(banners_,
                  [&](const BannerPresentation& b) { return b.format == format && b.unitId == unitId; });
}

void AdOverlay::paintBanner(Canvas2D& canvas, const BannerPresentation& banner) const {
    Rect rect = banner.format == AdFormat::Mrec ? topBannerRect : bannerRect;
    canvas.fillRect(rect, Color::hex(0xf4f4f7));
    canvas.fillRect({rect.x, rect.y, rect.width, 4}, Color::hex(0x2b2f3a));
    canvas.drawText({.text = fmt::format("{} {} - {}", banner.testMode ? "Test Ad" : "Ad", banner.source,
                                         adFormatName(banner.format)),
                     .rect = rect,
                     .fontSize = 34,
                     .color = Color::hex(0x2b2f3a),
                     .bold = true});
}

void AdOverlay::onDestroy() {
    // Without this, destroying the overlay during an ad would leave the game at time scale 0 with
    // its input blocked, and `closed` would not be reported.
    if (current_) close();
}

void AdOverlay::paint(Canvas2D& canvas) const {
    // Banners go first, so the dark layer of a full-screen ad covers them.
    for (const BannerPresentation& banner : banners_)
        paintBanner(canvas, banner);
    if (!current_) return;
    canvas.fillRect(fullCanvas, Color(0, 0, 0, 0.92f));
    canvas.fillRect(card, Color::hex(0x2b2f3a));
    canvas.drawText({.text = current_->testMode ? "Test Ad" : "Ad",
                     .rect = {card.x, card.y + 40, card.width, 120},
                     .fontSize = 96,
                     .color = Color::white(),
                     .bold = true});
    canvas.drawText({.text = fmt::format("{} {}", current_->source, adFormatName(current_->format)),
                     .rect = {card.x, card.y + 180, card.width, 60},
                     .fontSize = 40,
                     .color = Color::hex(0xb8bcc8)});
    // Rounded up for display: 2.3 seconds left reads 3 and 0.2 reads 1, so 0 is not shown while
    // time remains.
    float left = std::max(0.f, current_->length - elapsed_);
    std::string status =
        isRewarded(*current_)
            ? (left > 0 ? fmt::format("Reward in {}", int(std::ceil(left))) : "Reward earned")
            : (left > 0 ? fmt::format("Close in {}", int(std::ceil(left))) : "");
    canvas.drawText({.text = status,
                     .rect = {card.x, card.y + 300, card.width, 80},
                     .fontSize = 56,
                     .color = Color::hex(0xffc83d)});
    // The same test pressClose() uses, so the button looks active exactly when a press would work.
    bool enabled = canClose();
    canvas.fillRect(closeButton, enabled ? Color::hex(0xe9e9ee) : Color::hex(0x555a66));
    canvas.drawText({.text = "X",
                     .rect = closeButton,
                     .fontSize = 72,
                     .color = enabled ? Color::black() : Color::hex(0x8a8f9c),
                     .bold = true});
}

} // namespace sd
