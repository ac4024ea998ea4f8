/*
 * Gives physics tests a known starting state, ready-made objects and a log of callbacks. A test
 * builds objects with the helpers, may attach a Recorder, then loads the scene and steps it. The
 * helpers add a collider first and a Rigidbody only where the object should move, so one without a
 * Rigidbody stays static. During stepping the Recorder turns each callback into a Hit, which the
 * test reads afterwards.
 */
#pragma once
// A scene with a floor and helpers to make bodies, and a behaviour that records what the physics
// tells it. Time advances in whole fixed steps (0.02 s).
#include "SceneFixture.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/ConvexHullCollider.h"
#include "platform/physics/CylinderCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <string>
#include <vector>

/// Records every physics callback it receives (pointers are kept only for comparison).
struct Recorder : Behaviour {
    // One callback as it was heard. Trigger events leave relativeVelocity at zero and contacts
    // empty, as they carry neither. The contact points are held by value, so they can be read
    // after the callback has returned.
    struct Hit {
        const Collider* other = nullptr;
        GameObject* otherObject = nullptr;
        Vector3 relativeVelocity{0};
        std::vector<ContactPoint> contacts;
        int64_t step = 0;
    };
    std::vector<Hit> triggerEnters, triggerStays, collisionEnters, collisionExits;

    // Stamping hits with the scene's step count lets a test check their order and spacing, for
    // example that stays come in consecutive steps.
    int64_t Step() const { return gameObject->GetScene().FixedStepCount(); }
    void OnTriggerEnter(Collider& _other) override {
        triggerEnters.push_back({&_other, _other.gameObject, {}, {}, Step()});
    }
    void OnTriggerStay(Collider& _other) override {
        triggerStays.push_back({&_other, _other.gameObject, {}, {}, Step()});
    }
    void OnCollisionEnter(const Collision& _c) override {
        collisionEnters.push_back({_c.collider, _c.gameObject, _c.relativeVelocity, _c.contacts, Step()});
    }
    void OnCollisionExit(const Collision& _c) override {
        collisionExits.push_back({_c.collider, _c.gameObject, _c.relativeVelocity, _c.contacts, Step()});
    }
};

class PhysicsFixture : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Gravity and the settings are static, not part of the scene, so they are put back before
        // each test and a change in one cannot carry over to the next.
        Physics::gravity = Vector3(0, -9.81f, 0);
        Physics::SetSettings(PhysicsSettings{});
    }

    /// A static box whose top face is at y = 0, 20 x 20 wide.
    GameObject* Floor() {
        // Being 1 thick and centred at -0.5, the box ends at y = 0, so a resting object's height
        // is simply the distance from its origin to its underside.
        GameObject* go = GameObject::Create("floor");
        go->transform->SetPosition({0, -0.5f, 0});
        go->AddComponent<BoxCollider>()->size = {20, 1, 20};
        return go;
    }
    GameObject* StaticBox(const std::string& _name, Vector3 _position, Vector3 _size) {
        GameObject* go = GameObject::Create(_name);
        go->transform->SetPosition(_position);
        go->AddComponent<BoxCollider>()->size = _size;
        return go;
    }
    Rigidbody* Box(const std::string& _name, Vector3 _position, Vector3 _size = {1, 1, 1}) {
        // The same object as a static box; the Rigidbody added next is what makes it fall.
        GameObject* go = StaticBox(_name, _position, _size);
        return go->AddComponent<Rigidbody>();
    }
    Rigidbody* Ball(const std::string& _name, Vector3 _position, float _radius = 0.5f) {
        GameObject* go = GameObject::Create(_name);
        go->transform->SetPosition(_position);
        go->AddComponent<SphereCollider>()->radius = _radius;
        return go->AddComponent<Rigidbody>();
    }
    /// A coin lying flat: a thin cylinder.
    Rigidbody* Coin(const std::string& _name, Vector3 _position, float _radius = 0.3f,
                    float _thickness = 0.08f) {
        // With the default thickness of 0.08 a coin at rest on the floor has its centre at y =
        // 0.04.
        GameObject* go = GameObject::Create(_name);
        go->transform->SetPosition(_position);
        auto* c = go->AddComponent<CylinderCollider>();
        c->radius = _radius;
        c->height = _thickness;
        return go->AddComponent<Rigidbody>();
    }
    template <class T> T* Add(GameObject* _go) { return _go->AddComponent<T>(); }
};
