/*
 * Runs a pile of equal coins, fixed boxes and one kinematic pusher directly on Bullet, without
 * scene objects or records. The constructor builds the whole pile from a PileLayout; after that
 * each Step moves the pusher and advances the simulation once, and CoinPosition reads the result.
 */
#include "platform/physics/detail/PlainPile.h"

#include <btBulletDynamicsCommon.h>

namespace physics_detail {

struct PlainPile::Impl {
    // The world keeps plain pointers to the four objects above it, so they are declared first:
    // built before it and destroyed after it.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btCylinderShape coinShape;
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btDefaultMotionState>> states;
    std::vector<std::unique_ptr<btRigidBody>> coins, others;
    btRigidBody* pusher = nullptr;

    explicit Impl(const PileLayout& _l)
        : coinShape(btVector3(_l.coinRadius, _l.coinThickness * 0.5f, _l.coinRadius)) {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Shapes, states and bodies sit behind unique_ptr, so the pointers Bullet holds stay valid
        // when the vectors grow. The body is returned without being added, which lets the pusher
        // get its flags first.
        auto box = [&](const PileBox& _b, float _mass) {
            boxShapes.push_back(std::make_unique<btBoxShape>(
                btVector3(_b.halfExtents.x, _b.halfExtents.y, _b.halfExtents.z)));
            states.push_back(std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion::getIdentity(), btVector3(_b.center.x, _b.center.y, _b.center.z))));
            btRigidBody::btRigidBodyConstructionInfo info(_mass, states.back().get(), boxShapes.back().get());
            others.push_back(std::make_unique<btRigidBody>(info));
            return others.back().get();
        };
        for (const PileBox& b : _l.statics)
            world.addRigidBody(box(b, 0));
        pusher = box(_l.pusher, 0);
        pusher->setCollisionFlags(pusher->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // The pusher must stay active even while it stands still, or Bullet could stop updating
        // it.
        pusher->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(pusher);
        btVector3 inertia;
        // All coins share one shape and a mass of 1, so one inertia serves them all.
        coinShape.calculateLocalInertia(1, inertia);
        for (const Vector3& p : _l.coins) {
            states.push_back(std::make_unique<btDefaultMotionState>(
                btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z))));
            btRigidBody::btRigidBodyConstructionInfo info(1, states.back().get(), &coinShape, inertia);
            coins.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(coins.back().get());
        }
    }
    // The bodies are declared after the world and so die before it; they must leave it first, or
    // it would hold dangling pointers.
    ~Impl() {
        for (auto& c : coins)
            world.removeRigidBody(c.get());
        for (auto& o : others)
            world.removeRigidBody(o.get());
    }
};

PlainPile::PlainPile(const PileLayout& _layout) : impl(std::make_unique<Impl>(_layout)) {}
PlainPile::~PlainPile() = default;

void PlainPile::Step(float _dt, Vector3 _pusherCenter) {
    // The usual kinematic set-up: the motion state carries the new pose, Bullet derives the velocity.
    impl->pusher->getMotionState()->setWorldTransform(btTransform(
        btQuaternion::getIdentity(), btVector3(_pusherCenter.x, _pusherCenter.y, _pusherCenter.z)));
    // With zero substeps Bullet takes one step of exactly _dt instead of dividing time into fixed
    // slices.
    impl->world.stepSimulation(_dt, 0);
}

Vector3 PlainPile::CoinPosition(size_t _i) const {
    // The index is not checked: it must be below CoinCount().
    const btVector3& p = impl->coins[_i]->getWorldTransform().getOrigin();
    return {float(p.x()), float(p.y()), float(p.z())};
}

size_t PlainPile::CoinCount() const {
    return impl->coins.size();
}

} // namespace physics_detail
