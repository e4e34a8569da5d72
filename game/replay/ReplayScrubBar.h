#pragma once

#include "engine/ui/UIPointerHandler.h"
#include "engine/ui/UIWidget.h"

namespace sd {

class ReplayPlayer;

// The replay's time line: how far it has played, the stretch a GIF would take, a tick for every score marker
// (big hits red, bone breaks white, tears dark red, vehicle breaks yellow) and a handle; pressing or
// dragging on it moves the replay to that point.
class ReplayScrubBar : public UIWidget, public UIPointerHandler {
public:
    Ref<ReplayPlayer> player;
    Color trackColor = Color::hex(0x0F1720, 0.8f);
    Color playedColor = Color::hex(0xF59E0B);
    Color gifColor{1, 1, 1, 0.35f};

    static void reflect(Fields<ReplayScrubBar>& f);

    // The replay time under a canvas point (held to the bar's ends).
    float timeAt(Vector2 canvasPoint) const;

    void draw(Canvas2D& canvas, float alphaFromTree) override;
    void onPointerDown(const UIPointer& pointer) override;
    void onPointerDrag(const UIPointer& pointer) override;
};

} // namespace sd
