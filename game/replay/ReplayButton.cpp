/*
 * Turns an operation name stored on a button into a call on the current ReplayPlayer. One table
 * maps names to functions: knows checks the name against it at start, and run looks it up again at
 * each click, so a changed operation takes effect at once. The click handler is registered under
 * this component's address and removed by the same key.
 */
#include "game/replay/ReplayButton.h"

#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UIButton.h"
#include "game/replay/ReplayPlayer.h"

#include <functional>
#include <map>

namespace sd {

SD_COMPONENT(ReplayButton);

namespace {

using Operation = std::function<void(ReplayPlayer&, float)>;

const std::map<std::string, Operation, std::less<>>& operations() {
    // Built on the first call and kept. A new operation needs an entry here alone, since knows and
    // run share the table.
    static const std::map<std::string, Operation, std::less<>> table{
        {"open", [](ReplayPlayer& p, float) { p.open(); }},
        {"close", [](ReplayPlayer& p, float) { p.close(); }},
        {"togglePlay", [](ReplayPlayer& p, float) { p.togglePlay(); }},
        {"speed", [](ReplayPlayer& p, float v) { p.setSpeed(v); }},
        {"biggestHit", [](ReplayPlayer& p, float) { p.jumpToBiggestHit(); }},
        {"camera", [](ReplayPlayer& p, float) { p.toggleCamera(); }},
        {"savePicture", [](ReplayPlayer& p, float) { p.savePicture(); }},
        {"saveGif", [](ReplayPlayer& p, float) { p.saveGif(); }},
        {"gifStart", [](ReplayPlayer& p, float) { p.markGifStart(); }},
        {"gifEnd", [](ReplayPlayer& p, float) { p.markGifEnd(); }},
    };
    return table;
}

} // namespace

void ReplayButton::reflect(Fields<ReplayButton>& f) {
    f.field("operation", &ReplayButton::operation, "operation a click runs")
        .field("value", &ReplayButton::value, "speed of a speed button");
}

bool ReplayButton::knows(const std::string& name) { return operations().contains(name); }

void ReplayButton::run() {
    auto it = operations().find(operation);
    // The player is looked up at click time, so a button may start before any player exists.
    if (it != operations().end() && ReplayPlayer::instance) it->second(*ReplayPlayer::instance, value);
}

void ReplayButton::start() {
    if (!knows(operation))
        Log::warn("ReplayButton on \"{}\": unknown operation \"{}\"", gameObject().name(), operation);
    if (auto* button = getComponent<UIButton>()) button->onClick.add(this, [this] { run(); });
}

void ReplayButton::onDestroy() {
    // The handler captures this, so it must be gone before the component is; a later click would
    // call into a destroyed object.
    if (auto* button = getComponent<UIButton>()) button->onClick.remove(this);
}

} // namespace sd
