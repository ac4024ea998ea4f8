/*
 * Answers ray casts, sphere sweeps and overlap tests by giving Bullet a callback object that
 * collects what it accepts into a vector. Each query turns unusable input away with a warning and
 * an empty result, then calls Sync so that Bullet tests against the scene's present state. A
 * Bullet object leads back to game code through the Record in its user pointer, and ColliderAt
 * picks the collider from the child index. Rays and sweeps leave triggers out while OverlapSphere
 * reports them, which matters because SphereCastAll builds on OverlapSphere for its starting
 * position.
 */
#include "platform/core/Log.h"
#include "platform/physics/detail/World.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>

// Ray casts, sphere sweeps and overlaps against the world as it stands (brought up to date first).
namespace physics_detail {

namespace {
// Far enough for a ray "without a length limit".
constexpr float longestRay = 10000.f;

// Objects without a record are turned down here, which is why the ray and sweep callbacks can use
// the record without a null test.
bool IsQueryTarget(const btCollisionObject* _o, bool _triggers) {
    auto* r = static_cast<const Record*>(_o->getUserPointer());
    return r && (_triggers || r->kind != Record::Kind::Trigger);
}
} // namespace

std::vector<RaycastHit> World::RaycastAll(const Ray& _ray, float _maxDistance, int _layerMask) {
    std::vector<RaycastHit> hits;
    // NaN has to be caught here because the clamp below would let it through. An infinite distance
    // is accepted and becomes longestRay, and a negative one becomes 0.
    if (!Math::IsFinite(_ray.origin) || !Math::IsFinite(_ray.direction) ||
        glm::length(_ray.direction) < 1e-6f || std::isnan(_maxDistance)) {
        Log::Warning("ray cast refused: origin or direction not finite, or no direction");
        return hits;
    }
    Sync();
    const float distance = std::clamp(_maxDistance, 0.f, longestRay);
    // Normalized so that the distance is in world units: direction (0, 0, 2) with a distance of 5
    // ends 5 units away, not 10.
    const Vector3 dir = glm::normalize(_ray.direction);
    struct Callback final : btCollisionWorld::RayResultCallback {
        World* self;
        std::vector<RaycastHit>* out;
        // The ray's ends in world space, kept to turn a hit fraction into a point and a distance.
        btVector3 from, to;
        bool needsCollision(btBroadphaseProxy* _proxy) const override {
            return RayResultCallback::needsCollision(_proxy) &&
                   IsQueryTarget(static_cast<btCollisionObject*>(_proxy->m_clientObject), false);
        }
        // Bullet shortens the ray to the fraction returned. m_closestHitFraction starts at 1 and
        // is not lowered here, so nearer hits do not hide farther ones, and a hit without a
        // collider is passed over without ending the search.
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& _r, bool _normalInWorld) override {
            auto* rec = static_cast<Record*>(const_cast<void*>(_r.m_collisionObject->getUserPointer()));
            // For a compound shape Bullet puts the child index in m_triangleIndex; a single shape
            // comes without shape info and uses child 0.
            const int child = _r.m_localShapeInfo ? _r.m_localShapeInfo->m_triangleIndex : 0;
            Collider* c = self->ColliderAt(*rec, child);
            if (!c) return m_closestHitFraction;
            RaycastHit h;
            h.point = FromBt(from.lerp(to, _r.m_hitFraction));
            const btVector3 n =
                _normalInWorld ? _r.m_hitNormalLocal
                               : _r.m_collisionObject->getWorldTransform().getBasis() * _r.m_hitNormalLocal;
            h.normal = FromBt(n.normalized());
            // On a ray of length 10, a fraction of 0.25 gives a distance of 2.5.
            h.distance = float((to - from).length() * _r.m_hitFraction);
            h.collider = c;
            h.rigidbody = rec->kind == Record::Kind::Body ? rec->rigidbody : nullptr;
            // A hit on a body reports the body's transform, even when the collider sits on a child
            // object.
            h.transform = h.rigidbody ? h.rigidbody->transform : c->transform;
            out->push_back(h);
            return m_closestHitFraction; // keep going: every hit
        }
    } cb;
    cb.self = this;
    cb.out = &hits;
    cb.from = ToBt(_ray.origin);
    cb.to = ToBt(_ray.origin + dir * distance);
    // All group bits are set, so the layer mask on the next line does the choosing among objects.
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = _layerMask;
    cb.m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest; // exact on boxes
    world->rayTest(cb.from, cb.to, cb);
    // Bullet reports hits in no useful order, so they are put nearest first.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

std::vector<RaycastHit> World::SphereCastAll(const Ray& _ray, float _radius, float _maxDistance,
                                             int _layerMask) {
    std::vector<RaycastHit> hits;
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones.
    if (!Math::IsFinite(_ray.origin) || !Math::IsFinite(_ray.direction) ||
        glm::length(_ray.direction) < 1e-6f || !(_radius > 0) || !Math::IsFinite(_radius) ||
        std::isnan(_maxDistance)) {
        Log::Warning("sphere cast refused: bad origin, direction or radius");
        return hits;
    }
    Sync();
    const float distance = std::clamp(_maxDistance, 0.f, longestRay);
    const Vector3 dir = glm::normalize(_ray.direction);
    btSphereShape ball(_radius);
    struct Callback final : btCollisionWorld::ConvexResultCallback {
        World* self;
        std::vector<RaycastHit>* out;
        float length;
        bool needsCollision(btBroadphaseProxy* _proxy) const override {
            return ConvexResultCallback::needsCollision(_proxy) &&
                   IsQueryTarget(static_cast<btCollisionObject*>(_proxy->m_clientObject), false);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& _r, bool _normalInWorld) override {
            auto* rec = static_cast<Record*>(const_cast<void*>(_r.m_hitCollisionObject->getUserPointer()));
            const int child = _r.m_localShapeInfo ? _r.m_localShapeInfo->m_triangleIndex : 0;
            Collider* c = self->ColliderAt(*rec, child);
            if (!c) return m_closestHitFraction;
            RaycastHit h;
            // Used as a world position without conversion, despite its name.
            h.point = FromBt(_r.m_hitPointLocal);
            const btVector3 n = _normalInWorld ? _r.m_hitNormalLocal
                                               : _r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                                     _r.m_hitNormalLocal;
            // A zero normal is passed on as it is, since normalizing it would divide by zero.
            h.normal = FromBt(n.length2() > 0 ? n.normalized() : n);
            // This is how far the ball's centre travels, not the distance to the hit point. A ball
            // of radius 0.5 swept 10 units at a flat wall 4 units ahead stops after 3.5, a
            // fraction of 0.35.
            h.distance = length * float(_r.m_hitFraction);
            h.collider = c;
            h.rigidbody = rec->kind == Record::Kind::Body ? rec->rigidbody : nullptr;
            h.transform = h.rigidbody ? h.rigidbody->transform : c->transform;
            out->push_back(h);
            return m_closestHitFraction;
        }
    } cb;
    cb.self = this;
    cb.out = &hits;
    cb.length = distance;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = _layerMask;
    const btTransform from(btQuaternion::getIdentity(), ToBt(_ray.origin));
    const btTransform to(btQuaternion::getIdentity(), ToBt(_ray.origin + dir * distance));
    // A sweep of no length is skipped, and the overlap test below alone gives the result.
    if (distance > 0) world->convexSweepTest(&ball, from, to, cb);
    // What the ball overlaps where it starts is hit at once.
    for (Collider* c : OverlapSphere(_ray.origin, _radius, _layerMask)) {
        // OverlapSphere also returns triggers, which the sweep leaves out.
        if (c->isTrigger) continue;
        auto same = [c](const RaycastHit& h) { return h.collider == c; };
        // Any sweep hit on the same collider gives way to the one at distance 0, so the result
        // does not depend on how the sweep treats an initial overlap.
        hits.erase(std::remove_if(hits.begin(), hits.end(), same), hits.end());
        RaycastHit h;
        // The overlap test yields no contact point or normal, so the hit takes the ball's centre
        // and the reverse of the cast direction.
        h.point = _ray.origin;
        h.normal = -dir;
        h.distance = 0;
        h.collider = c;
        h.rigidbody = AttachedRigidbody(*c);
        h.transform = h.rigidbody ? h.rigidbody->transform : c->transform;
        hits.push_back(h);
    }
    // One hit per collider: the nearest.
    std::sort(hits.begin(), hits.end(),
              [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    // The hits are already sorted, so the first one seen for a collider is its nearest, and the
    // result stays in order.
    std::vector<RaycastHit> unique;
    for (const RaycastHit& h : hits)
        if (std::none_of(unique.begin(), unique.end(),
                         [&](const RaycastHit& u) { return u.collider == h.collider; }))
            unique.push_back(h);
    return unique;
}

std::vector<Collider*> World::OverlapSphere(Vector3 _position, float _radius, int _layerMask) {
    std::vector<Collider*> found;
    if (!Math::IsFinite(_position) || !(_radius >= 0) || !Math::IsFinite(_radius)) {
        Log::Warning("sphere overlap refused: position or radius not finite, or a negative radius");
        return found;
    }
    Sync();
    // A radius of 0 is allowed and acts as a point test, with a tiny ball of 0.0001.
    btSphereShape ball(std::max(_radius, 1e-4f));
    // The probe is never added to the world; it lives only for this call and borrows the ball, so
    // both must outlast contactTest.
    btCollisionObject probe;
    probe.setCollisionShape(&ball);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(_position)));
    struct Callback final : btCollisionWorld::ContactResultCallback {
        World* self;
        std::vector<Collider*>* out;
        const btCollisionObject* probe;
        bool needsCollision(btBroadphaseProxy* _proxy) const override {
            return ContactResultCallback::needsCollision(_proxy) &&
                   IsQueryTarget(static_cast<btCollisionObject*>(_proxy->m_clientObject), true);
        }
        btScalar addSingleResult(btManifoldPoint& _cp, const btCollisionObjectWrapper* _a, int, int _indexA,
                                 const btCollisionObjectWrapper* _b, int, int _indexB) override {
            // Bullet can report points that are close but still apart; exact touching, at distance
            // 0, counts as overlap.
            if (_cp.getDistance() > 0) return 0;
            // The probe may come as either object of the pair, and the child index must be taken
            // from the other side.
            const bool probeIsA = _a->getCollisionObject() == probe;
            const btCollisionObject* o = probeIsA ? _b->getCollisionObject() : _a->getCollisionObject();
            auto* rec = static_cast<Record*>(const_cast<void*>(o->getUserPointer()));
            if (!rec) return 0;
            Collider* c = self->ColliderAt(*rec, probeIsA ? _indexB : _indexA);
            // One collider can yield several contact points, so it is listed once, at its first.
            if (c && std::find(out->begin(), out->end(), c) == out->end()) out->push_back(c);
            return 0;
        }
    } cb;
    cb.self = this;
    cb.out = &found;
    cb.probe = &probe;
    cb.m_collisionFilterGroup = -1;
    cb.m_collisionFilterMask = _layerMask;
    world->contactTest(&probe, cb);
    return found;
}

} // namespace physics_detail
