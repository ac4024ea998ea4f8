/*
 * Keeps a Bullet world in step with a scene's rigid bodies and colliders, and decides by itself
 * when bodies sleep, wake or ride on moving ones. Edits to components are found by comparison in
 * Sync and collected as dirty flags, which ProcessStructure turns into records holding one Bullet
 * object apiece. FixedStep runs PreStep, one Bullet step and PostStep, then gathers and delivers
 * events. Inside the Bullet step, WakeBeforeSolve runs between contact finding and solving. A
 * sleeping body is held as a massless static object, so Wake must restore its mass before forces
 * can act on it.
 */
#include "platform/physics/detail/World.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/detail/SolverRows.h"
#include "platform/physics/detail/ThinDiscContact.h"

#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

namespace physics_detail {

namespace {

/// The broadphase asks us which pairs may touch: layers, ignored pairs, static against static.
struct PairFilter final : btOverlapFilterCallback {
    // Must be set before the filter is installed, because pairs of two records are decided through
    // it.
    const World* world = nullptr;
    bool needBroadphaseCollision(btBroadphaseProxy* _p0, btBroadphaseProxy* _p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(_p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(_p1->m_clientObject);
        auto* r0 = o0 ? static_cast<Record*>(o0->getUserPointer()) : nullptr;
        auto* r1 = o1 ? static_cast<Record*>(o1->getUserPointer()) : nullptr;
        // Objects without a record fall back to Bullet's usual test, where each side's mask must
        // accept the other's group.
        if (!r0 || !r1)
            return (_p0->m_collisionFilterGroup & _p1->m_collisionFilterMask) != 0 &&
                   (_p1->m_collisionFilterGroup & _p0->m_collisionFilterMask) != 0;
        return world->PairAllowed(*r0, *r1);
    }
};

// Touching surfaces use the average of their friction and bounce, as designers expect.
bool CombineMaterials(btManifoldPoint& _cp, const btCollisionObjectWrapper* _a, int, int,
                      const btCollisionObjectWrapper* _b, int, int) {
    const btCollisionObject* a = _a->getCollisionObject();
    const btCollisionObject* b = _b->getCollisionObject();
    // Friction 0.2 against 0.6 gives 0.4 here, where Bullet's own rule would multiply them to
    // 0.12. Bullet calls this function only for contacts where an object has the custom material
    // flag, so the objects made below set it.
    _cp.m_combinedFriction = (a->getFriction() + b->getFriction()) * 0.5f;
    _cp.m_combinedRestitution = (a->getRestitution() + b->getRestitution()) * 0.5f;
    return true;
}

/// Bullet's world with a hook between finding the contacts and solving them.
class SteppingWorld final : public btDiscreteDynamicsWorld {
public:
    SteppingWorld(World& _owner, btDispatcher* _d, btBroadphaseInterface* _b, btConstraintSolver* _s,
                  btCollisionConfiguration* _c)
        : btDiscreteDynamicsWorld(_d, _b, _s, _c), owner(_owner) {}
    void calculateSimulationIslands() override {
        // Must run before the base call: a body woken here has its mass back and is then grouped
        // into an island as a moving body. Woken any later, it would be solved as a static one in
        // this step.
        owner.WakeBeforeSolve();
        btDiscreteDynamicsWorld::calculateSimulationIslands();
    }

private:
    World& owner;
};

/// Bullet skips pairs of two sleepers, and a sleeper against a wall; a sleeping rider moves, so
/// the world is asked about those pairs.
struct RiderDispatcherImpl final : btCollisionDispatcher {
    World* world = nullptr;
    explicit RiderDispatcherImpl(btCollisionConfiguration* _c) : btCollisionDispatcher(_c) {}
    // Defined further down, because it needs RiderDispatcher to be complete.
    bool needsCollision(const btCollisionObject* _a, const btCollisionObject* _b) override;
};

// One bit for a layer. The mask keeps the shift inside 32 bits, so layer 33 lands on bit 1 and
// gives group 2; the unsigned one lets layer 31 reach the top bit.
int GroupOf(int _layer) {
    return int(1u << (_layer & 31));
}

// Converts a drag that scales speed by 1 - drag * dt per step into Bullet's damping, which scales
// it by (1 - damping)^dt. Drag 2 at dt 0.02 keeps 0.96 per step; 0.96^50 is about 0.13, so the
// damping is about 0.87, and 0.13^0.02 gives 0.96 back.
float DampingFromDrag(float _drag, float _dt) {
    // Written as a negated comparison so that NaN also ends up as no damping, together with zero,
    // negative and infinite drag.
    if (!(_drag > 0) || !Math::IsFinite(_drag)) return 0;
    const float keep = 1.f - _drag * _dt;
    // From drag * dt = 1 upwards, such as drag 50 at dt 0.02, nothing of the speed is left.
    // Returning here also keeps a negative base out of the power below.
    if (keep <= 0) return 1;
    return 1.f - std::pow(keep, 1.f / _dt);
}

// Bullet multiplies changes of velocity by these factors, axis by axis: 0 locks an axis and 1
// leaves it free. Freezing position X and Z gives (0, 1, 0), a body that can only move up and
// down.
btVector3 FactorsOf(RigidbodyConstraints _c, bool _rotation) {
    using RC = RigidbodyConstraints;
    if (_rotation)
        return {HasAny(_c, RC::FreezeRotationX) ? 0.f : 1.f, HasAny(_c, RC::FreezeRotationY) ? 0.f : 1.f,
                HasAny(_c, RC::FreezeRotationZ) ? 0.f : 1.f};
    return {HasAny(_c, RC::FreezePositionX) ? 0.f : 1.f, HasAny(_c, RC::FreezePositionY) ? 0.f : 1.f,
            HasAny(_c, RC::FreezePositionZ) ? 0.f : 1.f};
}

/// The world pose of a transform, with bad values refused: false when the pose is not usable.
bool PoseOf(const Transform& _t, btTransform& _out) {
    // _out is left untouched on refusal, so the caller picks the fallback: identity, the body's
    // own pose, or skipping the object.
    const Vector3 p = _t.Position();
    Quaternion q = _t.Rotation();
    if (!Math::IsFinite(p) || !Math::IsFinite(q)) return false;
    // A quaternion this short has no usable direction and dividing by its length would blow up.
    // Longer ones are normalised, so a rotation that has drifted to length 1.02 is accepted.
    const float len = glm::length(q);
    if (len < 1e-6f) return false;
    q /= len;
    _out = btTransform(ToBt(q), ToBt(p));
    return true;
}

} // namespace

// The questions RiderDispatcherImpl asks about a pair: whether riding is switched on, whether the
// pair is a rider with its own carrier, and whether a pair that Bullet skipped must be tested
// after all.
struct RiderDispatcher {
    static bool Carrying(const World& _w) { return _w.settings.carryRiders; }
    /// A sleeping rider and its carrier move as one: nothing to test.
    static bool Carried(const btCollisionObject* _a, const btCollisionObject* _b) {
        auto* ra = static_cast<const Record*>(_a->getUserPointer());
        auto* rb = static_cast<const Record*>(_b->getUserPointer());
        // Both orders are tried, since either object of the pair may be the rider.
        return ra && rb && ((ra->riding && ra->carrier == rb) || (rb->riding && rb->carrier == ra));
    }
    static bool Needs(const World& _w, const btCollisionObject* _a, const btCollisionObject* _b) {
        auto* ra = static_cast<const Record*>(_a->getUserPointer());
        auto* rb = static_cast<const Record*>(_b->getUserPointer());
        return ra && rb && (ra->riding || rb->riding) && _w.RiderNeedsCollision(*ra, *rb);
    }
};

namespace {
// Starts from Bullet's answer and corrects it for riders. A yes is dropped for a rider and its
// carrier; a no is reconsidered only when both objects are inactive, since with an active one
// Bullet had another reason to refuse.
bool RiderDispatcherImpl::needsCollision(const btCollisionObject* _a, const btCollisionObject* _b) {
    const bool needs = btCollisionDispatcher::needsCollision(_a, _b);
    if (!RiderDispatcher::Carrying(*world)) return needs;
    if (needs) return !RiderDispatcher::Carried(_a, _b);
    return _a->isActive() || _b->isActive() ? false : RiderDispatcher::Needs(*world, _a, _b);
}
} // namespace

bool World::RiderNeedsCollision(const Record& _a, const Record& _b) const {
    // Expects at least one of the two to be riding, which Needs has checked. When both ride, the
    // first is taken as the rider.
    const Record& rider = _a.riding ? _a : _b;
    const Record& other = _a.riding ? _b : _a;
    if (other.kind == Record::Kind::Static) return true;
    // ApplyBodySettings keeps kinematic bodies active, so Bullet tests their pairs without help.
    // Triggers are not something a rider can be carried into.
    if (other.kind != Record::Kind::Body || other.isKinematic) return false;
    // Two riders of one carrier move together; a rider meets a floor sleeper it is carried into.
    return !(other.riding && other.carrier == rider.carrier) && other.sleeping;
}

// ------------------------------------------------------------------------------------------ world

World& World::Of(Scene& _scene) {
    if (World* w = Find(_scene)) return *w;
    // First use in this scene: the world is created with the physics settings in force at this
    // moment.
    return *_scene.AddSystem<World>(Physics::Settings());
}

// Gives null while the scene has no physics world. Use this where asking must not create one, and
// Of where it should.
World* World::Find(const Scene& _scene) {
    return _scene.GetSystem<World>();
}

World::World(const PhysicsSettings& _settings)
    : settings(_settings), appliedMatrixVersion(LayerMatrixVersion()) {
    btDefaultCollisionConstructionInfo construction;
    // Bullet allocates collision algorithms from a pool of equal slots, so a slot must be large
    // enough for the thin disc algorithm. The size is fixed here even if that algorithm is off,
    // because SetSettings can switch it on later.
    construction.m_customCollisionAlgorithmMaxElementSize = ThinDiscAlgorithmSize();
    configuration = std::make_unique<btDefaultCollisionConfiguration>(construction);
    auto d = std::make_unique<RiderDispatcherImpl>(configuration.get());
    d->world = this;
    dispatcher = std::move(d);
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = MakeConstraintSolver(settings);
    // Bullet's world keeps plain pointers to the four parts built above, so they must exist first
    // and outlive it. SteppingWorld only stores the reference to this object, which is still under
    // construction.
    world = std::make_unique<SteppingWorld>(*this, dispatcher.get(), broadphase.get(), solver.get(),
                                            configuration.get());
    auto f = std::make_unique<PairFilter>();
    f->world = this;
    filter = std::move(f);
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    // Sleeping bodies and static colliders keep their bounds; we update those that move.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(btVector3(0, 0, 0)); // each body carries its own gravity
    // This callback is global to the process and so shared by all worlds. CombineMaterials works
    // from its arguments alone, so it does not matter which world sets it last.
    gContactAddedCallback = &CombineMaterials;
    // Stands in as the shape of bodies that have no solid collider, because a Bullet body needs
    // some shape.
    emptyShape = std::make_unique<btEmptyShape>();
    // The member was already copied above; this call passes the values on to the solver and
    // broadphase, which exist only now.
    SetSettings(_settings);
}

// Takes the objects out of Bullet while their shapes still live, then cuts the links held by
// components, so that a component freed later finds no record or entry to remove.
World::~World() {
    for (auto& r : records) {
        RemoveFromBullet(*r);
        // Triggers also carry a rigidbody pointer, but a rigidbody's record link belongs to its
        // Body record.
        if (r->rigidbody && r->kind == Record::Kind::Body) r->rigidbody->record = nullptr;
    }
    for (auto& e : colliders)
        e.collider->entry = -1;
    records.clear();
    // Released by hand while the dispatcher, broadphase and solver it points to still exist.
    world.reset();
}

void World::SetSettings(const PhysicsSettings& _settings) {
    settings = _settings;
    btContactSolverInfo& info = world->getSolverInfo();
    // At least one pass, so that a setting of zero or below still leaves contacts solved.
    info.m_numIterations = std::max(1, settings.solverIterations);
    auto* tree = static_cast<btDbvtBroadphase*>(broadphase.get());
    // When on, Bullet searches for new pairs in one pass at collision time instead of at each
    // change of an object's bounds.
    tree->m_deferedcollide = settings.batchedBroadphase;
    // Bullet stretches bounds by the velocity times this (in seconds).
    tree->setVelocityPrediction(std::max(0.f, settings.broadphasePredictionSteps) * stepDt);
    // Interleaved contact and friction rows with two cached friction directions: a pile of coins
    // settles in fewer passes (bench/physics_pile).
    info.m_solverMode = SOLVER_USE_WARMSTARTING | SOLVER_SIMD |
                        SOLVER_INTERLEAVE_CONTACT_AND_FRICTION_CONSTRAINTS |
                        SOLVER_USE_2_FRICTION_DIRECTIONS | SOLVER_ENABLE_FRICTION_DIRECTION_CACHING;
    if (settings.thinDiscContacts && !thinDiscCreateFunc) {
        thinDiscCreateFunc = MakeThinDiscContactCreateFunc(settings);
        if (thinDiscCreateFunc) {
            // Bullet looks the algorithm up by the ordered pair of shape types, so cylinder with
            // box has to be registered both ways round. Box against box keeps Bullet's own
            // algorithm.
            dispatcher->registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE,
                                                    thinDiscCreateFunc.get());
            dispatcher->registerCollisionCreateFunc(CYLINDER_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                                    thinDiscCreateFunc.get());
            dispatcher->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE,
                                                    thinDiscCreateFunc.get());
        }
    } else if (!settings.thinDiscContacts && thinDiscCreateFunc) {
        for (auto [a, b] : {std::pair{CYLINDER_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE},
                            std::pair{CYLINDER_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE},
                            std::pair{BOX_SHAPE_PROXYTYPE, CYLINDER_SHAPE_PROXYTYPE}})
            dispatcher->registerCollisionCreateFunc(a, b,
                                                    configuration->getCollisionAlgorithmCreateFunc(a, b));
        // Existing pairs keep their algorithm until they part; good enough for a settings change.
    }
}

// Kinematic bodies count as awake, because Freeze passes them by.
int World::AwakeBodyCount() const {
    int n = 0;
    for (const Record* r : bodies)
        if (!r->sleeping) ++n;
    return n;
}

// Creates a record with its identity only; the caller fills in the owner, shape and object.
// Records are held by pointer, so a reference to one stays good while the vector grows or is
// reordered.
Record& World::NewRecord(Record::Kind _kind) {
    auto r = std::make_unique<Record>();
    r->kind = _kind;
    r->serial = serials.Allocate().index;
    // The allocator may hand out a serial past the end of the table, so the table grows to its
    // capacity before the write.
    if (bySerial.size() < serials.Capacity()) bySerial.resize(serials.Capacity(), nullptr);
    bySerial[r->serial] = r.get();
    // Remembering the position lets DestroyRecord remove a record without searching for it.
    r->index = records.size();
    records.push_back(std::move(r));
    return *records.back();
}

void World::AddToBullet(Record& _r) {
    btCollisionObject* o = _r.object.get();
    if (!o) return;
    // The mask of -1 accepts all groups; the layer rules are applied by PairFilter through
    // PairAllowed.
    const int group = GroupOf(_r.layer);
    if (btRigidBody* b = _r.Body()) {
        // A sleeper added as a static body would miss the world's list of moving bodies: it
        // joins with its mass and falls asleep again at once.
        const bool sleeping = _r.sleeping;
        if (sleeping) Wake(_r);
        world->addRigidBody(b, group, -1);
        b->forceActivationState(DISABLE_DEACTIVATION);
        // A former rider returns as a plain sleeper, because Wake has cleared its carrier.
        if (sleeping) Freeze(_r);
    } else {
        world->addCollisionObject(o, group, -1);
        // Statics and triggers start asleep, so they cost no tests among themselves; an active
        // body still meets them. PreStep later switches triggers that follow a body between active
        // and asleep.
        o->forceActivationState(ISLAND_SLEEPING);
    }
    // Bullet's automatic bounds update leaves sleeping objects out, so the bounds are computed by
    // hand here.
    world->updateSingleAabb(o);
}

void World::RemoveFromBullet(Record& _r) {
    btCollisionObject* o = _r.object.get();
    // The broadphase handle tells whether the object is in the world. This makes a second removal,
    // or one of a body whose shape was not yet built, do nothing.
    if (!o || !o->getBroadphaseHandle()) return;
    if (btRigidBody* b = _r.Body())
        world->removeRigidBody(b);
    else
        world->removeCollisionObject(o);
}

// The reference is dead when this returns. Pointers to the record held elsewhere, such as in
// collider entries, must be cleared by the caller.
void World::DestroyRecord(Record& _r) {
    // Must come before the removal, because leaving the world deletes the contacts this walks
    // through.
    if (_r.object) WakeTouching(_r.object.get());
    for (Record* b : bodies)
        if (b->carrier == &_r || b->lastCarrier == &_r) {
            Wake(*b);
            // Wake clears the carrier only of a body that is riding, so both links are cleared
            // here to leave no pointer to the dead record.
            b->carrier = b->lastCarrier = nullptr;
        }
    RemoveFromBullet(_r);
    if (_r.kind == Record::Kind::Body) {
        if (_r.rigidbody) _r.rigidbody->record = nullptr;
        bodies.erase(std::find(bodies.begin(), bodies.end(), &_r));
        --bodyCount;
    }
    // Its pairs go with it (a party that leaves the world reports no separation); then its
    // serial may name another record.
    const uint32_t serial = _r.serial;
    // A key packs two serials, one in each half. For serial 7, both 0x0000000700000003 and
    // 0x0000000300000007 are dropped.
    std::erase_if(pairs, [serial](const Pair& _p) {
        return uint32_t(_p.key >> 32) == serial || uint32_t(_p.key) == serial;
    });
    bySerial[serial] = nullptr;
    serials.Free(serials.At(serial));
    const size_t at = _r.index;
    // Swaps with the last record and pops, so removal does not depend on the number of records.
    // The moved record's index is corrected, and the order of records is not kept. If it was the
    // last one already, the swap changes nothing.
    std::swap(records[at], records.back());
    records[at]->index = at;
    records.pop_back();
}

// ------------------------------------------------------------------------------------ membership

void World::AddBody(Rigidbody& _rb) {
    CP_ASSERT(_rb.record == nullptr, "a body joins the world once");
    Record& r = NewRecord(Record::Kind::Body);
    r.rigidbody = &_rb;
    r.owner = _rb.gameObject;
    r.layer = _rb.gameObject->layer;
    // Mass and inertia here are placeholders; ApplyBodySettings below sets the real ones.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, emptyShape.get(), btVector3(0.1f, 0.1f, 0.1f));
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserPointer(&r);
    // Without this flag, adding the body to the world would replace its own gravity with the
    // world's, which is zero.
    body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    // PostStep decides about sleep from the settings, so Bullet's own thresholds are kept at zero.
    body->setSleepingThresholds(0, 0);
    r.object = std::move(body);
    _rb.record = &r;
    bodies.push_back(&r);
    ++bodyCount;
    btTransform pose;
    // With an unusable pose the body stays where Bullet created it, at the origin.
    if (PoseOf(*_rb.transform, pose)) r.Body()->setWorldTransform(pose);
    // Noting the version keeps SyncPoses from taking the starting pose for a move and waking the
    // body.
    r.syncedVersion = ChainVersion(_rb.transform);
    // Forced, because the new record's cached values do not yet describe this body.
    ApplyBodySettings(r, true);
    r.shapeDirty = true; // joins the Bullet world once its shape is built
    structureDirty = true;
    // Colliders below that sit in another record now belong to this body.
    for (Collider* c : _rb.gameObject->GetComponentsInChildren<Collider>())
        if (c->entry >= 0) MarkColliderDirty(colliders[size_t(c->entry)]);
    // What waited for the body to exist.
    btRigidBody* b = r.Body();
    if (_rb.velocitySet) b->setLinearVelocity(ToBt(_rb.pendingVelocity));
    if (_rb.angularVelocitySet) b->setAngularVelocity(ToBt(_rb.pendingAngularVelocity));
    _rb.velocitySet = _rb.angularVelocitySet = false;
    b->applyCentralForce(ToBt(_rb.pendingForce));
    b->applyTorque(ToBt(_rb.pendingTorque));
    b->applyTorqueImpulse(ToBt(_rb.pendingAngularImpulse));
    _rb.pendingForce = _rb.pendingTorque = _rb.pendingAngularImpulse = Vector3(0);
    // Comes after the velocities and forces on purpose: Freeze clears them, so a request to sleep
    // wins over a push made before the body existed.
    if (_rb.sleepRequested) {
        _rb.sleepRequested = false;
        Freeze(r);
    }
    if (_rb.sleepOnceStillRequested) {
        _rb.sleepOnceStillRequested = false;
        SleepOnceStill(r);
    }
}

// Hands the body's colliders back to be placed anew, saves its velocities and destroys its record.
// The colliders become static, or join a body further up, at the next ProcessStructure.
void World::RemoveBody(Rigidbody& _rb) {
    Record* r = _rb.record;
    if (!r) return;
    // Slots can be null where a collider was removed and the shape has not been rebuilt since.
    for (Collider* c : r->children)
        if (c && c->entry >= 0) MarkColliderDirty(colliders[size_t(c->entry)]);
    // Triggers that followed this body look for a new one.
    for (auto& e : colliders)
        if (e.record && e.record->kind == Record::Kind::Trigger && e.record->rigidbody == &_rb)
            MarkColliderDirty(e);
    // Velocities survive a switch off and on, as the body's own state.
    if (btRigidBody* b = r->Body()) {
        _rb.pendingVelocity = FromBt(b->getLinearVelocity());
        _rb.pendingAngularVelocity = FromBt(b->getAngularVelocity());
        // AddBody reads these flags and gives the velocities back when the body joins again.
        _rb.velocitySet = _rb.angularVelocitySet = true;
    }
    // Must come before DestroyRecord: ProcessStructure follows the record pointer of dirty
    // entries, which would otherwise lead to freed memory.
    for (auto& e : colliders)
        if (e.record == r) {
            e.record = nullptr;
            e.childIndex = -1;
            e.dirty = true;
        }
    DestroyRecord(*r);
    structureDirty = true;
}

// Makes just an entry. The Bullet object, or the new shape of the owning body, comes with the next
// ProcessStructure.
void World::AddCollider(Collider& _c) {
    CP_ASSERT(_c.entry < 0, "a collider joins the world once");
    _c.entry = int(colliders.size());
    ColliderEntry e;
    e.collider = &_c;
    e.parent = _c.transform->Parent();
    colliders.push_back(std::move(e));
    structureDirty = true;
}

void World::MarkColliderDirty(ColliderEntry& _e) {
    _e.dirty = true;
    structureDirty = true;
}

void World::RemoveCollider(Collider& _c) {
    if (_c.entry < 0) return;
    const size_t at = size_t(_c.entry);
    ColliderEntry& e = colliders[at];
    if (Record* r = e.record) {
        if (r->kind == Record::Kind::Body) {
            if (e.childIndex >= 0 && size_t(e.childIndex) < r->children.size())
                r->children[size_t(e.childIndex)] = nullptr;
            r->shapeDirty = true;
            structureDirty = true;
            WakeTouching(r->object.get());
        } else {
            // A static or trigger record serves this one collider, so it can go at once.
            DestroyRecord(*r);
        }
    }
    std::swap(colliders[at], colliders.back());
    // Repairs the index of the collider that took this place. If the removed collider was the last
    // entry, this writes to the removed one itself, which is why its index is set to -1 only
    // afterwards.
    colliders[at].collider->entry = int(at);
    colliders.pop_back();
    _c.entry = -1;
}

// Pending changes are applied first, so the answer fits the present hierarchy. A static collider
// gives null, and a trigger gives the body it follows.
Rigidbody* World::AttachedRigidbody(const Collider& _c) {
    if (_c.entry < 0) return nullptr;
    if (structureDirty) ProcessStructure();
    const ColliderEntry& e = colliders[size_t(_c.entry)];
    return e.record ? e.record->rigidbody : nullptr;
}

Rigidbody* World::FindOwner(const Collider& _c) const {
    // Walks from the collider's own object upwards, so the nearest body wins. A Rigidbody without
    // a record has not joined the world and is passed over.
    for (const Transform* t = _c.transform; t; t = t->Parent())
        for (size_t i = 0; i < t->gameObject->ComponentCount(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody*>(t->gameObject->ComponentAt(i)); rb && rb->record)
                return rb;
    return nullptr;
}

Collider* World::ColliderAt(const Record& _r, int _childIndex) const {
    if (_r.kind != Record::Kind::Body) return _r.collider;
    if (_r.children.empty()) return nullptr;
    // An index that names no child, such as -1 for a shape that is not a compound, gives the first
    // collider. The result may still be null when that collider was removed before a rebuild.
    const size_t i = _childIndex >= 0 && size_t(_childIndex) < _r.children.size() ? size_t(_childIndex) : 0;
    return _r.children[i];
}

// Decides whether two records may meet at all. The broadphase asks this when a pair forms, so a
// change in what it depends on needs the objects to leave and rejoin the world, as RefilterAll and
// RefreshPairs do.
bool World::PairAllowed(const Record& _a, const Record& _b) const {
    if (_a.rigidbody && _a.rigidbody == _b.rigidbody) return false; // a body and its own triggers
    const bool aTrigger = _a.kind == Record::Kind::Trigger, bTrigger = _b.kind == Record::Kind::Trigger;
    if (!_a.IsDynamic() && !_b.IsDynamic()) {
        // Without a dynamic body only a trigger on or against a (kinematic) body reports.
        if (!((aTrigger || bTrigger) && (_a.HasBody() || _b.HasBody()))) return false;
    }
    if (aTrigger && bTrigger) return false;
    if (!LayersCollide(_a.layer, _b.layer)) return false;
    // Comparing collider against collider is the costly part, so it is skipped while no pair is
    // ignored.
    if (AnyIgnoredPairs()) {
        auto each = [](const Record& r, auto&& f) {
            if (r.kind == Record::Kind::Body) {
                for (Collider* c : r.children)
                    if (c) f(*c);
            } else if (r.collider) {
                f(*r.collider);
            }
        };
        // Bullet pairs whole objects, so one ignored combination of colliders refuses the two
        // records altogether.
        bool ignored = false;
        each(_a, [&](Collider& ca) {
            each(_b, [&](Collider& cb) { ignored = ignored || CollidersIgnored(ca, cb); });
        });
        if (ignored) return false;
    }
    return true;
}

// ------------------------------------------------------------------------------------ structure

std::unique_ptr<btCollisionShape> World::MakeShape(const ColliderGeometry& _g,
                                                   const std::vector<Vector3>& _points, const Vector3& _scale,
                                                   btTransform& _offset, float& _volume) {
    // Sizes use the absolute scale, while the centre keeps its sign. Under an X scale of -2, a
    // centre of 1 goes to -2 and a width of 1 becomes 2.
    const Vector3 s = glm::abs(_scale);
    _offset = btTransform(btQuaternion::getIdentity(), ToBt(_g.center * _scale));
    // Refusals end up here: they are logged and yield a null shape, which the callers skip.
    auto bad = [&](const char* _what) {
        Log::Warning(std::string("collider refused: ") + _what);
        return std::unique_ptr<btCollisionShape>();
    };
    if (!Math::IsFinite(_g.center) || !Math::IsFinite(_g.size) || !Math::IsFinite(_scale))
        return bad("size, centre or scale not finite");
    // The least extent of a shape, so that a zero size or scale cannot give a flat one with no
    // volume.
    constexpr float tiny = 1e-4f;
    switch (_g.kind) {
    case ColliderGeometry::Kind::Box: {
        // The size is the full extent and Bullet wants half: size 2 at scale 3 gives a half extent
        // of 3, and for a cube a volume of 216.
        const Vector3 half = glm::max(glm::abs(_g.size) * s * 0.5f, Vector3(tiny));
        _volume = 8 * half.x * half.y * half.z;
        return std::make_unique<btBoxShape>(ToBt(half));
    }
    case ColliderGeometry::Kind::Sphere: {
        // Takes the largest axis scale, since the shape must stay round: radius 0.5 under scale
        // (1, 2, 1) becomes 1.
        const float r = std::max(std::abs(_g.size.x) * std::max({s.x, s.y, s.z}), tiny);
        _volume = 4.18879f * r * r * r;
        return std::make_unique<btSphereShape>(r);
    }
    case ColliderGeometry::Kind::Capsule: {
        // For a capsule, size.x is the radius, size.y the full height and size.z the number of the
        // long axis, clamped to X, Y or Z.
        const int axis = std::clamp(int(_g.size.z), 0, 2);
        const float along = s[axis];
        const float across = axis == 0   ? std::max(s.y, s.z)
                             : axis == 1 ? std::max(s.x, s.z)
                                         : std::max(s.x, s.y);
        const float r = std::max(std::abs(_g.size.x) * across, tiny);
        // Bullet wants the length between the cap centres, so two radii come off: height 2 with
        // radius 0.5 leaves 1. A capsule shorter than its caps becomes a ball.
        const float straight = std::max(std::abs(_g.size.y) * along - 2 * r, 0.f);
        // A cylinder plus the two caps, which together make a sphere of 4/3 * pi * r^3.
        _volume = Math::pi * r * r * (straight + 1.3333f * r);
        if (axis == 0) return std::make_unique<btCapsuleShapeX>(r, straight);
        if (axis == 2) return std::make_unique<btCapsuleShapeZ>(r, straight);
        return std::make_unique<btCapsuleShape>(r, straight);
    }
    case ColliderGeometry::Kind::Cylinder: {
        const float r = std::max(std::abs(_g.size.x) * std::max(s.x, s.z), tiny);
        const float h = std::max(std::abs(_g.size.y) * s.y, tiny);
        _volume = Math::pi * r * r * h;
        // The cylinder stands along Y, and Bullet takes half extents, hence half the height
        // between two radii.
        return std::make_unique<btCylinderShape>(btVector3(r, h * 0.5f, r));
    }
    case ColliderGeometry::Kind::ConvexHull: {
        // Fewer than four points cannot enclose a volume.
        if (_points.size() < 4) return bad("a convex hull needs at least four points");
        auto hull = std::make_unique<btConvexHullShape>();
        for (const Vector3& p : _points) {
            if (!Math::IsFinite(p)) return bad("a convex hull point is not finite");
            // The false puts off recomputing the bounds for each point; they are computed once
            // after the loop. The signed scale mirrors the points correctly.
            hull->addPoint(ToBt(p * _scale), false);
        }
        hull->recalcLocalAabb();
        hull->optimizeConvexHull();
        hull->setMargin(0.005f); // the margin grows a hull outwards: keep it thin
        btVector3 lo, hi;
        hull->getAabb(btTransform::getIdentity(), lo, hi);
        const btVector3 d = hi - lo;
        // A rough estimate, half of the bounding box: bounds of 2 by 2 by 2 count as 4. The volume
        // only sets this shape's share of the mass in a compound body.
        _volume = std::max(float(d.x() * d.y() * d.z()) * 0.5f, tiny);
        return hull;
    }
    }
    return nullptr;
}

// Gives a trigger or a collider without a body its own Bullet object. Solid colliders of a body go
// through RebuildBodyShape instead.
void World::BuildColliderRecord(ColliderEntry& _e, Rigidbody* _owner) {
    Collider& c = *_e.collider;
    btTransform offset;
    float volume = 0;
    auto shape = MakeShape(_e.geometry, _e.points, c.transform->LossyScale(), offset, volume);
    // The entry keeps no record, so later runs of ProcessStructure try it again.
    if (!shape) return; // refused (logged): the collider stays out of the world
    Record& r = NewRecord(_e.isTrigger ? Record::Kind::Trigger : Record::Kind::Static);
    r.collider = &c;
    r.rigidbody = _e.isTrigger ? _owner : nullptr;
    r.owner = c.gameObject;
    r.layer = c.gameObject->layer;
    // Here this is the offset of the collider's centre. All kinds of record share the rule that
    // the object pose is the transform pose times principal, which lets PlaceAtTransform treat
    // them alike.
    r.principal = offset;
    r.builtScale = c.transform->LossyScale();
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape.get());
    o->setUserPointer(&r);
    int flags = btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (_e.isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    // A trigger that follows a body is moved in each PreStep, so it is marked kinematic; the rest
    // stay static.
    flags |=
        _owner && _e.isTrigger ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    btTransform pose;
    if (!PoseOf(*c.transform, pose)) {
        Log::Warning("collider '" + c.Name() + "' has a pose that is not finite; placed at the origin");
        pose.setIdentity();
    }
    o->setWorldTransform(pose * offset);
    r.syncedVersion = ChainVersion(c.transform);
    r.shape = std::move(shape);
    r.object = std::move(o);
    ApplyMaterial(r);
    _e.record = &r;
    _e.childIndex = -1;
    AddToBullet(r);
    WakeTouching(r.object.get());
}

// Gathers the body's solid colliders, builds a single shape or a compound around the centre of
// mass, and puts the body back into the world with matching mass and pose.
void World::RebuildBodyShape(Record& _r) {
    _r.shapeDirty = false;
    Rigidbody& rb = *_r.rigidbody;
    // The solid colliders of this body: on its object and below, down to objects with a body of their own.
    std::vector<ColliderEntry*> list;
    auto visit = [&](auto& self, GameObject& go, bool top) -> void {
        // The body's own object is exempt from this test; a child with a joined body of its own
        // ends the walk down that branch.
        if (!top)
            for (size_t i = 0; i < go.ComponentCount(); ++i)
                if (auto* other = dynamic_cast<Rigidbody*>(go.ComponentAt(i)); other && other->record) return;
        for (size_t i = 0; i < go.ComponentCount(); ++i)
            if (auto* c = dynamic_cast<Collider*>(go.ComponentAt(i)); c && c->entry >= 0) {
                ColliderEntry& e = colliders[size_t(c->entry)];
                if (!e.isTrigger && !e.dirty) list.push_back(&e);
            }
        for (int i = 0; i < go.transform->ChildCount(); ++i)
            self(self, *go.transform->GetChild(i)->gameObject, false);
    };
    visit(visit, *rb.gameObject, true);

    btTransform bodyPose;
    if (!PoseOf(*rb.transform, bodyPose)) bodyPose.setIdentity();
    const btTransform toBody = bodyPose.inverse();
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<btTransform> locals;
    std::vector<btScalar> volumes;
    std::vector<ColliderEntry*> used;
    for (ColliderEntry* e : list) {
        btTransform offset;
        float volume = 0;
        auto shape = MakeShape(e->geometry, e->points, e->collider->transform->LossyScale(), offset, volume);
        if (!shape) continue;
        btTransform colliderPose;
        if (!PoseOf(*e->collider->transform, colliderPose)) colliderPose = bodyPose;
        // From world to body space, through the collider's pose to its centre. With a body at (10,
        // 0, 0), a collider at (12, 0, 0) and a centre of (0, 1, 0), all unrotated, the shape sits
        // at (2, 1, 0).
        locals.push_back(toBody * colliderPose * offset);
        shapes.push_back(std::move(shape));
        volumes.push_back(volume);
        used.push_back(e);
    }

    // The body leaves the world before its shape changes, so contacts found for the old shape are
    // dropped with it.
    RemoveFromBullet(_r);
    btRigidBody* b = _r.Body();
    // The old shapes are held until the end of the function, because the body points to them until
    // a new shape is set.
    std::unique_ptr<btCollisionShape> oldShape = std::move(_r.shape);
    std::vector<std::unique_ptr<btCollisionShape>> oldChildren = std::move(_r.childShapes);
    _r.children.clear();
    if (shapes.empty()) {
        b->setCollisionShape(emptyShape.get());
        _r.principal.setIdentity();
        _r.unitInertia = btVector3(0.1f, 0.1f, 0.1f);
    } else if (shapes.size() == 1) {
        // With a single shape the Bullet body sits at the shape's own centre, which so becomes the
        // centre of mass.
        _r.principal = locals[0];
        // Worked out for mass 1; ApplyBodySettings multiplies it by the mass, so a change of mass
        // needs no new shape.
        shapes[0]->calculateLocalInertia(1, _r.unitInertia);
        _r.shape = std::move(shapes[0]);
        b->setCollisionShape(_r.shape.get());
    } else {
        auto compound = std::make_unique<btCompoundShape>(true, int(shapes.size()));
        btScalar total = 0;
        for (btScalar v : volumes)
            total += v;
        for (size_t i = 0; i < shapes.size(); ++i) {
            compound->addChildShape(locals[i], shapes[i].get());
            // Volumes become fractions of the whole, so that the inertia is again for mass 1.
            // Volumes 3 and 1 give shares of 0.75 and 0.25.
            volumes[i] /= total;
        }
        btTransform principal;
        btVector3 inertia;
        compound->calculatePrincipalAxisTransform(volumes.data(), principal, inertia);
        // Bullet takes a body's origin as its centre of mass, so the children are moved into the
        // principal frame. The bounds are recomputed once after the loop.
        for (int i = 0; i < compound->getNumChildShapes(); ++i)
            compound->updateChildTransform(i, principal.inverse() * compound->getChildTransform(i), false);
        compound->recalculateLocalAabb();
        _r.principal = principal;
        _r.unitInertia = inertia;
        _r.childShapes = std::move(shapes);
        _r.shape = std::move(compound);
        b->setCollisionShape(_r.shape.get());
    }
    // The lists were filled together, so this index is also the child index Bullet reports for
    // contacts, which ColliderAt relies on.
    for (size_t i = 0; i < used.size(); ++i) {
        used[i]->record = &_r;
        used[i]->childIndex = int(i);
        _r.children.push_back(used[i]->collider);
    }
    _r.builtScale = rb.transform->LossyScale();
    b->setWorldTransform(bodyPose * _r.principal);
    // The earlier pose is set alike, so that the change of origin does not look like motion.
    b->setInterpolationWorldTransform(b->getWorldTransform());
    _r.syncedVersion = ChainVersion(rb.transform);
    ApplyBodySettings(_r, true);
    ApplyMaterial(_r);
    AddToBullet(_r);
    // A first build does not wake, so a body that was asked to sleep in AddBody stays asleep.
    if (_r.built) Wake(_r); // a new shape may not rest where the old one did
    _r.built = true;
}

// Works in passes: refresh the dirty entries, give colliders without a record a place, rebuild the
// affected bodies, then refilter. A body is rebuilt after its colliders were looked at, so several
// changes cost it one rebuild.
void World::ProcessStructure() {
    // Cleared first, so a change flagged during the run is kept for the next one.
    structureDirty = false;
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderEntry& e = colliders[i];
        if (!e.dirty) continue;
        if (Record* r = e.record) {
            if (r->kind == Record::Kind::Body) {
                if (e.childIndex >= 0 && size_t(e.childIndex) < r->children.size())
                    r->children[size_t(e.childIndex)] = nullptr;
                r->shapeDirty = true;
            } else {
                DestroyRecord(*r);
            }
            e.record = nullptr;
            e.childIndex = -1;
        }
        Collider& c = *e.collider;
        // The entry keeps its own copy of the collider's state, hull points included, which Sync
        // compares with the live component.
        e.geometry = c.Geometry();
        e.points = e.geometry.points ? *e.geometry.points : std::vector<Vector3>{};
        e.isTrigger = c.isTrigger;
        e.material = c.material;
        e.parent = c.transform->Parent();
        e.version = c.transform->Version();
        e.dirty = false;
    }
    for (size_t i = 0; i < colliders.size(); ++i) {
        ColliderEntry& e = colliders[i];
        if (e.record) continue;
        Rigidbody* owner = FindOwner(*e.collider);
        // A trigger gets its own object even on a body, so it stays out of the body's solid shape
        // and mass.
        if (e.isTrigger || !owner)
            BuildColliderRecord(e, owner);
        else
            owner->record->shapeDirty = true;
    }
    for (size_t i = 0; i < bodies.size(); ++i)
        if (bodies[i]->shapeDirty) RebuildBodyShape(*bodies[i]);
    for (size_t i = 0; i < records.size(); ++i)
        if (records[i]->filterDirty) {
            records[i]->filterDirty = false;
            // Leaving and rejoining makes Bullet form the pairs again, and with them ask
            // PairAllowed again.
            RemoveFromBullet(*records[i]);
            AddToBullet(*records[i]);
        }
}

// ------------------------------------------------------------------------------------ settings

void World::ApplyMaterial(Record& _r) {
    // A body has one material in Bullet, taken from its first collider; without colliders the
    // default one is used.
    const Collider* c =
        _r.kind == Record::Kind::Body ? (_r.children.empty() ? nullptr : _r.children[0]) : _r.collider;
    PhysicMaterial m = c ? c->material : PhysicMaterial{};
    if (!(m.friction >= 0) || !Math::IsFinite(m.friction)) m.friction = 0;
    if (!Math::IsFinite(m.bounciness)) m.bounciness = 0;
    m.bounciness = std::clamp(m.bounciness, 0.f, 1.f);
    _r.object->setFriction(m.friction);
    _r.object->setRestitution(m.bounciness);
}

// Copies the component's settings to Bullet, comparing them with the values cached in the record
// so that an unchanged body costs little. _force applies the lot, for a new body or a new shape.
void World::ApplyBodySettings(Record& _r, bool _force) {
    Rigidbody& rb = *_r.rigidbody;
    btRigidBody* b = _r.Body();
    float mass = rb.mass;
    if (!(mass > 0) || !Math::IsFinite(mass)) {
        if (_force || mass != _r.mass) Log::Warning("body mass refused: must be finite and above zero");
        // Bullet treats zero mass as immovable, so a refused mass becomes a tiny one and the body
        // stays dynamic.
        mass = 1e-7f;
    }
    const bool kinematicChanged = rb.isKinematic != _r.isKinematic;
    const bool massChanged =
        _force || kinematicChanged || mass != _r.mass || rb.constraints != _r.constraints;
    if (kinematicChanged && !_force) {
        if (_r.sleeping) Wake(_r);
        // What may touch a body depends on whether it is dynamic, so its pairs must be judged
        // again.
        _r.filterDirty = true;
        structureDirty = true;
    }
    _r.isKinematic = rb.isKinematic;
    if (rb.constraints != _r.constraints || _force) {
        _r.constraints = rb.constraints;
        b->setLinearFactor(FactorsOf(rb.constraints, false));
        b->setAngularFactor(FactorsOf(rb.constraints, true));
        // An axis that was just freed may let a resting body fall.
        if (!_force) Wake(_r);
    }
    if (massChanged) {
        _r.mass = mass;
        int flags = b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        if (_r.isKinematic) {
            b->setMassProps(0, btVector3(0, 0, 0));
            flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
            // The flags were read before setMassProps marked the body static, so that mark is
            // added again here.
            b->setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
            b->forceActivationState(DISABLE_DEACTIVATION);
        } else if (!_r.sleeping) {
            b->setCollisionFlags(flags);
            b->setMassProps(mass, _r.unitInertia * mass);
        }
        b->updateInertiaTensor();
    }
    if (_force || rb.drag != _r.drag || rb.angularDrag != _r.angularDrag) {
        _r.drag = rb.drag;
        _r.angularDrag = rb.angularDrag;
        b->setDamping(DampingFromDrag(rb.drag, stepDt), DampingFromDrag(rb.angularDrag, stepDt));
    }
    const Vector3 g = rb.useGravity ? Physics::gravity : Vector3(0);
    if (_force || massChanged || g != _r.gravity) {
        _r.gravity = g;
        _r.useGravity = rb.useGravity;
        b->setGravity(Math::IsFinite(g) ? ToBt(g) : btVector3(0, 0, 0));
        // Bullet stores gravity as a force, which setMassProps recomputes from the mass and the
        // acceleration set just above.
        if (!_r.sleeping && !_r.isKinematic) b->setMassProps(mass, _r.unitInertia * mass);
    }
    const bool continuous = rb.collisionDetectionMode == CollisionDetectionMode::Continuous ||
                            (settings.continuousWhenFast && !_r.isKinematic);
    if (_force || rb.collisionDetectionMode != _r.detection || continuous != _r.continuous) {
        _r.detection = rb.collisionDetectionMode;
        _r.continuous = continuous;
        if (continuous && b->getCollisionShape()) {
            btVector3 lo, hi;
            b->getCollisionShape()->getAabb(btTransform::getIdentity(), lo, hi);
            const btVector3 d = hi - lo;
            const float thinnest = float(std::min({d.x(), d.y(), d.z()}));
            // Bullet sweeps the body once it moves farther than this in a step. A shape 0.1 thick
            // is swept from 0.05 on, with a ball of radius 0.04 that fits inside it.
            b->setCcdMotionThreshold(thinnest * 0.5f);
            b->setCcdSweptSphereRadius(thinnest * 0.4f);
        } else {
            // A threshold of zero turns the sweep off.
            b->setCcdMotionThreshold(0);
        }
    }
}

// ------------------------------------------------------------------------------------ sleeping

void World::Freeze(Record& _r) {
    // Only an awake dynamic body can fall asleep; the call does nothing for others.
    if (_r.kind != Record::Kind::Body || _r.sleeping || _r.isKinematic) return;
    btRigidBody* b = _r.Body();
    _r.sleeping = true;
    b->setLinearVelocity(btVector3(0, 0, 0));
    b->setAngularVelocity(btVector3(0, 0, 0));
    b->clearForces();
    // Held still as a static body: the solver treats it as immovable, pairs of sleepers cost nothing.
    b->setMassProps(0, btVector3(0, 0, 0));
    b->updateInertiaTensor();
    b->forceActivationState(ISLAND_SLEEPING);
    if (settings.carryRiders && _r.carrier) {
        // Rides on its carrier: moved with it, and met by the solver as a body moving at its speed.
        _r.riding = true;
        // The kinematic flag lets the rider have a velocity although it has no mass. PostStep and
        // CarryRiders set that velocity from the carrier.
        b->setCollisionFlags(b->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    } else {
        _r.carrier = nullptr;
    }
}

void World::SleepOnceStill(Record& _r) {
    if (_r.kind != Record::Kind::Body || _r.sleeping || _r.isKinematic) return;
    // Fills up the clock instead of freezing at once, so PostStep puts the body to sleep at its
    // first still step. A step with motion sets the clock back to zero.
    if (settings.restedBodiesSleepAtOnce) _r.stillTime = std::max(_r.stillTime, settings.sleepTime);
}

// Undoes Freeze, and restarts the still clock even for an awake body. The velocity is left alone,
// so a woken rider goes on at the speed it rode with.
void World::Wake(Record& _r) {
    _r.stillTime = 0;
    if (_r.kind != Record::Kind::Body || !_r.sleeping) return;
    btRigidBody* b = _r.Body();
    _r.sleeping = false;
    if (_r.riding) {
        _r.riding = false;
        // Tells WakeBeforeSolve that this body's contacts with its carrier are out of date.
        _r.leftRide = true;
        _r.carrier = nullptr;
        b->setCollisionFlags(b->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    }
    b->setMassProps(_r.mass, _r.unitInertia * _r.mass);
    // setGravity needs the mass set above to turn the acceleration into a force; the second
    // setMassProps then settles that force and the inertia.
    b->setGravity(ToBt(_r.gravity));
    b->setMassProps(_r.mass, _r.unitInertia * _r.mass);
    b->updateInertiaTensor();
    b->forceActivationState(DISABLE_DEACTIVATION);
}

// Brings the settings up to date as well, so a force meets the mass the component has now and not
// the one of the last Sync.
void World::WakeForForce(Record& _r) {
    Wake(_r);
    ApplyBodySettings(_r, false);
}

// Works from the contacts of the last collision pass, so it must be called before the object is
// removed. It wakes direct neighbours only, not what rests on them.
void World::WakeTouching(const btCollisionObject* _obj) {
    if (!_obj || !_obj->getBroadphaseHandle()) return;
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* other = m->getBody0() == _obj   ? m->getBody1()
                                         : m->getBody1() == _obj ? m->getBody0()
                                                                 : nullptr;
        if (!other || m->getNumContacts() == 0) continue;
        if (auto* r = static_cast<Record*>(other->getUserPointer()); r && r->sleeping) Wake(*r);
    }
}

// ------------------------------------------------------------------------------------ poses

Vector3 World::ObjectPosition(const Record& _r) const {
    // Undoes pose * principal. For a collider centred 1 above a transform at y = 5, unrotated, the
    // object sits at y = 6 and this returns 5.
    const btTransform t = _r.object->getWorldTransform() * _r.principal.inverse();
    return FromBt(t.getOrigin());
}

Quaternion World::ObjectRotation(const Record& _r) const {
    const btTransform t = _r.object->getWorldTransform() * _r.principal.inverse();
    return FromBt(t.getRotation());
}

void World::PlaceAtTransform(Record& _r) {
    Transform* t = _r.kind == Record::Kind::Body ? _r.rigidbody->transform : _r.collider->transform;
    btTransform pose;
    if (!PoseOf(*t, pose)) {
        // Refused: the object goes back to where the world has it.
        Log::Warning("pose of '" + t->gameObject->name + "' refused: not finite or a zero rotation");
        if (_r.kind == Record::Kind::Body) t->SetPositionAndRotation(ObjectPosition(_r), ObjectRotation(_r));
        // Noting the version here keeps the same bad pose from being refused and logged again at
        // the next Sync.
        _r.syncedVersion = ChainVersion(t);
        return;
    }
    const btTransform placed = pose * _r.principal;
    _r.object->setWorldTransform(placed);
    if (btRigidBody* b = _r.Body()) {
        // Old and new pose are set alike, so a placement is a jump and not a fast motion.
        b->setInterpolationWorldTransform(placed);
        b->setCenterOfMassTransform(placed);
    }
    // A body whose shape is not built yet has no bounds in the world to update.
    if (_r.object->getBroadphaseHandle()) world->updateSingleAabb(_r.object.get());
    _r.syncedVersion = ChainVersion(t);
}

void World::SyncPoses() {
    for (size_t i = 0; i < records.size(); ++i) {
        Record& r = *records[i];
        if (r.kind == Record::Kind::Body) {
            Transform* t = r.rigidbody->transform;
            // PostStep notes the version after its own writes, so a difference here means that
            // something else moved the object.
            if (ChainVersion(t) == r.syncedVersion) continue;
            const Vector3 scale = t->LossyScale();
            if (!Math::VectorsEqual(scale, r.builtScale)) {
                // The scale is built into the shapes, so it cannot be followed by placing the
                // object alone.
                r.shapeDirty = true;
                structureDirty = true;
            }
            PlaceAtTransform(r);
            if (!r.isKinematic) Wake(r);
            // The contacts are still those from before the move, so this wakes what the body was
            // supporting.
            WakeTouching(r.object.get());
        } else if (r.kind == Record::Kind::Static || !r.rigidbody) {
            // Statics and triggers without a body. Triggers that follow one are moved in PreStep.
            Transform* t = r.collider->transform;
            if (ChainVersion(t) == r.syncedVersion) continue;
            if (!Math::VectorsEqual(t->LossyScale(), r.builtScale)) {
                MarkColliderDirty(colliders[size_t(r.collider->entry)]);
                continue;
            }
            PlaceAtTransform(r);
            WakeTouching(r.object.get());
        }
    }
}

// Finds edits by comparison and applies them in an order that matters: structure first, so that
// layers and settings meet current records, then poses. The later calls of ProcessStructure pick
// up what the steps between them flagged, such as a switch to kinematic or a new scale.
void World::Sync() {
    if (!Math::IsFinite(Physics::gravity)) {
        Log::Warning("gravity refused: not finite; the last one stays");
        Physics::gravity = goodGravity;
    }
    goodGravity = Physics::gravity;
    if (LayerMatrixVersion() != appliedMatrixVersion) RefilterAll();
    for (ColliderEntry& e : colliders) {
        if (e.dirty) continue;
        const Collider& c = *e.collider;
        const ColliderGeometry g = c.Geometry();
        // These changes need a new shape or a new owner. A change of friction or bounce alone is
        // applied in place.
        const bool reshaped =
            c.isTrigger != e.isTrigger || c.transform->Parent() != e.parent || g.kind != e.geometry.kind ||
            g.center != e.geometry.center || g.size != e.geometry.size ||
            (g.points && *g.points != e.points) ||
            // A compound's child that moved on its body changes the body's shape.
            (e.record && e.record->kind == Record::Kind::Body &&
             c.transform != e.record->rigidbody->transform && c.transform->Version() != e.version);
        if (reshaped) {
            MarkColliderDirty(e);
        } else if (c.material.friction != e.material.friction ||
                   c.material.bounciness != e.material.bounciness) {
            e.material = c.material;
            if (e.record) ApplyMaterial(*e.record);
        }
    }
    if (structureDirty) ProcessStructure();
    for (size_t i = 0; i < records.size(); ++i) {
        Record& r = *records[i];
        if (r.owner->layer != r.layer) {
            r.layer = r.owner->layer;
            // Rejoining puts the object in its new group and has its pairs judged by the new
            // layer.
            RemoveFromBullet(r);
            AddToBullet(r);
        }
    }
    for (Record* r : bodies)
        ApplyBodySettings(*r, false); // also follows Physics::gravity
    if (structureDirty) ProcessStructure();
    SyncPoses();
    if (structureDirty) ProcessStructure();
}

void World::RefilterAll() {
    appliedMatrixVersion = LayerMatrixVersion();
    for (size_t i = 0; i < records.size(); ++i) {
        RemoveFromBullet(*records[i]);
        AddToBullet(*records[i]);
    }
}

// For when the rule between two colliders changes: both objects rejoin, so the filter is asked
// about them again. Colliders outside the world are skipped.
void World::RefreshPairs(Collider& _a, Collider& _b) {
    if (structureDirty) ProcessStructure();
    for (Collider* c : {&_a, &_b}) {
        if (c->entry < 0) continue;
        if (Record* r = colliders[size_t(c->entry)].record) {
            RemoveFromBullet(*r);
            AddToBullet(*r);
        }
    }
}

// ------------------------------------------------------------------------------------ the step

void World::PreStep(float _dt) {
    // Must come first, since the loops below rely on current records, shapes and poses.
    Sync();
    for (Record* r : bodies) {
        Rigidbody& rb = *r->rigidbody;
        btRigidBody* b = r->Body();
        if (r->isKinematic) {
            r->moved = false;
            const btTransform current = b->getWorldTransform();
            // Pose and speed from before this step's move. CarryRiders compares them with the new
            // ones, so they are taken before the target is applied.
            r->stepFrom = current;
            r->velocityBefore = b->getLinearVelocity();
            if (rb.movePositionPending || rb.moveRotationPending) {
                // The target is given for the transform, while Bullet holds the centre of mass, so
                // it goes through principal and back. A part that was not requested keeps its
                // present value.
                btTransform object = current * r->principal.inverse();
                if (rb.movePositionPending) object.setOrigin(ToBt(rb.movePosition));
                if (rb.moveRotationPending) object.setRotation(ToBt(rb.moveRotation));
                const btTransform target = object * r->principal;
                b->setInterpolationWorldTransform(current);
                b->setWorldTransform(target);
                btVector3 v, w;
                // Contacts need the speed that leads to the target within this step: 0.1 units in
                // 0.02 seconds is 5 units per second.
                btTransformUtil::calculateVelocity(current, target, _dt, v, w);
                b->setLinearVelocity(v);
                b->setAngularVelocity(w);
                // A target equal to the present pose does not count as a move.
                r->moved = v.length2() > 0 || w.length2() > 0;
            } else {
                b->setInterpolationWorldTransform(current);
                // Without a new target the body stands still, so the speed of the last move must
                // not go on pushing things.
                b->setLinearVelocity(btVector3(0, 0, 0));
                b->setAngularVelocity(btVector3(0, 0, 0));
            }
        } else if (rb.movePositionPending || rb.moveRotationPending) {
            // A dynamic body is placed; it keeps its velocity.
            Transform* t = rb.transform;
            if (rb.movePositionPending) t->SetPosition(rb.movePosition);
            if (rb.moveRotationPending) t->SetRotation(rb.moveRotation);
            PlaceAtTransform(*r);
            Wake(*r);
        }
        rb.movePositionPending = rb.moveRotationPending = false;
        r->previousVelocity = FromBt(b->getLinearVelocity());
        r->touchesMover = false;
        // The carrier is found anew from contacts in each step. The last answer is kept, since
        // WakeBeforeSolve uses it to pass a carrier up a stack. Riders keep theirs while they
        // sleep.
        r->lastCarrier = r->carrier;
        if (!r->riding) r->carrier = nullptr;
    }
    if (settings.carryRiders) CarryRiders(_dt);
    // Triggers that ride on bodies follow them.
    for (size_t i = 0; i < records.size(); ++i) {
        Record& r = *records[i];
        if (r.kind != Record::Kind::Trigger || !r.rigidbody) continue;
        btTransform pose;
        if (!PoseOf(*r.collider->transform, pose)) continue;
        // The transform still holds the pose last written back or set, as this runs before the
        // Bullet step.
        r.object->setWorldTransform(pose * r.principal);
        const Record* body = r.rigidbody->record;
        const bool awake = body && (!body->sleeping || body->isKinematic);
        // A trigger sleeps with its body, so that resting bodies cost no trigger tests.
        r.object->forceActivationState(awake ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
        world->updateSingleAabb(r.object.get());
    }
}

namespace {
// A change of the carrier's speed in one step beyond this (units per second) wakes its riders.
constexpr btScalar riderJolt = 0.1f;
} // namespace

// Runs after all kinematic bodies have their new pose and speed, and moves the sleeping riders
// along without the solver.
void World::CarryRiders(float _dt) {
    for (Record* r : bodies) {
        if (!r->riding) continue;
        btRigidBody* b = r->Body();
        // A riding body has a carrier: Freeze sets the flag only with one, and DestroyRecord wakes
        // the riders of a record that goes.
        const Record& c = *r->carrier;
        btRigidBody* cb = c.Body();
        // A carrier that starts, stops or turns throws its riders: they wake and slide as bodies.
        if ((cb->getLinearVelocity() - c.velocityBefore).length() > riderJolt) {
            // It keeps the speed it rode with: on a carrier that goes from 2 to 0, the rider
            // slides on at 2. A change from 0.5 to 0.55 stays below the limit and does not wake
            // it.
            Wake(*r);
            continue;
        }
        const btTransform current = b->getWorldTransform();
        b->setInterpolationWorldTransform(current);
        if (!c.isKinematic || !c.moved) {
            b->setLinearVelocity(btVector3(0, 0, 0));
            b->setAngularVelocity(btVector3(0, 0, 0));
            continue;
        }
        // The carrier's motion in this step, from its old pose to its new one, applied to the
        // rider. A shift of 0.1 moves the rider by 0.1, and a turn swings it around the carrier.
        const btTransform target = cb->getWorldTransform() * c.stepFrom.inverse() * current;
        b->setWorldTransform(target);
        btVector3 v, w;
        btTransformUtil::calculateVelocity(current, target, _dt, v, w);
        b->setLinearVelocity(v);
        b->setAngularVelocity(w);
        b->forceActivationState(ISLAND_SLEEPING);
        // Needed by hand, as the rider is asleep and Bullet would leave its bounds behind.
        world->updateSingleAabb(b);
    }
}

// Relies on the speeds set by CarryRiders and on the extra pairs that RiderDispatcherImpl let
// through.
void World::WakeScrapedRiders() {
    // A sleeping rider carried into a wall, or into a sleeper off its carrier, wakes: the
    // wall scrapes it off as a body.
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        auto* r0 = static_cast<Record*>(m->getBody0()->getUserPointer());
        auto* r1 = static_cast<Record*>(m->getBody1()->getUserPointer());
        if (!r0 || !r1 || (!r0->riding && !r1->riding)) continue;
        for (int side = 0; side < 2; ++side) {
            Record* self = side == 0 ? r0 : r1;
            Record* other = side == 0 ? r1 : r0;
            if (!self->riding) continue;
            const bool wall = other->kind == Record::Kind::Static;
            // Riders of the same carrier keep their distance, so a contact between them says
            // nothing about a collision.
            const bool sleeper = other->kind == Record::Kind::Body && other->sleeping &&
                                 !(other->riding && other->carrier == self->carrier);
            if (!wall && !sleeper) continue;
            const btVector3 v = self->Body()->getLinearVelocity();
            for (int k = 0; k < count; ++k) {
                const btManifoldPoint& p = m->getContactPoint(k);
                if (p.getDistance() >= touchDistance) continue;
                // Bullet's normal points from body1 towards body0; into the other is against it.
                const btVector3 into = side == 0 ? -p.m_normalWorldOnB : p.m_normalWorldOnB;
                // Pressing into the other at more than 0.05 units per second, or overlapping by
                // more than 0.02, wakes the rider. Moving along a wall does neither. A rider at
                // (1, 0, 0) against a wall facing it gives a product of 1 and wakes.
                if (float(v.dot(into)) > 0.05f || p.getDistance() < -0.02f) {
                    Wake(*self);
                    self->Body()->applyGravity();
                    break;
                }
            }
        }
    }
}

// Runs inside the Bullet step, after contacts are found. It wakes scraped riders, notes who
// carries whom, wakes struck sleepers and what rests on them, and last refreshes the contacts of
// bodies that stopped riding.
void World::WakeBeforeSolve() {
    if (settings.carryRiders) WakeScrapedRiders();
    // Sleepers touched by something moving wake before the solver runs, so that they take the
    // blow as bodies (not as walls); bodies pushed by a moving kinematic body stay awake.
    toWake.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        if (count == 0) continue;
        auto* r0 = static_cast<Record*>(m->getBody0()->getUserPointer());
        auto* r1 = static_cast<Record*>(m->getBody1()->getUserPointer());
        if (!r0 || !r1 || r0->kind != Record::Kind::Body || r1->kind != Record::Kind::Body) continue;
        // Two awake bodies matter here only when one had a carrier in the last step, because it
        // may pass that carrier on to the other.
        const bool passesCarrier =
            settings.carryRiders && !r0->sleeping && !r1->sleeping && (r0->lastCarrier || r1->lastCarrier);
        // Skips pairs with nothing to decide: two awake bodies without a carrier, or two sleepers
        // with the same carrier or none.
        if (r0->sleeping == r1->sleeping && !r0->isKinematic && !r1->isKinematic && !passesCarrier &&
            (!r0->sleeping || r0->carrier == r1->carrier))
            continue;
        const btManifoldPoint* touching = nullptr;
        for (int k = 0; k < count; ++k)
            if (m->getContactPoint(k).getDistance() < touchDistance) {
                touching = &m->getContactPoint(k);
                break;
            }
        if (!touching) continue;
        // Both bodies take a turn as self, the one that may be carried or woken, with the other as
        // the mover.
        for (int side = 0; side < 2; ++side) {
            Record* self = side == 0 ? r0 : r1;
            Record* other = side == 0 ? r1 : r0;
            const bool otherMoving = other->isKinematic
                                         ? other->moved
                                         : !other->sleeping || (other->riding && other->carrier->moved);
            if (!otherMoving || self->isKinematic) continue;
            const btVector3 at =
                side == 0 ? touching->getPositionWorldOnA() : touching->getPositionWorldOnB();
            btRigidBody* ob = other->Body();
            btRigidBody* sb = self->Body();
            // The speed of the mover at the contact point, spin included. A rider's own speed is
            // taken off, while a plain sleeper has none.
            btVector3 relative = ob->getVelocityInLocalPoint(at - ob->getCenterOfMassPosition());
            if (self->riding) relative -= sb->getVelocityInLocalPoint(at - sb->getCenterOfMassPosition());
            const float speed = float(relative.length());
            if (settings.carryRiders && !self->sleeping) {
                // Resting on the mover, on one of its riders, or on a coin it carries (as of the
                // last step): carried, not shoved.
                Record* carrier = other->isKinematic ? other
                                  : other->riding    ? other->carrier
                                                     : other->lastCarrier;
                // The vertical part of the normal, turned to point towards self. Above 0.7, a
                // slope of up to about 45 degrees, self rests on the mover.
                const btScalar up =
                    side == 0 ? touching->m_normalWorldOnB.y() : -touching->m_normalWorldOnB.y();
                if (carrier && up > btScalar(0.7)) {
                    self->carrier = carrier;
                    continue;
                }
            }
            // Keeps the body from falling asleep in PostStep while something moving pushes it.
            if (other->isKinematic && speed > 0) self->touchesMover = true;
            // The same body may be listed more than once, so the loops below check that it still
            // sleeps.
            if (self->sleeping && speed > settings.wakeSpeed) toWake.push_back(self);
        }
    }
    // What rests on a body that wakes wakes with it (up to a few layers), so that a sleeper on
    // top cannot pin the body under it as if it were a wall.
    for (int layer = 0; layer < 3 && !toWake.empty(); ++layer) {
        for (Record* r : toWake) {
            if (!r->sleeping) continue;
            Wake(*r);
            r->Body()->applyGravity(); // the step's gravity was handed out while it slept
            // Marks the round in which the body woke, so the search below looks only at what rests
            // on this round's bodies.
            r->wokeNow = layer + 1;
        }
        toWake.clear();
        for (int i = 0; i < n; ++i) {
            btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
            if (m->getNumContacts() == 0) continue;
            auto* r0 = static_cast<Record*>(m->getBody0()->getUserPointer());
            auto* r1 = static_cast<Record*>(m->getBody1()->getUserPointer());
            if (!r0 || !r1 || r0->kind != Record::Kind::Body || r1->kind != Record::Kind::Body) continue;
            // Bullet's normal points from body1 towards body0.
            const btScalar up = m->getContactPoint(0).m_normalWorldOnB.y();
            // The normal points up towards r0, so r0 lies on r1; in the next line it is the other
            // way round.
            if (r1->wokeNow == layer + 1 && r0->sleeping && up > 0.5f) toWake.push_back(r0);
            if (r0->wokeNow == layer + 1 && r1->sleeping && up < -0.5f) toWake.push_back(r1);
        }
    }
    for (Record* r : bodies)
        r->wokeNow = 0;
    // Wakes what the last round found. Struck bodies wake in round 0 and the layers above them in
    // rounds 1 and 2, so this is the third and last layer.
    for (Record* r : toWake) {
        if (!r->sleeping) continue;
        Wake(*r);
        r->Body()->applyGravity();
    }
    if (!settings.carryRiders) return;
    // A rider's contacts with its carrier and fellow riders were not tested while it rode:
    // bring their points to where the bodies are now before the solver uses them.
    bool any = false;
    for (Record* r : bodies)
        any = any || r->leftRide;
    if (!any) return;
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        auto* r0 = static_cast<Record*>(m->getBody0()->getUserPointer());
        auto* r1 = static_cast<Record*>(m->getBody1()->getUserPointer());
        if ((r0 && r0->leftRide) || (r1 && r1->leftRide))
            m->refreshContactPoints(m->getBody0()->getWorldTransform(), m->getBody1()->getWorldTransform());
    }
    for (Record* r : bodies)
        r->leftRide = false;
}

void World::PostStep(float _dt) {
    // Write poses back to the objects that moved.
    for (Record* r : bodies) {
        // Bodies that did not move are left out, so their transforms keep their version. A rider
        // is written although it sleeps, when its carrier moved.
        if ((r->sleeping && !(r->riding && r->carrier->moved)) || (r->isKinematic && !r->moved)) continue;
        Transform* t = r->rigidbody->transform;
        t->SetPositionAndRotation(ObjectPosition(*r), ObjectRotation(*r));
        // Marks the new version as known, so the next SyncPoses does not take this write for an
        // edit and wake the body.
        r->syncedVersion = ChainVersion(t);
    }
    for (Record* r : bodies) {
        if (r->sleeping || r->isKinematic) continue;
        btRigidBody* b = r->Body();
        btVector3 v = b->getLinearVelocity(), w = b->getAngularVelocity();
        if (r->carrier) {
            // Still on its carrier: measured against the carrier's motion.
            btRigidBody* cb = r->carrier->Body();
            // Takes the carrier's speed at the body's centre, so a coin on a plate moving at 1
            // unit per second counts as still when it does not slide.
            v -= cb->getVelocityInLocalPoint(b->getCenterOfMassPosition() - cb->getCenterOfMassPosition());
            w -= cb->getAngularVelocity();
        }
        const bool still = v.length() < settings.sleepLinearSpeed &&
                           w.length() < settings.sleepAngularSpeed && !r->touchesMover;
        // One step with motion starts the clock over. A sleep time of 0.5 at steps of 0.02 takes
        // about 25 still steps.
        r->stillTime = still ? r->stillTime + _dt : 0;
        if (r->stillTime >= settings.sleepTime) {
            Record* carrier = r->carrier;
            Freeze(*r);
            if (r->riding) {
                // Freeze has just set the speed to zero; the rider gets its carrier's speed back,
                // so that contacts treat it as moving along.
                btRigidBody* cb = carrier->Body();
                b->setLinearVelocity(cb->getVelocityInLocalPoint(b->getCenterOfMassPosition() -
                                                                 cb->getCenterOfMassPosition()));
                b->setAngularVelocity(cb->getAngularVelocity());
            }
        }
    }
    // A body whose speed went bad is stopped where it was, not fed back into the world.
    for (Record* r : bodies) {
        btRigidBody* b = r->Body();
        // Covers kinematic bodies and riders too, whose speeds come from poses and not from the
        // solver.
        if (Finite(b->getLinearVelocity()) && Finite(b->getAngularVelocity())) continue;
        Log::Warning("body '" + r->rigidbody->gameObject->name +
                     "' reached a speed that is not finite; stopped");
        b->setLinearVelocity(btVector3(0, 0, 0));
        b->setAngularVelocity(btVector3(0, 0, 0));
    }
}

void World::FixedStep(float _dt) {
    const auto started = std::chrono::steady_clock::now();
    // Stored before PreStep, because the damping set during Sync is worked out for this step
    // length.
    stepDt = _dt;
    PreStep(_dt);
    // Zero substeps makes Bullet advance by exactly this time in one step, without its own
    // splitting. WakeBeforeSolve is called from within.
    world->stepSimulation(_dt, 0);
    PostStep(_dt);
    GatherEvents();
    // Taken before the events go out, so the time does not include what their handlers do.
    lastStepMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    DeliverEvents();
}

// Lets go of a component that is being freed. Colliders and bodies that are not in the world are
// passed over, so a repeated call does nothing.
void World::OnComponentFreed(Component& _c) {
    if (auto* c = dynamic_cast<Collider*>(&_c); c && c->entry >= 0) RemoveCollider(*c);
    if (auto* rb = dynamic_cast<Rigidbody*>(&_c); rb && rb->record) RemoveBody(*rb);
}

} // namespace physics_detail
