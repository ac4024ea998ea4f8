#pragma once
// The physics world of one scene, on Bullet. Only the physics module's own .cpp files include
// this header; no game header does. World.cpp: membership, shapes, settings, sleeping and the
// step; WorldEvents.cpp: the contact and trigger callbacks; WorldQueries.cpp: the queries.
//
// Who owns what: the world owns every Bullet object and one Record per Bullet object. Components
// point at their record (Rigidbody::record) or their entry in the collider list
// (Collider::entry) while they are in the world; the world clears those links when they leave.
// Records never hold a component past its OnDisable.
#include "platform/core/IdPool.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class Scene;

namespace physics_detail {

inline btVector3 ToBt(const Vector3& _v) {
    return {_v.x, _v.y, _v.z};
}
inline Vector3 FromBt(const btVector3& _v) {
    return {float(_v.x()), float(_v.y()), float(_v.z())};
}
inline btQuaternion ToBt(const Quaternion& _q) {
    return {_q.x, _q.y, _q.z, _q.w};
}
inline Quaternion FromBt(const btQuaternion& _q) {
    return Quaternion(float(_q.w()), float(_q.x()), float(_q.y()), float(_q.z()));
}

inline bool Finite(const btVector3& _v) {
    return Math::IsFinite(FromBt(_v));
}

/// The sum of the pose versions of a transform and its ancestors: rises whenever any of them moves.
inline uint64_t ChainVersion(const Transform* _t) {
    uint64_t sum = 0;
    for (; _t; _t = _t->Parent())
        sum += _t->Version();
    return sum;
}

/// One object in the Bullet world: a body (a Rigidbody with its compound of solid colliders),
/// a static collider, or a trigger collider (static, or following a body).
struct Record {
    enum class Kind { Body, Static, Trigger };
    Kind kind = Kind::Static;
    uint32_t serial = 0; // names the record in the contact pairs; reused once its pairs are gone
    size_t index = 0;    // place in World::records

    Rigidbody* rigidbody = nullptr; // Body: its component. Trigger: the body it follows, or none
    Collider* collider = nullptr;   // Static and Trigger: the collider. Body: none
    /// Body: the colliders of the compound by child index (or the single collider at [0]).
    /// An entry is none once its collider has left, until the shape is rebuilt.
    std::vector<Collider*> children;
    GameObject* owner = nullptr; // whose layer the record takes

    std::unique_ptr<btCollisionObject> object; // a btRigidBody for Body records
    std::unique_ptr<btCollisionShape> shape;
    std::vector<std::unique_ptr<btCollisionShape>> childShapes;
    /// The body's frame (centre of mass) in its object's frame.
    btTransform principal = btTransform::getIdentity();
    btVector3 unitInertia{0, 0, 0}; // inertia for a mass of 1
    Vector3 builtScale{1, 1, 1};
    uint64_t syncedVersion = ~0ull;
    int layer = 0;
    bool shapeDirty = false;
    bool built = false; // Body: its shape was built once
    bool filterDirty = false;

    // Body: the settings last applied to Bullet.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true, isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    CollisionDetectionMode detection = CollisionDetectionMode::Discrete;
    bool continuous = false; // swept when it moves more than half its thinnest size in a step
    Vector3 gravity{0, 0, 0};
    // Body: sleeping.
    bool sleeping = false;
    float stillTime = 0;
    bool touchesMover = false; // touched a moving kinematic body in the last step
    int wokeNow = 0;           // woke in this step's wake pass (its round), else 0
    Vector3 previousVelocity{0, 0, 0};
    /// Dynamic: the moving kinematic body it rests on (directly or on its riders) in this step;
    /// while asleep, the one it rides on. None otherwise. Cleared when that body leaves.
    Record* carrier = nullptr;
    Record* lastCarrier = nullptr; // the carrier of the last step, passed up a stack of coins
    bool riding = false;           // asleep on its carrier, moved with it
    bool leftRide = false;         // woke from a ride in this step: its untested contacts need a refresh
    // Kinematic: moved by MovePosition in this step, from this pose.
    bool moved = false;
    btTransform stepFrom = btTransform::getIdentity();
    btVector3 velocityBefore{0, 0, 0};

    btRigidBody* Body() const {
        return kind == Kind::Body ? static_cast<btRigidBody*>(object.get()) : nullptr;
    }
    bool IsDynamic() const { return kind == Kind::Body && !isKinematic; }
    /// Moves with a body (its own or the one it follows).
    bool HasBody() const { return rigidbody != nullptr; }
};

/// A collider that is in the world, with what it looked like when its record was built.
struct ColliderEntry {
    Collider* collider = nullptr;
    Record* record = nullptr;
    int childIndex = -1;
    bool dirty = true;
    ColliderGeometry geometry;
    std::vector<Vector3> points;
    bool isTrigger = false;
    PhysicMaterial material;
    Transform* parent = nullptr;
    uint32_t version = 0;
};

/// Contacts closer than this count as touching, for the events and for waking sleepers.
constexpr float touchDistance = 0.01f;

class World final : public SceneSystem {
public:
    /// The scene's world, made now if the scene has none.
    static World& Of(Scene& _scene);
    /// The scene's world, or none.
    static World* Find(const Scene& _scene);

    explicit World(const PhysicsSettings& _settings);
    ~World() override;
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void SetSettings(const PhysicsSettings& _settings);

    // --- membership, from the components' OnEnable / OnDisable ---
    void AddBody(Rigidbody& _rb);
    void RemoveBody(Rigidbody& _rb);
    void AddCollider(Collider& _c);
    void RemoveCollider(Collider& _c);
    Rigidbody* AttachedRigidbody(const Collider& _c);

    // --- bodies, for Rigidbody's methods; _r is the body's record ---
    void Wake(Record& _r);
    /// Wakes the body and takes in its fields as they are now (constraints, mass, drag), so a
    /// force applied right after game code lifted a constraint is not multiplied by the old one.
    void WakeForForce(Record& _r);
    void Freeze(Record& _r);
    /// The body counts as having been still for sleepTime: the first still step puts it asleep.
    void SleepOnceStill(Record& _r);
    /// Places the body at its object's current pose at once.
    void PlaceAtTransform(Record& _r);
    Vector3 ObjectPosition(const Record& _r) const;
    Quaternion ObjectRotation(const Record& _r) const;
    /// Brings structure, fields and poses up to date with the scene (before a step or a query).
    void Sync();

    // --- queries ---
    std::vector<RaycastHit> RaycastAll(const Ray& _ray, float _maxDistance, int _layerMask);
    std::vector<RaycastHit> SphereCastAll(const Ray& _ray, float _radius, float _maxDistance, int _layerMask);
    std::vector<Collider*> OverlapSphere(Vector3 _position, float _radius, int _layerMask);
    void RefreshPairs(Collider& _a, Collider& _b);
    void RefilterAll();

    int BodyCount() const { return bodyCount; }
    int AwakeBodyCount() const;
    double LastStepMilliseconds() const { return lastStepMs; }

    // SceneSystem
    void FixedStep(float _dt) override;
    void OnComponentFreed(Component& _c) override;

    /// Between finding contacts and solving them: sleepers touched by something moving wake.
    void WakeBeforeSolve();

    /// The collider of a record for a compound child index (or its only one); may be none.
    Collider* ColliderAt(const Record& _r, int _childIndex) const;
    bool PairAllowed(const Record& _a, const Record& _b) const;

private:
    /// Two records touching in a step, with the colliders that touch (compound children named).
    struct Pair {
        uint64_t key = 0; // lower serial in the high half
        Ref<Collider> colliderA, colliderB;
        Ref<Rigidbody> bodyA, bodyB;
        bool trigger = false;
    };

    struct Event {
        enum class Kind { TriggerEnter, TriggerStay, CollisionEnter, CollisionExit };
        Kind kind = Kind::TriggerEnter;
        Ref<Collider> colliderA, colliderB;
        Ref<Rigidbody> bodyA, bodyB;
        Vector3 relativeVelocity{0, 0, 0};         // A's velocity minus B's
        size_t firstContact = 0, contactCount = 0; // in contactPool, normals pointing towards A
    };

    Record& NewRecord(Record::Kind _kind);
    void DestroyRecord(Record& _r);
    void AddToBullet(Record& _r);
    void RemoveFromBullet(Record& _r);
    void ProcessStructure();
    void BuildColliderRecord(ColliderEntry& _e, Rigidbody* _owner);
    void RebuildBodyShape(Record& _r);
    std::unique_ptr<btCollisionShape> MakeShape(const ColliderGeometry& _g,
                                                const std::vector<Vector3>& _points, const Vector3& _scale,
                                                btTransform& _offset, float& _volume);
    Rigidbody* FindOwner(const Collider& _c) const;
    void ApplyBodySettings(Record& _r, bool _force);
    void ApplyMaterial(Record& _r);
    void SyncPoses();
    void WakeTouching(const btCollisionObject* _obj);
    void CarryRiders(float _dt);
    void WakeScrapedRiders();
    /// Whether the dispatcher must test a pair Bullet would skip: a sleeping rider against a wall
    /// or a sleeper it may be carried into.
    bool RiderNeedsCollision(const Record& _a, const Record& _b) const;
    friend struct RiderDispatcher;
    void PreStep(float _dt);
    void PostStep(float _dt);
    void GatherEvents();
    bool PartyActive(uint32_t _serial) const;
    void DeliverEvents();
    void MarkColliderDirty(ColliderEntry& _e);

    PhysicsSettings settings;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> thinDiscCreateFunc;
    std::unique_ptr<btEmptyShape> emptyShape;

    std::vector<std::unique_ptr<Record>> records;
    std::vector<ColliderEntry> colliders;
    std::vector<Record*> bodies;            // Body records, for the per-step passes
    IdPool serials;                         // serial 0 is none
    std::vector<Record*> bySerial{nullptr}; // indexed by serial
    bool structureDirty = false;
    int bodyCount = 0;
    double lastStepMs = 0;
    float stepDt = 0.02f; // the scene's fixed step, for turning drag into Bullet's damping
    uint64_t appliedMatrixVersion = 0;
    Vector3 goodGravity{0, -9.81f, 0};

    // Touching pairs of the last step, sorted by key; swapped with the new list each step.
    std::vector<Pair> pairs, newPairs, sortedPairs;
    std::vector<size_t> sortScratch;
    std::vector<std::pair<size_t, size_t>> newRanges; // contacts of newPairs in contactPool
    std::vector<Event> events;
    std::vector<ContactPoint> contactPool;
    std::vector<std::pair<ObjectId, uint64_t>> delivered; // trigger deliveries of this step
    std::vector<Record*> toWake;
    Collision scratch;
};

/// The layer collision matrix and the ignored collider pairs, shared by every world.
bool LayersCollide(int _a, int _b);
uint64_t LayerMatrixVersion();
bool CollidersIgnored(const Collider& _a, const Collider& _b);
bool AnyIgnoredPairs();

} // namespace physics_detail
