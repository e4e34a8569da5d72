#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Fields.h"

#include <array>
#include <string_view>

namespace sd {

class CheckCollision;
class ObjectChildren;
class SpriteRenderer;

// The drag handler of an editor object and its selection display. A press on the object selects it and drags
// it with the finger's offset kept; a press on empty space deselects everything.
class DragObjectMove : public Component {
public:
    // A press whose pick contains one of these (a control or a handle) drags nothing.
    static constexpr std::array<std::string_view, 13> stopNames{"Item",
                                                                "Ruvavade",
                                                                "Button_Tab",
                                                                "Button_Realize",
                                                                "Button_Delete",
                                                                "Button_Duplicate",
                                                                "Button_Rotate",
                                                                "PanelMapname",
                                                                "PanelName",
                                                                "Scale",
                                                                "Rotate",
                                                                "PanelBonusItem",
                                                                "SliderChangeOrtho"};

    /// The group of scale and rotate handles; may be absent.
    Ref<GameObject> parentScaleRotate;
    /// The selection sprite.
    Ref<SpriteRenderer> spriteMask;
    Ref<ObjectChildren> objectChildren;
    /// The object's own overlap tracker.
    Ref<CheckCollision> objectCollision;
    /// The group of corner markers; may be absent.
    Ref<GameObject> corner;
    bool isObjectSelect = false;
    /// Raised with the object's id when a drag selects it: first OnClickObject, then OnClick.
    Event<int> OnClickObject, OnClick;

    /// The root that the drag moves.
    Ref<GameObject> obj;
    /// Pointer minus root at the press.
    float startPosX = 0, startPosY = 0;
    bool isBeingHeld = false;
    /// Keeps the offset of the previous drag instead of taking a new one at a press.
    bool isSnapping = false;
    Vector3 mousePos;
    /// The tracker of the object this handler's last press picked, whose drag it ends at the release.
    Ref<CheckCollision> pickedCollision;

    static void reflect(Fields<DragObjectMove>& f);

    void SetScaleRotateObject(bool active);
    void SetCorner(bool active);
    // Selection by touch.
    void ActiveMask();

    void StartDrag();
    void StartDragObject();
    void StartDragObjectFinger();
    void EndDrag();
    void EndDragObject();
    void EndDragObjectFinger();

    void OnMouse1();
    void OnMouse2();
    void OnMouse3();

    void update() override;

private:
    void startDragAt(Vector3 pointer);
    void endDrag();
};

} // namespace sd
