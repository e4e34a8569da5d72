/*
 * Keeps whole-map snapshots on an undo and a redo stack, plus one pending snapshot for a change in
 * progress. Undo and redo pop one stack and push the present map on the other.
 */
#include "game/editor/EditorHistory.h"

namespace sd {

void EditorHistory::record(Snapshot before) {
    undo_.push_back(std::move(before));
    redo_.clear();
}

void EditorHistory::begin(Snapshot before) {
    if (!pending_) pending_ = std::move(before);
}

void EditorHistory::end(const Snapshot& after) {
    if (!pending_) return;
    // An unchanged map skips record, so a press without any effect leaves the redo steps intact.
    if (!(*pending_ == after)) record(std::move(*pending_));
    pending_.reset();
}

std::optional<EditorHistory::Snapshot> EditorHistory::undo(Snapshot now) {
    if (undo_.empty()) return std::nullopt;
    Snapshot back = std::move(undo_.back());
    undo_.pop_back();
    redo_.push_back(std::move(now));
    return back;
}

std::optional<EditorHistory::Snapshot> EditorHistory::redo(Snapshot now) {
    if (redo_.empty()) return std::nullopt;
    Snapshot forward = std::move(redo_.back());
    redo_.pop_back();
    undo_.push_back(std::move(now));
    return forward;
}

void EditorHistory::clear() {
    undo_.clear();
    redo_.clear();
    pending_.reset();
}

} // namespace sd
