#pragma once

#include "engine/math/Vector.h"
#include "game/editor/ObjectMapInfo.h"

#include <optional>
#include <vector>

namespace sd {

// Undo and redo of the open map, in memory: each step is the map as it was (its objects' records and the
// doll) before a change.
class EditorHistory {
public:
    struct Snapshot {
        std::vector<ObjectMapInfo> objects;
        int doll = 0;
        Vector3 dollPosition;
        bool operator==(const Snapshot&) const = default;
    };

    // A change made at once: `before` becomes the step to undo, and redo is forgotten.
    void record(Snapshot before);
    // A change that runs over several frames (a drag): the first begin keeps `before` until the end, which
    // records it only when the map changed.
    void begin(Snapshot before);
    void end(const Snapshot& after);
    bool changing() const { return pending_.has_value(); }

    // The map to go back to, given the map as it is now (which becomes the step to redo); nothing when there
    // is nothing to undo. Redo is the mirror.
    std::optional<Snapshot> undo(Snapshot now);
    std::optional<Snapshot> redo(Snapshot now);

    int undoDepth() const { return int(undo_.size()); }
    int redoDepth() const { return int(redo_.size()); }
    void clear();

private:
    std::vector<Snapshot> undo_, redo_;
    std::optional<Snapshot> pending_;
};

} // namespace sd
