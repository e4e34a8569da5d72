#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Component.h"
#include "engine/scene/Fields.h"

#include <optional>
#include <vector>

namespace sd {

class Camera;
class GameController;
class PropPlacer;

// The gameplay camera: follows the doll's spine with a short lag and zooms out with the lag, shakes on
// explosions, and frames the level's prop placers while the player places props. Moves once per
// physics step.
class IngameCamera : public Component {
public:
    Ref<GameController> gc;
    /// Smoothing time of the follow view, seconds.
    float _time = 0.1f;
    /// Zoom-out per world unit of lag.
    float _zoom = 0.2f;
    Transform* _transform = nullptr;
    Vector3 _velocity;
    Vector3 _newPosition;
    /// Orthographic size on creation.
    float _originOrtho = 0;
    float _newOrtho = 0;
    float _orthoVelocity = 0;
    /// Current shake amplitude, world units.
    float _shakeStrength = 0;
    /// The prop-placing view is on.
    bool propsView = false;
    Ref<Camera> cam;
    /// Smoothing time of the prop view, seconds, scaled by the time scale.
    float CameraSmoothTime = 0.01f;
    /// The placers of the current level.
    std::vector<Ref<PropPlacer>> loadedPropPlacers;
    /// Largest orthographic size of the follow view.
    float maxZoom = 40;
    /// Another view (the opening pan) has the camera: the follow view holds still.
    bool followHeld = false;

    // The follow view frames a resting doll closer than the scene's initial size.
    static constexpr float restZoom = 0.7f;

    static void reflect(Fields<IngameCamera>& f);

    float TimeZoom() const { return _time; }
    void setTimeZoom(float t) { _time = t; }
    float OrthoSize() const;
    // The part of the plane the camera shows, world units; none without a camera.
    std::optional<Rect> viewRect() const;
    void setOrthoSize(float size);
    // The current doll's "Spine" part, or null without a doll.
    Transform* dollTarget() const;

    // Shakes the follow view by up to `strength` units for `duration` seconds of game time.
    void Shake(float duration, float strength);

    // Critically damped smoothing of `current` toward `target`; never overshoots the target.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float dt);
    static Vector3 SmoothDamp(Vector3 current, Vector3 target, Vector3& velocity, float smoothTime,
                              float maxSpeed, float dt);
    // The orthographic size that frames placers spanning this box (minimum and maximum corners).
    static float propsViewSize(Vector2 min, Vector2 max);

    // One step of the follow view toward `followPoint`, and one of the prop view.
    void followView(Vector3 followPoint, float dt);
    void propView(float dt);

    void awake() override;
    void fixedUpdate() override;

private:
    Routine shakeRoutine(float duration, float strength);
};

} // namespace sd
