#pragma once

#include "game/replay/ReplayRecording.h"

#include <vector>

namespace sd {

class WorldPainter;

struct ReplaySpriteDraw {
    const ReplaySpriteLook* look = nullptr;
    Vector2 center, size;
    float rotation = 0;
    Color color;
};

struct ReplayParticleDraw {
    const ReplayParticleLook* look = nullptr;
    Vector2 center;
    float size = 0;
    Color color;
};

// What a recording shows at one moment: the sprites and particles on screen and the recorded camera.
// Between two steps everything moves on a straight line from one to the other (turns the short way), so slow
// motion plays smoothly; at a step's own time it is exactly what was recorded.
class ReplayFrame {
public:
    static ReplayFrame at(const ReplayRecording& recording, float time);
    // Only the recorded camera at that moment.
    static ReplayCameraSample cameraAt(const ReplayRecording& recording, float time);

    std::vector<ReplaySpriteDraw> sprites;
    std::vector<ReplayParticleDraw> particles; ///< Grouped by look, in birth order within a look.
    ReplayCameraSample camera;

    // Draws in the renderer's order: sorting order, then farther z first, then creation order.
    void draw(WorldPainter& painter) const;
};

} // namespace sd
