/*
 * Finds the contacts between two cylinders for Bullet, with a cheap disc test for the common poses
 * and Bullet's general convex test for the rest. The create function builds one CoinAlgorithm per
 * pair, and processCollision tries Discs first, which either settles the pose (perhaps with no
 * contact) or returns false to hand it to General. Both paths write to the same persistent
 * manifold, so a pair can change path between steps without a second set of contacts.
 */
#include "platform/physics/detail/CoinContact.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <cmath>

namespace physics_detail {

namespace {
// Coins within this tilt of each other lying face on face take the disc test (cos 25 degrees);
// side by side they must be nearly parallel (cos 3 degrees). Other poses go to the general test.
btScalar faceCos = btScalar(0.906);
constexpr btScalar sideCos = btScalar(0.9986);
// Points sampled round each rim; the manifold keeps the four that span the most area.
constexpr int rimPoints = 8;

/// Two unit vectors at right angles to _axis.
void Basis(const btVector3& _axis, btVector3& _u, btVector3& _v) {
    // The cross product shrinks to nothing when the two vectors are parallel, so an axis close to
    // x is crossed with z instead; normalize then never divides by a length near zero.
    _u = std::abs(_axis.x()) < btScalar(0.9) ? btVector3(1, 0, 0).cross(_axis) : btVector3(0, 0, 1).cross(_axis);
    _u.normalize();
    _v = _axis.cross(_u);
}

class CoinAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    CoinAlgorithm(const btCollisionAlgorithmConstructionInfo& _ci, const btCollisionObjectWrapper* _a,
                  const btCollisionObjectWrapper* _b, btConvexPenetrationDepthSolver* _pd)
        : btActivatingCollisionAlgorithm(_ci, _a, _b), manifold(_ci.m_manifold), pd(_pd), info(_ci) {
        // Only the stored copy is cleared: General passes the manifold to the fallback explicitly.
        // A manifold handed in by the caller stays the caller's, and ownManifold remains false.
        info.m_manifold = nullptr;
        if (!manifold && m_dispatcher->needsCollision(_a->getCollisionObject(), _b->getCollisionObject())) {
            manifold = m_dispatcher->getNewManifold(_a->getCollisionObject(), _b->getCollisionObject());
            ownManifold = true;
        }
    }
    ~CoinAlgorithm() override {
        // The fallback was built by placement new in dispatcher memory, so it needs an explicit
        // destructor call before its memory goes back. It does not own the manifold, which is
        // released here, once, and only if this object obtained it.
        if (fallback) {
            fallback->~btConvexConvexAlgorithm();
            m_dispatcher->freeCollisionAlgorithm(fallback);
        }
        if (ownManifold && manifold) m_dispatcher->releaseManifold(manifold);
    }

    void processCollision(const btCollisionObjectWrapper* _a, const btCollisionObjectWrapper* _b,
                          const btDispatcherInfo& _dispatchInfo, btManifoldResult* _out) override {
        if (!manifold) {
            manifold = m_dispatcher->getNewManifold(_a->getCollisionObject(), _b->getCollisionObject());
            ownManifold = true;
        }
        // Must come before either test, since addContactPoint stores into the manifold set here.
        _out->setPersistentManifold(manifold);
        const auto* sa = static_cast<const btCylinderShape*>(_a->getCollisionShape());
        const auto* sb = static_cast<const btCylinderShape*>(_b->getCollisionShape());
        // The casts above hold only for pairs of cylinder shapes. Discs reads the local y column
        // as the axis and the x half extent as the radius, so cylinders along x or z go to the
        // general test.
        if (sa->getUpAxis() != 1 || sb->getUpAxis() != 1 || !Discs(_a, _b, sa, sb, _out)) {
            General(_a, _b, _dispatchInfo, _out);
            return;
        }
        // Drops kept points that have drifted apart as the bodies moved. A manifold from outside
        // is left for its owner to refresh.
        if (ownManifold) _out->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        // The full step fraction: no earlier impact is reported for this pair.
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& _array) override {
        if (manifold && ownManifold) _array.push_back(manifold);
    }

private:
    void General(const btCollisionObjectWrapper* _a, const btCollisionObjectWrapper* _b,
                 const btDispatcherInfo& _dispatchInfo, btManifoldResult* _out) {
        // Made at the first pose that needs it and kept for the pair's lifetime, so pairs that
        // stay in the disc poses never pay for it.
        if (!fallback) {
            btCollisionAlgorithmConstructionInfo ci = info;
            void* mem = m_dispatcher->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
            fallback = new (mem) btConvexConvexAlgorithm(manifold, ci, _a, _b, pd, 0, 3);
        }
        fallback->processCollision(_a, _b, _dispatchInfo, _out);
        if (ownManifold) _out->refreshContactPoints();
    }

    /// The disc test; false when the pose needs the general test.
    bool Discs(const btCollisionObjectWrapper* _a, const btCollisionObjectWrapper* _b, const btCylinderShape* _sa,
               const btCylinderShape* _sb, btManifoldResult* _out) {
        const btTransform& ta = _a->getWorldTransform();
        const btTransform& tb = _b->getWorldTransform();
        const btVector3 axisA = ta.getBasis().getColumn(1), axisB = tb.getBasis().getColumn(1);
        // The sign is dropped because a coin turned upside down has the same shape.
        const btScalar cosine = std::abs(axisA.dot(axisB));
        if (cosine < faceCos) return false;
        const btVector3 ha = _sa->getHalfExtentsWithMargin(), hb = _sb->getHalfExtentsWithMargin();
        const btScalar ra = ha.x(), hA = ha.y(), rb = hb.x(), hB = hb.y();
        const btVector3 ca = ta.getOrigin(), cb = tb.getOrigin();
        const btVector3 d = cb - ca;
        const btScalar along = d.dot(axisA);
        const btVector3 across = d - axisA * along;
        const btScalar apart = across.length();
        // Rounding can push cosine slightly above 1; without the clamp the root would give NaN and
        // spoil both gaps.
        const btScalar sine = std::sqrt(std::max(btScalar(0), 1 - cosine * cosine));
        // B's extents measured in A's frame, widened by the tilt: conservative gaps.
        const btScalar axialGap = std::abs(along) - hA - (hB * cosine + rb * sine);
        // With rb = 1, hB = 0.1 and a 20 degree tilt, B reaches about 0.436 along A's axis and
        // 1.034 across it. Neither reach is underestimated, so a gap above the limit proves the
        // coins apart.
        const btScalar radialGap = apart - ra - (rb + hB * sine);
        const btScalar limit = manifold->getContactBreakingThreshold();
        if (axialGap > limit || radialGap > limit) {
            // Returning true here means settled without contact, so the general test is skipped;
            // old points must go, or they would keep pushing.
            manifold->clearManifold();
            return true;
        }
        // The larger gap marks the direction of least overlap. For coins of radius 1 and half
        // height 0.1, an offset of 0.2 along and 0.5 across gives gaps of 0 and -1.5: faces.
        // Offsets of 0 and 2 give -0.2 and 0: sides.
        if (axialGap >= radialGap) {
            Faces(ta, tb, axisA, axisB, ra, hA, rb, hB, along, limit, _out);
            return true;
        }
        if (cosine < sideCos) return false;
        // Side by side: the rims touch along a line, between the overlap of their heights.
        if (apart < btScalar(1e-6)) return false;
        const btVector3 w = across / apart; // from A's axis towards B's
        // Heights are measured along A's axis from its centre. With both half heights 0.1 and B
        // raised by 0.05, the shared span runs from -0.05 to 0.1.
        const btScalar lo = std::max(-hA, along - hB), hi = std::min(hA, along + hB);
        if (lo > hi) return false;
        const btScalar depth = apart - ra - rb;
        for (btScalar z : {lo, hi}) {
            // Bullet takes the point on B's surface and a normal from B towards A, hence the step
            // back by rb and the negated w. Depth is negative while the sides overlap.
            const btVector3 onB = ca + axisA * z + w * (apart - rb);
            _out->addContactPoint(-w, onB, depth);
        }
        return true;
    }

    /// Face on face: rim points of each coin that lie over the other's face, with their own depth.
    void Faces(const btTransform& _ta, const btTransform& _tb, const btVector3& _axisA, const btVector3& _axisB,
               btScalar _ra, btScalar _hA, btScalar _rb, btScalar _hB, btScalar _along, btScalar _limit,
               btManifoldResult* _out) {
        const btVector3 ca = _ta.getOrigin(), cb = _tb.getOrigin();
        // Each coin picks its own facing side, because the axes may point opposite ways, or differ
        // by the allowed tilt.
        const btVector3 n = _along >= 0 ? _axisA : -_axisA;                      // A's face towards B
        const btVector3 m = (ca - cb).dot(_axisB) >= 0 ? _axisB : -_axisB;       // B's face towards A
        const btVector3 faceA = ca + n * _hA, faceB = cb + m * _hB;
        btVector3 ua, va, ub, vb;
        Basis(_axisA, ua, va);
        Basis(_axisB, ub, vb);
        const btScalar ra2 = _ra * _ra, rb2 = _rb * _rb;
        // Both rims are tested because a small coin lying within a large one has its whole rim
        // over the other's face, while the large rim misses it entirely.
        for (int i = 0; i < rimPoints; ++i) {
            const btScalar phi = SIMD_2_PI * btScalar(i) / rimPoints;
            const btScalar c = std::cos(phi), s = std::sin(phi);
            // B's rim point against A's face: the point is on B; B's normal points to A (-n).
            const btVector3 p = faceB + (ub * c + vb * s) * _rb;
            const btVector3 pa = p - ca;
            const btScalar pAlong = pa.dot(_axisA);
            // Removing the part along the axis leaves the distance from A's centre line; squared
            // lengths avoid a root.
            if ((pa - _axisA * pAlong).length2() <= ra2) {
                // Negative when the point has sunk into A. Parallel coins of half height 0.1 with
                // centres 0.19 apart give -0.01.
                const btScalar dist = (p - faceA).dot(n);
                if (dist < _limit) _out->addContactPoint(-n, p, dist);
            }
            // A's rim point against B's face: the matching point on B lies on B's face plane.
            const btVector3 q = faceA + (ua * c + va * s) * _ra;
            const btVector3 qb = q - cb;
            const btScalar qAlong = qb.dot(_axisB);
            if ((qb - _axisB * qAlong).length2() <= rb2) {
                const btScalar dist = (q - faceB).dot(m);
                // Moving q by dist against m projects it onto B's face plane, giving the point on
                // B that Bullet expects.
                if (dist < _limit) _out->addContactPoint(m, q - m * dist, dist);
            }
        }
    }

    btPersistentManifold* manifold = nullptr;
    bool ownManifold = false;
    // Borrowed from the create function, which must therefore outlive the algorithms it made.
    btConvexPenetrationDepthSolver* pd;
    btCollisionAlgorithmConstructionInfo info;
    btConvexConvexAlgorithm* fallback = nullptr;
};

struct CoinCreateFunc final : btCollisionAlgorithmCreateFunc {
    btGjkEpaPenetrationDepthSolver pd;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& _ci,
                                                   const btCollisionObjectWrapper* _a,
                                                   const btCollisionObjectWrapper* _b) override {
        void* mem = _ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(CoinAlgorithm));
        return new (mem) CoinAlgorithm(_ci, _a, _b, &pd);
    }
};
// The object is built in a slot from the dispatcher's pool; one larger than the slot would overrun
// it, so check this when adding fields.
static_assert(sizeof(CoinAlgorithm) <= sizeof(btConvexConvexAlgorithm), "fits the dispatcher's algorithm pool");
} // namespace

// Hands out a reference so callers can change the tilt limit. The new value counts only from the
// next MakeCoinContactCreateFunc call, which copies it into faceCos; as all pairs share that
// variable, existing ones change too.
double& coinFaceCos() { static double c = 0.906; return c; }
std::unique_ptr<btCollisionAlgorithmCreateFunc> MakeCoinContactCreateFunc() {
    faceCos = btScalar(coinFaceCos());
    return std::make_unique<CoinCreateFunc>();
}

} // namespace physics_detail
