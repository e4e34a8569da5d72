#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

namespace sd {

// The editor's desktop keys: Ctrl+Z undo, Ctrl+Y (or Ctrl+Shift+Z) redo, Delete deletes the selection, Ctrl+D
// duplicates it, the arrow keys nudge it.
class EditorShortcuts : public Component {
public:
    /// How far an arrow key moves the selection, world units.
    static constexpr float nudgeStep = 0.5f;

    static void reflect(Fields<EditorShortcuts>&) {}

    void update() override;
};

} // namespace sd
