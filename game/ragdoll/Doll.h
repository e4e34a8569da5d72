#pragma once

#include "engine/math/Vector.h"
#include "engine/scene/Fields.h"
#include "engine/scene/Layers.h"
#include "game/core/GameTypes.h"
#include "game/core/InstantiateObject.h"
#include "game/ragdoll/Score.h"

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace sd {

class AudioSource;
class Collider;
class DollAnima;
class DollPart;
class FixedJoint;
class GameController;
class GroundDetector;
class Image;
class SpriteRenderer;
class Vehicle;

// The ragdoll the player launches. Posed by its animation until the launch, then a free ragdoll that grips
// its vehicle or is pushed off, scores its parts' hits, breaks and tears, its air time and flips, tells the
// game controller when it has come to rest, and picks a behaviour state that sets its joint springs.
class Doll : public InstantiateObject {
public:
    // The award formulas live in Score, which uses these same values.
    static constexpr float STICK_AIR_SCORE = Score::STICK_AIR_SCORE;
    static constexpr float STICK_FLIP_SCORE = Score::STICK_FLIP_SCORE;
    /// Hip speed at or below which a grounded doll goes slack, units per second.
    static constexpr float relaxVelocity = 6;

    Ref<DollAnima> anima;
    /// Colour of the middle and right-hand parts.
    Color mainColor = Color::white();
    /// Colour of the left-hand parts.
    Color alterColor = Color::white();
    /// The body parts by object name.
    std::map<std::string, Ref<DollPart>> parts;
    /// Damage above which a bone breaks.
    int partBreakForce = 0;
    /// Break force and torque of every part's hinge joint.
    int partJointBreakForce = 0;
    /// Damage up to which a hit is ignored.
    int minDamage = 0;
    /// Strength of the launch push.
    float pushForce = 0;
    std::vector<std::string> listTearedPart;
    std::vector<std::string> listBreakPart;
    Ref<DollPart> hip;
    /// The push arrow runs from pushStart (the visible launch marker) to pushEnd.
    Ref<GameObject> pushStart;
    Ref<GameObject> pushEnd;
    /// Grip points on hands, feet and hip that hold a vehicle.
    std::vector<Ref<GameObject>> Holders;
    Ref<AudioSource> scream;
    Ref<AudioSource> ouch;
    float startAirTime = 0;
    int airCount = 0;
    /// Sum of the hip's angular speeds (radians per second) over the physics steps since the last flip.
    float rotation = 0;
    float TotalAirTime = 0;
    float TotalFlipCount = 0;
    bool isGrounded = false;
    bool onVehicle = false;
    /// Grip joints made at the launch; entries stay after their joints are gone.
    std::vector<Ref<FixedJoint>> holderJoints;
    std::vector<GroundDetector*> checkGD;
    bool flyingDown = false;
    float flyDownPhase = 0;
    /// Seconds of one flailing cycle while falling.
    float flyDownPhaseTime = 1;
    /// Spring strength of every joint for the behaviour states.
    float springForce = 0;
    DOLL_SIMULATE_STATE state = DOLL_SIMULATE_STATE::RELAX;
    Ref<GameController> gc;
    int currentPose = 0;
    /// Name of the current pose set.
    std::string savedPrefix;
    /// Physics layers that count as ground for anti-tunnelling.
    LayerMask groundLayer;
    /// Break force and torque of a grip joint before the vehicle's multiplier.
    float holderBreakForce = 0;
    float startSimulateTime = 0;
    Ref<Vehicle> holdingVehicle;
    TemplateRef bloodPrefab;
    TemplateRef bloodTearPrefab;
    /// Copied under every part: two child sound sources, hit and bone break.
    TemplateRef dollAudioPrefab;
    std::string ouchClip;
    std::string screamClip;
    /// False for the silent doll of the menu's background.
    bool allowSound = true;
    /// Shown only while a custom face picture is on.
    Ref<GameObject> dollCustomFace;
    Ref<SpriteRenderer> dollFace;

    static void reflect(Fields<Doll>& f);

    // The launch with power `amount` in [0, 1], riding `v` or on foot when it is null.
    void StartSimulate(float amount, Vehicle* v);
    void startHoldVehicle();
    void AddArrowForce(float amount);
    // Lets go of the vehicle and jumps off.
    void eject();
    // At least one grip joint still exists.
    bool holdVehicle() const;
    // The camera's target: the "Spine" part's object.
    GameObject* transformToFollow() const;
    bool IsAlive() const;
    int TearedCount() const;

    void OnPartHit(int damage, DollPart& part);
    void OnPartBreak(int damage, DollPart& part);
    void OnPartTear(DollPart& part);
    static float getPartDamageMultiplier(const std::string& pName);
    // The part of that name, which must exist.
    DollPart& getPart(const std::string& partName) const;
    // The first part whose object is named `pName`, or null.
    DollPart* findPart(const std::string& pName) const;
    void Scream();
    void StopScream();

    void CheckState();
    void updateDollBehavior(DOLL_SIMULATE_STATE newState);

    void loadPose(const std::string& prefix);
    void loadPose(const std::string& prefix, int index);
    void nextPose();
    void prevPose();
    // A random pose from the editor's pose-set table; the argument is not used.
    void nextPoseEditor(int doll);

    void IngnoreCollider(Collider& other);
    void NoVelocity();
    void FreezeDoll();
    // Shows dollCustomFace exactly when `picture` is given, with that picture at `aspectRatio`.
    void SetFace(std::shared_ptr<const Image> picture, float aspectRatio);
    void OnGameTimeChange(float factor);

    void awake() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    void onDestroy() override;

private:
    // Below this height the doll has left the world and will never land: the attempt ends as at rest.
    float killHeight = -std::numeric_limits<float>::infinity();

    void ignoreOwnCollisions();
    bool simulating() const;
    float lowestGroundOfScene() const;
    bool ridesGroundedVehicle();
    bool soundOn() const;
    void flyDownAnimation();
    void trackAirTime(bool wasGrounded);
    void trackFlips();
    bool nearVehicle();
    bool groundAhead() const;
    void springAll(float force, float angle);
    void springTable(int column);
    void playCurrentPose();
    Json dump() const;
};

} // namespace sd
