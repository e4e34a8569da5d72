/*
 * Turns a posed figure into a ragdoll and follows it through one attempt. Setup gives each body
 * below the object a DollPart and listens to its events; StartSimulate then frees the bodies and
 * either grips a vehicle or pushes the doll off. From there each physics step checks for the end
 * of the attempt, updates grounding, air time and flips, and picks a behaviour state that sets the
 * parts' springs. Events from the parts become score and fill the broken and torn lists, which
 * feed back into the choice of state.
 */
#include "game/ragdoll/Doll.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "engine/scene/StateDump.h"
#include "engine/scene/Template.h"
#include "engine/time/Time.h"
#include "game/core/GameController.h"
#include "game/core/GameTimeManager.h"
#include "game/core/WorldBox.h"
#include "game/editor/GameDataEditorMode.h"
#include "game/hazards/Vehicle.h"
#include "game/hazards/VehiclePart.h"
#include "game/progress/PlayerPersistentData.h"
#include "game/ragdoll/DollAnima.h"
#include "game/ragdoll/DollBehaviour.h"
#include "game/ragdoll/DollPart.h"
#include "game/ragdoll/DontGoThroughThings.h"
#include "game/ragdoll/Ground.h"

#include <algorithm>
#include <cmath>

namespace sd {

SD_COMPONENT(Doll);

namespace {

bool contains(const std::vector<std::string>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

// Keeps the lists free of repeats, so TearedCount is a number of distinct parts.
void addOnce(std::vector<std::string>& names, const std::string& name) {
    if (!contains(names, name)) names.push_back(name);
}

// Game time of the current physics step, or of the frame outside one.
float now() { return Time::inFixedStep() ? Time::fixedTime() : Time::time(); }

// How far below the lowest ground a falling doll is given up as lost.
constexpr float killMargin = 40;

// The doll whose state the dump shows: the last one to start.
Ref<Doll> dumpedDoll;

} // namespace

void Doll::reflect(Fields<Doll>& f) {
    f.inherit<InstantiateObject>()
        .field("mainColor", &Doll::mainColor, "middle and right-hand parts")
        .field("alterColor", &Doll::alterColor, "left-hand parts")
        .field("partBreakForce", &Doll::partBreakForce, "damage above which a bone breaks")
        .field("partJointBreakForce", &Doll::partJointBreakForce, "newtons and newton-metres")
        .field("minDamage", &Doll::minDamage, "damage up to which a hit is ignored")
        .field("pushForce", &Doll::pushForce, "launch push strength")
        .field("pushStart", &Doll::pushStart)
        .field("pushEnd", &Doll::pushEnd)
        .field("Holders", &Doll::Holders, "grip points")
        .field("scream", &Doll::scream)
        .field("ouch", &Doll::ouch)
        .field("flyDownPhaseTime", &Doll::flyDownPhaseTime, "seconds per flailing cycle")
        .field("springForce", &Doll::springForce, "newton-metres per degree")
        .field("savedPrefix", &Doll::savedPrefix, "pose set")
        .field("groundLayer", &Doll::groundLayer, "layer bits")
        .field("holderBreakForce", &Doll::holderBreakForce, "newtons and newton-metres")
        .field("bloodPrefab", &Doll::bloodPrefab)
        .field("bloodTearPrefab", &Doll::bloodTearPrefab)
        .field("dollAudioPrefab", &Doll::dollAudioPrefab)
        .field("ouchClip", &Doll::ouchClip)
        .names(NameKind::Sound)
        .field("screamClip", &Doll::screamClip)
        .names(NameKind::Sound)
        .field("allowSound", &Doll::allowSound)
        .field("dollCustomFace", &Doll::dollCustomFace)
        .field("dollFace", &Doll::dollFace);
}

void Doll::awake() {
    const Template* audioTemplate = dollAudioPrefab.get();
    for (Rigidbody* body : gameObject().getComponentsInChildren<Rigidbody>(true)) {
        body->setConstraints(RigidbodyConstraints::Plane);
        GameObject& object = body->gameObject();
        auto& part = object.addComponent<DollPart>();
        // The handlers are registered under `this`, the key onDestroy uses to take them off again.
        part.OnHit.add(this, [this](int damage, DollPart& p) { OnPartHit(damage, p); });
        part.OnBoneBreak.add(this, [this](int damage, DollPart& p) { OnPartBreak(damage, p); });
        part.OnTear.add(this, [this](DollPart& p) { OnPartTear(p); });
        if (audioTemplate)
            if (GameObject* audio = instantiate(*audioTemplate, &object.transform()))
                part.setAudioComponent(*audio);
        object.addComponent<DontGoThroughThings>().layerMask = groundLayer;
        // Parts are found by object name from here on ("Hip", "Head", anything with "Left"), so
        // renaming an object changes its role. Of two bodies with the same name, the map keeps the
        // later one.
        parts[object.name()] = Ref<DollPart>(part);
    }
    // Has to follow the loop, as it pairs up the colliders of all parts.
    ignoreOwnCollisions();
    if (auto it = parts.find("Hip"); it != parts.end()) hip = it->second;
    // The doll stays in use without a hip: fixedUpdate, CheckState and eject each test for it and
    // do nothing with it when it is missing.
    if (!hip) Log::error("Doll '{}' has no \"Hip\" part", gameObject().name());
    checkGD.clear();
    holderJoints.clear();
    anima = Ref<DollAnima>(getComponent<DollAnima>());
    if (ouch) ouch->setClip(ouchClip);
    if (scream) scream->setClip(screamClip);
}

void Doll::start() {
    isGrounded = true;
    onVehicle = false;
    state = DOLL_SIMULATE_STATE::RELAX;
    gc = GameController::instance;
    for (auto& [partName, part] : parts) {
        if (!part) continue;
        bool left = partName.find("Left") != std::string::npos;
        bool right = partName.find("Right") != std::string::npos;
        // A part named "LeftFoot" gets multiplier 0.75, alterColor and 0; "RightFoot" gets 0.75,
        // mainColor and 10; "Chest" gets 1.25, mainColor and 5.
        part->setPart(*this, getPartDamageMultiplier(partName), left ? alterColor : mainColor,
                      left ? 0 : (right ? 10 : 5), partJointBreakForce);
    }
    if (GameTimeManager::instance)
        GameTimeManager::instance->OnGameTimeChange.add(this, [this](float f) { OnGameTimeChange(f); });
    // The dump looks the doll up through dumpedDoll when it is called, so it follows the last doll
    // started and holds no pointer to one that may be gone.
    dumpedDoll = Ref<Doll>(*this);
    StateDump::add("doll", [] { return dumpedDoll ? dumpedDoll->dump() : Json(); });
}

void Doll::onDestroy() {
    for (auto& [partName, part] : parts) {
        if (!part) continue;
        part->OnHit.remove(this);
        part->OnBoneBreak.remove(this);
        part->OnTear.remove(this);
    }
    if (GameTimeManager::instance) GameTimeManager::instance->OnGameTimeChange.remove(this);
    // A doll that has been replaced in the dump must not remove the entry of its successor.
    if (dumpedDoll.get() == this) StateDump::remove("doll");
}

Json Doll::dump() const {
    // Where the body is: the sweeps check every attempt ends inside its level with finite positions.
    bool finite = true;
    // Starting from inverted infinities leaves minX above maxX when there are no parts, and the
    // bounds are then written as null. A NaN position fails each comparison and leaves the bounds
    // as they were, so only partsFinite reveals it.
    float minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& [partName, part] : parts) {
        if (!part) continue;
        Vector3 p = part->transform().position();
        finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    Json bounds = minX <= maxX ? Json{{"x", minX}, {"y", minY}, {"width", maxX - minX}, {"height", maxY - minY}}
                               : Json(nullptr);
    // An infinite killHeight is written as null because JSON has no infinity. secondsSinceLaunch
    // stays null until startSimulateTime is above 0.
    return Json{{"state", std::string(sd::name(state))},
                {"isGrounded", isGrounded},
                {"TotalAirTime", TotalAirTime},
                {"TotalFlipCount", TotalFlipCount},
                {"listBreakPart", listBreakPart},
                {"listTearedPart", listTearedPart},
                {"holdVehicle", holdVehicle()},
                {"partsFinite", finite},
                {"bounds", bounds},
                {"box", WorldBox::json(WorldBox::solidColliders(gameObject()))},
                {"killHeight", std::isfinite(killHeight) ? Json(killHeight) : Json(nullptr)},
                {"secondsSinceLaunch", startSimulateTime > 0 ? Json(now() - startSimulateTime) : Json(nullptr)}};
}

// Seen from the side, limbs pass in front of and behind the body, so the parts never touch each other.
void Doll::ignoreOwnCollisions() {
    std::vector<Collider*> own;
    for (auto& [partName, part] : parts)
        for (Collider* c : part->gameObject().getComponents<Collider>())
            own.push_back(c);
    // Visits each pair once; four colliders make six calls.
    for (std::size_t i = 0; i < own.size(); ++i)
        for (std::size_t j = i + 1; j < own.size(); ++j)
            Physics::ignoreCollision(*own[i], *own[j]);
}

// False as well while there is no controller, so code behind this test may use gc directly.
bool Doll::simulating() const { return gc && gc->State() == GAMESTATE::SIMULATING; }

bool Doll::soundOn() const {
    // Read anew for each sound, so switching sound off takes effect at the next one. Without
    // player data the doll is silent.
    Ref<PlayerPersistentData> data = PlayerPersistentData::instance();
    return data && data->Sound();
}

// ---- launch ----

void Doll::StartSimulate(float amount, Vehicle* v) {
    // The animation is switched off before the bodies are freed, so it no longer poses parts that
    // physics is about to move.
    if (anima) anima->disable();
    for (auto& [partName, part] : parts) {
        if (!part) continue;
        // Makes the parts siblings directly under the doll, so that moving one no longer carries
        // along those that were nested below it.
        part->transform().setParent(&transform());
        if (part->rigidbody) part->rigidbody->setIsKinematic(false);
    }
    // Set before startHoldVehicle, which takes the grip strength from it.
    holdingVehicle = Ref<Vehicle>(v);
    if (v) {
        startHoldVehicle();
        v->startEngine(amount, *this);
        // Holds even when no holder found anything to grip; CheckState clears it once no vehicle
        // part is near the hip.
        onVehicle = true;
    } else {
        AddArrowForce(amount);
        startAirTime = now();
    }
    startSimulateTime = now();
    // Ground whose lowest edge lies at -12 gives a kill height of -52. Without ground it is minus
    // infinity, which no position is below, so a falling doll is then stopped by the time limit
    // alone.
    float lowest = lowestGroundOfScene();
    killHeight = std::isinf(lowest) ? -std::numeric_limits<float>::infinity() // no ground, no floor
                                    : lowest - killMargin;
}

// Gripping a vehicle, the doll is on the ground wherever the pieces it holds are, touching them or not.
bool Doll::ridesGroundedVehicle() {
    // checkGD is shared with the hip's own check of the same step; fixedUpdate clears it just
    // before the two run. Grips that no longer exist or connect to nothing are passed over.
    for (const Ref<FixedJoint>& grip : holderJoints) {
        Rigidbody* held = grip ? grip->connectedBody() : nullptr;
        auto* piece = held ? held->gameObject().getComponent<GroundDetector>() : nullptr;
        if (piece && piece->CheckForGrounded(checkGD)) return true;
    }
    return false;
}

// Bottom of the lowest ground collider, or infinity in a scene without ground.
float Doll::lowestGroundOfScene() const {
    float lowest = std::numeric_limits<float>::infinity();
    for (Ground* ground : gameObject().scene().findObjectsOfType<Ground>())
        for (Collider* collider : ground->gameObject().getComponents<Collider>())
            lowest = std::min(lowest, collider->bounds().y);
    return lowest;
}

// Each holder looks within 2 units for something to grip and ties its parent part to it with a
// breakable joint. Holders with no parent or nothing in reach are skipped, so a doll may hold on
// with some of its grips only.
void Doll::startHoldVehicle() {
    float holdMultiple = holdingVehicle ? float(holdingVehicle->holdMultiple) : 1;
    for (const Ref<GameObject>& holder : Holders) {
        if (!holder || !holder->transform().parent()) continue;
        Rigidbody* body = nullptr;
        for (Collider* c : Physics::overlapSphere(holder->transform().position(), 2)) {
            // The doll's own colliders lie in reach too, and gripping one of them would tie the
            // doll to itself.
            if (c->gameObject().getComponent<DollPart>()) continue;
            // Only the first foreign collider is considered. If it has no body, the holder grips
            // nothing, even when other colliders are in reach.
            body = c->attachedRigidbody();
            break;
        }
        if (!body) continue;
        auto& joint = holder->transform().parent()->gameObject().addComponent<FixedJoint>();
        // The holder is a direct child of the object that carries the joint, so its local position
        // can serve as the anchor unchanged.
        joint.setAnchor(holder->transform().localPosition());
        joint.setConnectedBody(body);
        // Force and torque limits are both scaled by the vehicle: a holderBreakForce of 100 with a
        // holdMultiple of 3 lets go above 300.
        joint.setBreakForce(holderBreakForce * holdMultiple);
        joint.setBreakTorque(holderBreakForce * holdMultiple);
        joint.setEnablePreprocessing(false);
        holderJoints.emplace_back(joint);
        onVehicle = true;
    }
}

void Doll::AddArrowForce(float amount) {
    if (!pushStart || !pushEnd) return;
    Vector3 from = pushStart->transform().position();
    std::vector<Collider*> touched = Physics::overlapSphere(from, 2);
    if (touched.empty()) return;
    float r = Random::range(0.9f, 1.1f);
    // Direction and length both come from the two markers, and the random factor varies the push
    // by up to a tenth. Markers 4 apart with pushForce 10, amount 2 and r = 1 give 4 * 5 = 20.
    Vector3 impulse = (pushEnd->transform().position() - from) * (r * pushForce * amount * 0.25f);
    // The impulse is applied per touched collider, so a part with two colliders in reach gets it
    // twice. It acts at the marker rather than at the body's centre, so it can also set the part
    // spinning.
    for (Collider* c : touched)
        if (DollPart* part = c->gameObject().getComponent<DollPart>(); part && part->rigidbody)
            part->rigidbody->addForceAtPosition(impulse, from, ForceMode::Impulse);
    pushStart->setActive(false);
}

// The grips go before the push, so the impulse lifts the doll and is not held back by the vehicle.
// The list keeps its entries, which CheckState relies on; holdVehicle turns false at once because
// the joints are disabled.
void Doll::eject() {
    for (const Ref<FixedJoint>& joint : holderJoints) {
        if (!joint) continue;
        joint->setEnabled(false); // lets go now rather than at the end of the frame
        GameObject::destroy(joint.get());
    }
    if (hip && hip->rigidbody) hip->rigidbody->addForce(Vector3::up() * 450, ForceMode::Impulse);
}

bool Doll::holdVehicle() const {
    return std::any_of(holderJoints.begin(), holderJoints.end(),
                       [](const Ref<FixedJoint>& j) { return j && j->isActiveAndEnabled(); });
}

GameObject* Doll::transformToFollow() const {
    DollPart* spine = findPart("Spine");
    return spine ? &spine->gameObject() : nullptr;
}

bool Doll::IsAlive() const { return !contains(listBreakPart, "Head"); }

int Doll::TearedCount() const { return int(listTearedPart.size()); }

// ---- each frame and each physics step ----

void Doll::update() {
    if (!simulating()) return;
    if (flyingDown) flyDownAnimation();
    // Runs on each frame without a grip, whether the grips broke, were ejected or never existed.
    // This is how the vehicle learns that its rider has let go.
    if (!holdVehicle()) {
        if (gc->ejectButton) gc->ejectButton->setActive(false);
        if (holdingVehicle) holdingVehicle->stopEngine();
    }
}

void Doll::fixedUpdate() {
    if (!simulating() || !hip || !hip->rigidbody) return;
    float sinceLaunch = now() - startSimulateTime;
    // Ends the attempt after 90 seconds or below the kill height, and skips the rest of the step
    // so that no more score is added.
    if (sinceLaunch > 90 || hip->transform().position().y < killHeight) {
        gc->endGame();
        return;
    }
    // In the first second a doll just set in motion may still be slow, which must not count as
    // having come to rest. After that, a hip speed below 7 starts the end countdown and a higher
    // one calls it off.
    if (sinceLaunch > 1) {
        if (hip->rigidbody->velocity().magnitude() < 7)
            gc->startCountEndGame();
        else
            gc->stopCountEndgame();
    }
    // The previous value is saved before it is overwritten, since trackAirTime recognises take-off
    // and landing by comparing the two. CheckState comes last because it uses the new value.
    bool wasGrounded = isGrounded;
    checkGD.clear();
    isGrounded = hip->CheckForGrounded(checkGD) || ridesGroundedVehicle();
    trackAirTime(wasGrounded);
    trackFlips();
    CheckState();
}

void Doll::trackAirTime(bool wasGrounded) {
    if (wasGrounded && isGrounded) return;
    // The take-off step: the timer and the award count start again for this flight.
    if (wasGrounded) {
        startAirTime = now();
        airCount = 0;
    }
    if (isGrounded) return; // the landing step
    // Pays one award for each stretch of just over half a second and restarts the timer. A flight
    // of 1.2 seconds pays twice, with airAward(1) and then airAward(2).
    if (now() - startAirTime > 0.5f) {
        startAirTime = now();
        if (gc) gc->score.addScore(Score::airAward(airCount + 1), SCORE_TYPE::AIR);
        airCount += 1;
        // The number is drawn again at each award, not once per flight, so the moment of the
        // scream varies.
        if (airCount == Random::range(2, 4)) Scream();
    }
    TotalAirTime += Time::fixedDeltaTime();
}

// The sum is signed, so turning back cancels turning forward, and contact with the ground does not
// reset it. At a steady 8 per step it stands at exactly 360 after 45 steps, which is not enough;
// the 46th brings 368 and counts the flip. The surplus is dropped.
void Doll::trackFlips() {
    rotation += hip->rigidbody->angularVelocity().z;
    if (std::fabs(rotation) <= 360) return;
    rotation = 0;
    if (gc) gc->score.addScore(Score::flipAward(int(TotalFlipCount) + 1), SCORE_TYPE::FLIP);
    TotalFlipCount += 1;
}

// ---- part events ----

void Doll::OnPartHit(int damage, DollPart& part) {
    const std::string& partName = part.gameObject().name();
    // Only hits on the head or chest are heard, but a hit on any part scores.
    if (soundOn() && (partName == "Head" || partName == "Chest") && allowSound && ouch) ouch->play();
    if (gc) gc->score.addScore(damage, SCORE_TYPE::DAMAGE);
}

void Doll::OnPartBreak(int damage, DollPart& part) {
    if (gc) gc->score.addScore(damage, SCORE_TYPE::BONEBREAK);
    // Each break event scores, while the name is listed once.
    addOnce(listBreakPart, part.gameObject().name());
}

void Doll::OnPartTear(DollPart& part) {
    const std::string& partName = part.gameObject().name();
    if (partName == "Head") StopScream();
    // Listed before the award is worked out, so the count includes this part: the first tear is
    // scored with a count of 1.
    addOnce(listTearedPart, partName);
    if (gc)
        gc->score.addScore(Score::dismemberAward(part.partDamageMulti, TearedCount()), SCORE_TYPE::DISMEMBER);
}

float Doll::getPartDamageMultiplier(const std::string& pName) {
    if (pName == "Head" || pName == "Hip" || pName == "Spine" || pName == "Chest") return 1.25f;
    if (pName.find("Foot") != std::string::npos) return 0.75f;
    return 1.0f;
}

// For names known to exist: an unknown one throws std::out_of_range. findPart returns null
// instead, and compares the objects' current names rather than the map's keys.
DollPart& Doll::getPart(const std::string& partName) const { return *parts.at(partName); }

DollPart* Doll::findPart(const std::string& pName) const {
    for (const auto& [key, part] : parts)
        if (part && part->gameObject().name() == pName) return part.get();
    return nullptr;
}

void Doll::Scream() {
    // A scream already playing is not restarted, and a doll whose head is torn off stays silent.
    if (!scream || !allowSound || !soundOn() || scream->isPlaying() || contains(listTearedPart, "Head"))
        return;
    scream->play();
}

void Doll::StopScream() {
    if (scream && scream->isPlaying()) scream->stop();
}

// ---- behaviour states ----

bool Doll::nearVehicle() {
    // The marker component may sit on the collider's object or on its direct parent; deeper
    // nesting is not recognised. The hip must exist, which CheckState has tested by then.
    return Physics::overlapSphereAny(hip->transform().position(), 5, [](const Collider& c) {
        Transform* parent = c.gameObject().transform().parent();
        return c.gameObject().getComponent<VehiclePart>() ||
               (parent && parent->gameObject().getComponent<VehiclePart>());
    });
}

bool Doll::groundAhead() const {
    DollPart* head = findPart("Head");
    if (!head) return false;
    // Estimates where the head will be in half a second at the hip's velocity, so the doll braces
    // before it lands. Falling at 20 units per second, it looks 10 units below the head.
    Vector3 ahead = head->transform().position() + hip->rigidbody->velocity() * 0.5f;
    return Physics::overlapSphereAny(
        ahead, 3.2f, [](const Collider& c) { return c.gameObject().getComponent<Ground>() != nullptr; });
}

void Doll::CheckState() {
    if (!simulating() || !hip || !hip->rigidbody) return;
    bool near = false;
    // Works one way: once the doll has left the vehicle, only a new launch sets onVehicle again.
    // Coming near the vehicle later does not bring ON_VEHICLE back, and the search is no longer
    // made.
    if (onVehicle) {
        near = nearVehicle();
        if (!near) onVehicle = false;
    }
    // The rules below are tried in order. A broken or torn head, or a torn chest or spine, leaves
    // the doll limp whatever else applies. Since holderJoints keeps released grips, a doll that
    // once held on stays ON_VEHICLE while it is still near. In the air, rising at 3 or less
    // already counts as FLY_DOWN.
    Vector3 velocity = hip->rigidbody->velocity();
    DOLL_SIMULATE_STATE next;
    if (contains(listBreakPart, "Head") || contains(listTearedPart, "Head") ||
        contains(listTearedPart, "Chest") || contains(listTearedPart, "Spine"))
        next = DOLL_SIMULATE_STATE::RELAX;
    else if (near && (holdVehicle() || !holderJoints.empty()))
        next = DOLL_SIMULATE_STATE::ON_VEHICLE;
    else if (isGrounded || groundAhead())
        next = velocity.magnitude() > relaxVelocity ? DOLL_SIMULATE_STATE::GROUND_DEFEND
                                                    : DOLL_SIMULATE_STATE::RELAX;
    else
        next = velocity.y > 3 ? DOLL_SIMULATE_STATE::FLY_UP : DOLL_SIMULATE_STATE::FLY_DOWN;
    // The springs are set only when the state changes. As start begins with RELAX, a doll whose
    // first state is RELAX keeps the springs it has.
    if (next == state) return;
    state = next;
    updateDollBehavior(next);
}

void Doll::updateDollBehavior(DOLL_SIMULATE_STATE newState) {
    // Cleared for every state, so leaving FLY_DOWN stops the flailing that update would otherwise
    // go on with.
    flyingDown = false;
    switch (newState) {
    case DOLL_SIMULATE_STATE::ON_VEHICLE:
        for (auto& [partName, part] : parts)
            if (part) part->SetSpring(2 * springForce, 0);
        break;
    case DOLL_SIMULATE_STATE::RELAX:
        for (auto& [partName, part] : parts)
            if (part) part->SetSpring(0.75f * springForce, 0, 0);
        break;
    case DOLL_SIMULATE_STATE::FLY_UP:
        springTable(DollBehaviour::FlyUp);
        break;
    case DOLL_SIMULATE_STATE::GROUND_DEFEND:
        springTable(DollBehaviour::GroundDefend);
        break;
    case DOLL_SIMULATE_STATE::FLY_DOWN:
        // Sets no springs itself; the next update applies the first half of the cycle, starting
        // from phase 0.
        flyingDown = true;
        flyDownPhase = 0;
        break;
    }
}

// Alternates between two spring columns. With a flyDownPhaseTime of 0.6, the first applies below
// 0.3 seconds and the second up to 0.6, after which the phase starts again at 0.
void Doll::flyDownAnimation() {
    flyDownPhase += Time::deltaTime();
    if (flyDownPhase > flyDownPhaseTime) flyDownPhase = 0;
    springTable(flyDownPhase < flyDownPhaseTime * 0.5f ? DollBehaviour::FlyDownFirstHalf
                                                       : DollBehaviour::FlyDownSecondHalf);
}

// Table rows for parts this doll lacks are skipped, and parts without a row keep the springs of
// the previous state.
void Doll::springTable(int column) {
    for (const BehaviourAngles& row : DollBehaviour::table)
        if (auto it = parts.find(std::string(row.part)); it != parts.end() && it->second)
            it->second->SetSpring(springForce, 0, row.column(column));
}

// ---- poses ----

void Doll::playCurrentPose() {
    if (anima) anima->playPose(savedPrefix, currentPose);
}

void Doll::loadPose(const std::string& prefix, int index) {
    // Must compare before savedPrefix changes. Switching to another set starts at its pose 0
    // whatever index was asked for; a second call with the same set then honours the index.
    currentPose = prefix != savedPrefix ? 0 : index;
    savedPrefix = prefix;
    playCurrentPose();
}

void Doll::loadPose(const std::string& prefix) { loadPose(prefix, currentPose); }

// Wraps round at the end: in a set with poses 0 to 2, the step from 2 to 3 finds no pose and
// returns to 0.
void Doll::nextPose() {
    currentPose += 1;
    if (!anima || !anima->checkHasPose(savedPrefix, currentPose)) currentPose = 0;
    playCurrentPose();
}

void Doll::prevPose() {
    currentPose -= 1;
    // An unknown set has no last pose: fall back to the first, as nextPose does.
    if (!anima || !anima->checkHasPose(savedPrefix, currentPose))
        currentPose = anima ? std::max(anima->getMaxPose(savedPrefix) - 1, 0) : 0;
    playCurrentPose();
}

void Doll::nextPoseEditor(int /*doll*/) {
    // Leaves savedPrefix and currentPose alone, so playCurrentPose still returns to the pose
    // chosen before.
    if (!anima) return;
    int a = Random::range(0, 3);
    const auto& names = GameDataEditorMode::prefixPoseNotDefault;
    std::string poseSet(names[std::size_t(Random::range(0, int(names.size()) - 1))]);
    Log::info("{}{}", poseSet, a);
    if (!anima->checkHasPose(poseSet, a)) a = 0;
    anima->playPose(poseSet, a);
}

// ---- helpers for hazards and the controller ----

void Doll::IngnoreCollider(Collider& other) {
    // Covers the colliders the parts have at the time of the call; one added later would still
    // collide.
    for (auto& [partName, part] : parts) {
        if (!part) continue;
        for (Collider* own : part->gameObject().getComponents<Collider>())
            Physics::ignoreCollision(*own, other);
    }
}

// Stops linear motion only; the parts keep their spin.
void Doll::NoVelocity() {
    for (auto& [partName, part] : parts)
        if (part && part->rigidbody) part->rigidbody->setVelocity(Vector3::zero());
}

// Does not stop the parts, but sets drag that makes them lose speed and spin gradually.
void Doll::FreezeDoll() {
    for (auto& [partName, part] : parts) {
        if (!part || !part->rigidbody) continue;
        part->rigidbody->setDrag(0.4f);
        part->rigidbody->setAngularDrag(0.4f);
    }
}

void Doll::SetFace(std::shared_ptr<const Image> picture, float aspectRatio) {
    // A null picture hides the custom face and leaves the sprite as it was.
    if (dollCustomFace) dollCustomFace->setActive(picture != nullptr);
    if (!picture || !dollFace) return;
    // The instance id keeps the pictures of several dolls apart in the shared sprite library.
    std::string spriteName = "doll-face-" + std::to_string(instanceId());
    if (Renderer::exists()) Renderer::instance().sprites().addFromImage(spriteName, *picture);
    dollFace->setSprite(spriteName);
    // The height is kept and the width follows from it: height 2 with aspect ratio 0.75 gives a
    // width of 1.5.
    dollFace->setSize({dollFace->size().y * aspectRatio, dollFace->size().y});
}

// Passes the time factor on as pitch, so the doll's voice and the sounds of its parts change
// together with the speed of the game.
void Doll::OnGameTimeChange(float factor) {
    if (scream) scream->setPitch(factor);
    if (ouch) ouch->setPitch(factor);
    for (auto& [partName, part] : parts)
        if (part) part->ChangePitch(factor);
}

} // namespace sd
