/*
 * Draws a replay's timeline as a bar and turns pointer positions on it into playback times.
 * Drawing maps time to x and the pointer handlers map x back to time, both over the same
 * canvasRect() and the player's duration. No playback position is kept here: each draw reads it
 * from the player, and pressing or dragging sets it there.
 */
#include "game/replay/ReplayScrubBar.h"

#include "engine/render/Canvas2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/replay/ReplayPlayer.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(ReplayScrubBar);

namespace {

Color markerColor(ReplayMarker::Kind kind) {
    switch (kind) {
    case ReplayMarker::Kind::BigHit:
        return Color::hex(0xEF4444);
    case ReplayMarker::Kind::BoneBreak:
        return Color::hex(0xFFFFFF);
    case ReplayMarker::Kind::Tear:
        return Color::hex(0x991B1B);
    case ReplayMarker::Kind::VehicleBreak:
        return Color::hex(0xFACC15);
    }
    return Color::white();
}

// Scales the colour's own alpha instead of replacing it: 0.5 faded by 0.5 gives 0.25.
Color faded(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

} // namespace

void ReplayScrubBar::reflect(Fields<ReplayScrubBar>& f) {
    f.inherit<UIWidget>()
        .field("player", &ReplayScrubBar::player)
        .field("trackColor", &ReplayScrubBar::trackColor)
        .field("playedColor", &ReplayScrubBar::playedColor)
        .field("gifColor", &ReplayScrubBar::gifColor, "the stretch a GIF takes");
}

float ReplayScrubBar::timeAt(Vector2 canvasPoint) const {
    Rect r = canvasRect();
    float duration = player ? player->duration() : 0.f;
    // Keeps the division below from a zero width.
    if (r.width <= 0) return 0;
    // With x 100, width 400 and 20 seconds, a pointer at 300 gives 10; beyond either end the clamp
    // holds 0 or 20.
    return std::clamp((canvasPoint.x - r.x) / r.width, 0.f, 1.f) * duration;
}

void ReplayScrubBar::draw(Canvas2D& canvas, float alphaFromTree) {
    Rect r = canvasRect();
    canvas.fillRect(r, faded(trackColor, alphaFromTree));
    float duration = player ? player->duration() : 0.f;
    // Also the null check for everything below, since no player gives duration 0; xOf divides by
    // it.
    if (duration <= 0) return;
    auto xOf = [&](float t) { return r.x + r.width * std::clamp(t / duration, 0.f, 1.f); };
    // The bar itself is the middle third; ticks and the handle use the whole height.
    Rect bar{r.x, r.y + r.height / 3, r.width, r.height / 3};
    canvas.fillRect({bar.x, bar.y, xOf(player->time()) - r.x, bar.height}, faded(playedColor, alphaFromTree));
    ReplayStretch gif = player->gifStretch();
    canvas.fillRect({xOf(gif.start), r.y, xOf(gif.end) - xOf(gif.start), r.height},
                    faded(gifColor, alphaFromTree));
    for (const ReplayMarker& m : player->markers())
        canvas.fillRect({xOf(m.time) - 3, r.y, 6, r.height}, faded(markerColor(m.kind), alphaFromTree));
    // Drawn last so it stays on top of the ticks.
    canvas.fillRect({xOf(player->time()) - 7, r.y - 8, 14, r.height + 16},
                    faded(Color::white(), alphaFromTree));
}

void ReplayScrubBar::onPointerDown(const UIPointer& pointer) {
    if (player) player->setTime(timeAt(pointer.position));
}

void ReplayScrubBar::onPointerDrag(const UIPointer& pointer) {
    if (player) player->setTime(timeAt(pointer.position));
}

} // namespace sd
