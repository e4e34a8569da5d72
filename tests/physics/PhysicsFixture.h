/*
 * Shared base for the physics tests: builds simple bodies, steps the engine by seconds and records
 * callbacks. A test creates objects through `box` and `ball`, adds a ContactLog where it wants to
 * listen, calls `seconds`, then reads the log.
 */
#pragma once

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace sd::test {

// Writes every physics callback its object receives as "enter Ground", "trigger-exit Zone", ...
struct ContactLog : Component {
    std::vector<std::string> events;
    // Filled only by collision enters, in the same order as their entries in `events`; triggers
    // carry a collider and no contact data.
    std::vector<Collision> enters;
    void onCollisionEnter(const Collision& c) override {
        events.push_back("enter " + c.gameObject->name());
        enters.push_back(c);
    }
    void onCollisionStay(const Collision& c) override { events.push_back("stay " + c.gameObject->name()); }
    void onCollisionExit(const Collision& c) override { events.push_back("exit " + c.gameObject->name()); }
    void onTriggerEnter(Collider& c) override { events.push_back("trigger-enter " + c.gameObject().name()); }
    void onTriggerStay(Collider& c) override { events.push_back("trigger-stay " + c.gameObject().name()); }
    void onTriggerExit(Collider& c) override { events.push_back("trigger-exit " + c.gameObject().name()); }
    // Matches the whole text, so "enter Zone" does not count "trigger-enter Zone".
    int count(const std::string& event) const { return int(std::count(events.begin(), events.end(), event)); }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() { Time::setFixedDeltaTime(1.f / 60.f); }

    // A box; mass 0 makes it static.
    static GameObject& box(const std::string& name, Vector3 position, Vector3 size, float mass = 0) {
        GameObject& o = GameObject::create(name);
        o.transform().setPosition(position);
        // Without a Rigidbody the collider has no body to move it, which is what makes the box
        // static.
        if (mass > 0) o.addComponent<Rigidbody>().setMass(mass);
        o.addComponent<BoxCollider>().setSize(size);
        return o;
    }
    static GameObject& ball(const std::string& name, Vector3 position, float radius, float mass = 1) {
        GameObject& o = GameObject::create(name);
        o.transform().setPosition(position);
        o.addComponent<Rigidbody>().setMass(mass);
        o.addComponent<CircleCollider>().setRadius(radius);
        return o;
    }
    // Adding 0.5 rounds to the nearest step before the cast truncates: 0.25 s gives 15.5 and so 15
    // steps.
    void seconds(float s) { engine.run(int(s * 60 + 0.5f)); }

    // GoogleTest builds a new fixture object for each test, so no test sees the objects of
    // another.
    Engine engine;
};

} // namespace sd::test
