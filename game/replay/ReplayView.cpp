/*
 * Finds the recording's frame at the current time and draws it through the painter.
 */
#include "game/replay/ReplayView.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/replay/ReplayFrame.h"

namespace sd {

SD_COMPONENT(ReplayView);

void ReplayView::draw(WorldPainter& painter) {
    if (recording) ReplayFrame::at(*recording, time).draw(painter);
}

} // namespace sd
