#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <string>
#include <vector>

namespace sd {

class Collider;
class DragObjectMove;
class SpriteRenderer;

// The overlap tracker of an editor object: which other objects' volumes overlap its own (the collider on its
// own object), and the selection sprite's colour that follows from it.
//
// Editor objects are not simulated, and the physics engine reports nothing between two bodies that are not,
// so the trackers compare their volumes' shapes themselves: `scanOverlaps` (once per frame) raises the entry
// and exit handlers for every pair whose overlap changed since the last scan. A destroyed tracker raises no
// exit on the others; the controller removes its name from them.
class CheckCollision : public Component {
public:
    static constexpr Color overlapColor{249 / 255.f, 135 / 255.f, 123 / 255.f, 101 / 255.f};
    static constexpr Color freeColor{119 / 255.f, 241 / 255.f, 117 / 255.f, 101 / 255.f};

    /// The object's selection sprite.
    Ref<SpriteRenderer> spriteMask;
    /// The object's drag handler, to which drag starts and ends are forwarded.
    Ref<DragObjectMove> objectMove;
    /// The object is the selected one.
    bool isSelect = false;
    /// Names of the objects whose volumes overlap this one's, one entry per entry event, in arrival order.
    std::vector<std::string> listCollision;

    static void reflect(Fields<CheckCollision>& f);

    bool isStillCollison() const { return !listCollision.empty(); }
    // The name other trackers record for this one.
    const std::string& GetName() const;
    // Removes the first entry containing `name` and, if one went, recolours.
    void RemoveNameCheckMask(const std::string& name);
    void CollisionMask();
    void NonCollisionMask(bool active);

    // Trigger entry and exit.
    void overlapEntered(const CheckCollision& other);
    void overlapExited(const CheckCollision& other);

    void StartDrag();
    void StartDragObject();
    void EndDrag();
    void EndDragObject();

    // Compares the volumes of every pair of live trackers and raises entries and exits where that changed.
    static void scanOverlaps();

    void onEnable() override;
    void onDisable() override;

private:
    void recolour();
    Collider* volume() const;

    std::vector<Ref<CheckCollision>> touching_;
    static inline std::vector<CheckCollision*> live_;
};

} // namespace sd
