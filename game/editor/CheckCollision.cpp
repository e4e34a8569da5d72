/*
 * Keeps each tracker's overlap state and derives its sprite from it. Two records run side by side:
 * touching_ holds the trackers found overlapping at the last scan and decides whether a pair has
 * changed, while listCollision holds names and decides the colour. scanOverlaps updates the first
 * on both sides of a pair, then calls the entry or exit handlers, which update the second and the
 * sprite. onEnable and onDisable maintain live_, the list that the scan works from.
 */
#include "game/editor/CheckCollision.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/editor/DragObjectMove.h"

#include <algorithm>

namespace sd {

SD_COMPONENT(CheckCollision);

void CheckCollision::reflect(Fields<CheckCollision>& f) {
    f.field("spriteMask", &CheckCollision::spriteMask, "selection sprite")
        .field("objectMove", &CheckCollision::objectMove, "the object's drag handler")
        .field("isSelect", &CheckCollision::isSelect)
        .field("listCollision", &CheckCollision::listCollision, "names of the overlapping objects");
}

const std::string& CheckCollision::GetName() const { return gameObject().name(); }

void CheckCollision::RemoveNameCheckMask(const std::string& name) {
    auto entry = std::find_if(listCollision.begin(), listCollision.end(),
                              [&](const std::string& n) { return n.find(name) != std::string::npos; });
    if (entry == listCollision.end()) return;
    listCollision.erase(entry);
    recolour();
}

void CheckCollision::CollisionMask() {
    if (!spriteMask) return;
    // An overlap shows the sprite even on an object that is not selected.
    spriteMask->setColor(overlapColor);
    spriteMask->gameObject().setActive(true);
}

void CheckCollision::NonCollisionMask(bool active) {
    if (!spriteMask) return;
    spriteMask->setColor(freeColor);
    spriteMask->gameObject().setActive(active);
}

void CheckCollision::recolour() {
    if (isStillCollison())
        CollisionMask();
    else
        NonCollisionMask(isSelect);
}

void CheckCollision::overlapEntered(const CheckCollision& other) {
    listCollision.push_back(other.GetName());
    CollisionMask();
}

void CheckCollision::overlapExited(const CheckCollision& other) { RemoveNameCheckMask(other.GetName()); }

void CheckCollision::StartDrag() {
    if (objectMove) objectMove->StartDrag();
}
void CheckCollision::StartDragObject() {
    if (objectMove) objectMove->StartDragObject();
}
void CheckCollision::EndDrag() {
    if (objectMove) objectMove->EndDrag();
}
void CheckCollision::EndDragObject() {
    if (objectMove) objectMove->EndDragObject();
}

Collider* CheckCollision::volume() const {
    Collider* collider = gameObject().getComponent<Collider>();
    // A collider that is disabled or not attached counts as no volume, so the next scan turns its
    // known overlaps into exits.
    return collider && collider->isActiveAndEnabled() && collider->isAttached() ? collider : nullptr;
}

void CheckCollision::scanOverlaps() {
    // The scan works on its own list, which leaves out objects already being destroyed and does
    // not change if a handler alters live_.
    std::vector<CheckCollision*> trackers;
    for (CheckCollision* t : live_)
        if (!t->gameObject().isDestroying()) trackers.push_back(t);
    // References to destroyed trackers are dropped here without calling overlapExited.
    for (CheckCollision* t : trackers)
        std::erase_if(t->touching_, [](const Ref<CheckCollision>& other) { return !other; });
    for (std::size_t i = 0; i < trackers.size(); ++i)
        for (std::size_t j = i + 1; j < trackers.size(); ++j) {
            CheckCollision& a = *trackers[i];
            CheckCollision& b = *trackers[j];
            Collider* va = a.volume();
            Collider* vb = b.volume();
            bool now = va && vb && Physics::overlapping(*va, *vb);
            // Looking in a's list is enough, because entries and exits are written to both sides.
            auto known = std::find_if(a.touching_.begin(), a.touching_.end(),
                                      [&](const Ref<CheckCollision>& r) { return r.get() == &b; });
            bool was = known != a.touching_.end();
            if (now == was) continue;
            if (now) {
                // Both sides are recorded before either handler runs, so the handlers see a
                // finished pair. The iterator known is not used after this, as growing the vector
                // may invalidate it.
                a.touching_.emplace_back(b);
                b.touching_.emplace_back(a);
                a.overlapEntered(b);
                b.overlapEntered(a);
            } else {
                a.touching_.erase(known);
                std::erase_if(b.touching_, [&](const Ref<CheckCollision>& r) { return r.get() == &a; });
                a.overlapExited(b);
                b.overlapExited(a);
            }
        }
}

void CheckCollision::onEnable() { live_.push_back(this); }

void CheckCollision::onDisable() {
    std::erase(live_, this);
    // A tracker that comes back starts from nothing; the others forget it without an exit.
    touching_.clear();
    // Without this the others would still count the pair as known, and no entry would be raised
    // when this tracker is enabled again.
    for (CheckCollision* other : live_)
        std::erase_if(other->touching_, [this](const Ref<CheckCollision>& r) { return r.get() == this; });
}

} // namespace sd
