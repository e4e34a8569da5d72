#pragma once

#include "engine/render/Renderable.h"
#include "game/replay/ReplayRecording.h"

#include <memory>

namespace sd {

// Draws a recording at one moment in place of the live world: the replay puts it on a layer of its own and
// lets the camera see only that layer. Draws nothing until given a recording.
class ReplayView : public Renderable {
public:
    std::shared_ptr<const ReplayRecording> recording;
    float time = 0; ///< Seconds after the launch.

    void draw(WorldPainter& painter) override;

    static void reflect(Fields<ReplayView>& f) { f.inherit<Renderable>(); }
};

} // namespace sd
