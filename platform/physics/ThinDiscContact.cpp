#include "platform/physics/detail/ThinDiscContact.h"

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btConvexConvexAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <algorithm>
#include <cmath>

namespace physics_detail {

namespace {
// Coins within this tilt of each other lying face on face take the disc test (cos 25 degrees);
// side by side they must be nearly parallel (cos 3 degrees). Other poses go to the general test.
constexpr btScalar faceCos = btScalar(0.906);
constexpr btScalar sideCos = btScalar(0.9986);

/// How far a pair may move against itself before its contact is found again (0: every step).
struct ContactReuse {
    btScalar distance = 0; // units
    btScalar angle = 0;    // radians (as the chord of a unit axis)
};

/// The tolerances for two shapes: the distance a share of the smaller one's size.
ContactReuse ReuseFor(const PhysicsSettings& _s, const btCollisionShape* _a, const btCollisionShape* _b) {
    if (!(_s.contactReuseShare > 0)) return {};
    btVector3 centre;
    btScalar ra = 0, rb = 0;
    _a->getBoundingSphere(centre, ra);
    _b->getBoundingSphere(centre, rb);
    return {btScalar(_s.contactReuseShare) * std::min(ra, rb), btScalar(_s.contactReuseAngle)};
}

class ThinDiscAlgorithm final : public btActivatingCollisionAlgorithm {
public:
    ThinDiscAlgorithm(const btCollisionAlgorithmConstructionInfo& _ci, const btCollisionObjectWrapper* _a,
                      const btCollisionObjectWrapper* _b, btConvexPenetrationDepthSolver* _pd,
                      bool _separationTest, bool _tiltedContacts, bool _sideContacts, ContactReuse _reuse)
        : btActivatingCollisionAlgorithm(_ci, _a, _b), manifold(_ci.m_manifold),
          separationTest(_separationTest), tiltedContacts(_tiltedContacts), sideContacts(_sideContacts),
          reuse(_reuse), pd(_pd), info(_ci) {
        info.m_manifold = nullptr;
        if (!manifold && m_dispatcher->needsCollision(_a->getCollisionObject(), _b->getCollisionObject())) {
            manifold = m_dispatcher->getNewManifold(_a->getCollisionObject(), _b->getCollisionObject());
            ownManifold = true;
        }
    }
    ~ThinDiscAlgorithm() override {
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
        _out->setPersistentManifold(manifold);
        if (ownManifold && reuse.distance > 0 && Unmoved(_a->getWorldTransform(), _b->getWorldTransform())) {
            // Barely moved against each other since the last test: its points still hold; they
            // only follow the bodies (and go once they part).
            _out->refreshContactPoints();
            return;
        }
        const int ta = _a->getCollisionShape()->getShapeType(), tb = _b->getCollisionShape()->getShapeType();
        bool done = false;
        if (ta == CYLINDER_SHAPE_PROXYTYPE && tb == CYLINDER_SHAPE_PROXYTYPE) {
            const auto* sa = static_cast<const btCylinderShape*>(_a->getCollisionShape());
            const auto* sb = static_cast<const btCylinderShape*>(_b->getCollisionShape());
            done = sa->getUpAxis() == 1 && sb->getUpAxis() == 1 && Discs(_a, _b, sa, sb, _out);
        } else if (ta == CYLINDER_SHAPE_PROXYTYPE && tb == BOX_SHAPE_PROXYTYPE) {
            done = OnBox(_a, _b, true, _out);
        } else if (ta == BOX_SHAPE_PROXYTYPE && tb == CYLINDER_SHAPE_PROXYTYPE) {
            done = OnBox(_b, _a, false, _out);
        }
        if (!done) {
            General(_a, _b, _dispatchInfo, _out);
            return;
        }
        if (ownManifold) _out->refreshContactPoints();
    }

    /// Whether B lies where it lay against A at the last test, within the reuse tolerances;
    /// when not, remembers the pose for the next time.
    bool Unmoved(const btTransform& _a, const btTransform& _b) {
        const btTransform rel = _a.inverseTimes(_b);
        const btMatrix3x3& m = rel.getBasis();
        if (tested && (rel.getOrigin() - testedOrigin).length2() < reuse.distance * reuse.distance &&
            (m.getColumn(1) - testedAxisY).length2() < reuse.angle * reuse.angle &&
            (m.getColumn(0) - testedAxisX).length2() < reuse.angle * reuse.angle)
            return true;
        tested = true;
        testedOrigin = rel.getOrigin();
        testedAxisY = m.getColumn(1);
        testedAxisX = m.getColumn(0);
        return false;
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }

    void getAllContactManifolds(btManifoldArray& _array) override {
        if (manifold && ownManifold) _array.push_back(manifold);
    }

private:
    void General(const btCollisionObjectWrapper* _a, const btCollisionObjectWrapper* _b,
                 const btDispatcherInfo& _dispatchInfo, btManifoldResult* _out) {
        if (!fallback) {
            btCollisionAlgorithmConstructionInfo ci = info;
            void* mem = m_dispatcher->allocateCollisionAlgorithm(sizeof(btConvexConvexAlgorithm));
            fallback = new (mem) btConvexConvexAlgorithm(manifold, ci, _a, _b, pd, 0, 3);
        }
        fallback->processCollision(_a, _b, _dispatchInfo, _out);
        if (ownManifold) _out->refreshContactPoints();
    }

    /// The disc test; false when the pose needs the general test.
    bool Discs(const btCollisionObjectWrapper* _a, const btCollisionObjectWrapper* _b,
               const btCylinderShape* _sa, const btCylinderShape* _sb, btManifoldResult* _out) {
        const btTransform& ta = _a->getWorldTransform();
        const btTransform& tb = _b->getWorldTransform();
        const btVector3 axisA = ta.getBasis().getColumn(1), axisB = tb.getBasis().getColumn(1);
        const btScalar cosine = std::abs(axisA.dot(axisB));
        const btVector3 ha = _sa->getHalfExtentsWithMargin(), hb = _sb->getHalfExtentsWithMargin();
        const btScalar ra = ha.x(), hA = ha.y(), rb = hb.x(), hB = hb.y();
        const btVector3 ca = ta.getOrigin(), cb = tb.getOrigin();
        const btVector3 d = cb - ca;
        const btScalar limit = manifold->getContactBreakingThreshold();
        // Both discs, thinner than wide: the tilted tests are made for coins, not for pins or posts.
        const bool thin = hA < ra && hB < rb;
        if (cosine < faceCos) {
            // Tilted against each other: the general test, unless an axis already parts them
            // (most such pairs only have overlapping bounds, and the general test is dear).
            if (separationTest && Apart(d, axisA, axisB, ra, hA, rb, hB, limit)) {
                if (ownManifold) manifold->clearManifold();
                return true;
            }
            return tiltedContacts && thin && Tilted(ta, tb, axisA, axisB, ra, hA, rb, hB, limit, _out);
        }
        const btScalar along = d.dot(axisA);
        const btVector3 across = d - axisA * along;
        const btScalar apart = across.length();
        const btScalar sine = std::sqrt(std::max(btScalar(0), 1 - cosine * cosine));
        // B's extents measured in A's frame, widened by the tilt: conservative gaps.
        const btScalar axialGap = std::abs(along) - hA - (hB * cosine + rb * sine);
        const btScalar radialGap = apart - ra - (rb + hB * sine);
        if (axialGap > limit || radialGap > limit) {
            if (ownManifold)
                manifold->clearManifold(); // a shared (compound) manifold is refreshed by its owner
            return true;
        }
        if (axialGap >= radialGap) {
            Faces(ta, tb, axisA, axisB, ra, hA, rb, hB, along, limit, _out);
            return true;
        }
        if (cosine < sideCos)
            return sideContacts && thin && SideBySide(ta, tb, axisA, axisB, ra, hA, rb, hB, limit, _out);
        // Side by side: the rims touch along a line, between the overlap of their heights.
        if (apart < btScalar(1e-6)) return false;
        const btVector3 w = across / apart; // from A's axis towards B's
        const btScalar lo = std::max(-hA, along - hB), hi = std::min(hA, along + hB);
        if (lo > hi) return false;
        const btScalar depth = apart - ra - rb;
        for (btScalar z : {lo, hi}) {
            const btVector3 onB = ca + axisA * z + w * (apart - rb);
            _out->addContactPoint(-w, onB, depth);
        }
        return true;
    }

    /// Whether the two discs lie more than _limit apart along one of their axes or the line
    /// between their centres (a disc's reach along a unit direction: its half height times the
    /// axial part plus its radius times the rest).
    static bool Apart(const btVector3& _d, const btVector3& _axisA, const btVector3& _axisB, btScalar _ra,
                      btScalar _hA, btScalar _rb, btScalar _hB, btScalar _limit) {
        auto reachAlong = [](const btVector3& _axis, const btVector3& _dir, btScalar _r, btScalar _h) {
            const btScalar c = std::abs(_axis.dot(_dir));
            return _h * c + _r * std::sqrt(std::max(btScalar(0), 1 - c * c));
        };
        auto parts = [&](const btVector3& _dir) {
            return std::abs(_d.dot(_dir)) - reachAlong(_axisA, _dir, _ra, _hA) -
                       reachAlong(_axisB, _dir, _rb, _hB) >
                   _limit;
        };
        const btScalar len2 = _d.length2();
        if (len2 > btScalar(1e-12) && parts(_d / std::sqrt(len2))) return true;
        return parts(_axisA) || parts(_axisB);
    }

    /// The point of a disc reaching farthest along a direction.
    static btVector3 Support(const btVector3& _centre, const btVector3& _axis, btScalar _r, btScalar _h,
                             const btVector3& _dir) {
        const btScalar t = _axis.dot(_dir);
        const btVector3 radial = _dir - _axis * t;
        const btScalar len = radial.length();
        btVector3 p = _centre + _axis * (t >= 0 ? _h : -_h);
        if (len > btScalar(1e-6)) p += radial * (_r / len);
        return p;
    }

    /// Side by side, a little tilted against each other (between 3 and 25 degrees): the rim of
    /// one against the side of the other. From each disc's side, the other's point reaching
    /// deepest towards it; the side whose contact is the shallower names the contact (the
    /// separating axis it is). False when neither point lies against a side (the general test).
    bool SideBySide(const btTransform& _ta, const btTransform& _tb, const btVector3& _axisA,
                    const btVector3& _axisB, btScalar _ra, btScalar _hA, btScalar _rb, btScalar _hB,
                    btScalar _limit, btManifoldResult* _out) {
        struct Candidate {
            bool valid = false;
            btScalar gap = 0;
            btVector3 normalOnB{0, 0, 0}, pointOnB{0, 0, 0};
        };
        // The other disc's deepest point against this one's side, and its gap to that side.
        auto against = [](const btVector3& _c, const btVector3& _axis, btScalar _r, btScalar _h,
                          const btVector3& _oc, const btVector3& _oAxis, btScalar _or, btScalar _oh,
                          btVector3& _point, btVector3& _normal, btScalar& _gap) {
            const btVector3 d = _oc - _c;
            const btVector3 across = d - _axis * d.dot(_axis);
            const btScalar len = across.length();
            if (len < btScalar(1e-6)) return false;
            _point = Support(_oc, _oAxis, _or, _oh, -across / len);
            const btScalar z = (_point - _c).dot(_axis);
            if (std::abs(z) > _h) return false;
            const btVector3 radial = (_point - _c) - _axis * z;
            const btScalar r = radial.length();
            if (r < btScalar(1e-6)) return false;
            _normal = radial / r; // the side's outward normal there
            _gap = r - _r;
            return true;
        };
        Candidate fromA, fromB;
        btVector3 point, normal;
        btScalar gap = 0;
        if (against(_ta.getOrigin(), _axisA, _ra, _hA, _tb.getOrigin(), _axisB, _rb, _hB, point, normal, gap))
            fromA = {true, gap, -normal, point}; // B's rim point on A's side
        if (against(_tb.getOrigin(), _axisB, _rb, _hB, _ta.getOrigin(), _axisA, _ra, _hA, point, normal, gap))
            fromB = {true, gap, normal, point - normal * gap}; // A's rim point over B's side
        if (!fromA.valid && !fromB.valid) return false;
        const Candidate& c = fromA.valid && (!fromB.valid || fromA.gap >= fromB.gap) ? fromA : fromB;
        if (c.gap < _limit) _out->addContactPoint(c.normalOnB, c.pointOnB, c.gap);
        return true;
    }

    /// Where a disc's rim dips deepest into another's face: the rim point of _rimDisc lowest
    /// along the face's outward normal, its gap to the face, and whether it lies over the face
    /// (within its radius, with a little room so that rim-on-rim poses go to the general test).
    struct RimOnFace {
        bool over = false;
        btScalar gap = 0;
        btVector3 point{0, 0, 0};  // on the rim
        btVector3 normal{0, 0, 0}; // the face's, outward (towards the rim's disc)
    };
    static RimOnFace RimAgainstFace(const btTransform& _face, const btVector3& _faceAxis,
                                    btScalar _faceRadius, btScalar _faceHalf, const btVector3& _rimCentre,
                                    const btVector3& _rimAxis, btScalar _rimRadius, btScalar _rimHalf) {
        RimOnFace out;
        const btVector3 c = _face.getOrigin();
        const btVector3 n = (_rimCentre - c).dot(_faceAxis) >= 0 ? _faceAxis : -_faceAxis;
        // The rim circle nearer the face, and its point lowest along n.
        const btScalar tilt = n.dot(_rimAxis);
        const btVector3 circle = _rimCentre - _rimAxis * (tilt >= 0 ? _rimHalf : -_rimHalf);
        const btVector3 down = -(n - _rimAxis * tilt);
        const btScalar downLen = down.length();
        if (downLen < btScalar(1e-4)) return out;
        out.point = circle + down * (_rimRadius / downLen);
        const btVector3 rel = out.point - c;
        const btScalar height = rel.dot(n);
        out.gap = height - _faceHalf;
        const btScalar off2 = (rel - n * height).length2();
        constexpr btScalar rimRoom = btScalar(0.9); // of the face's radius
        out.over = off2 < _faceRadius * _faceRadius * rimRoom * rimRoom && out.gap > -_faceHalf;
        out.normal = n;
        return out;
    }

    /// Two discs tilted against each other: the rim of one resting on the face of the other
    /// (a coin leaning on another). The face whose rim contact is the shallower names the contact,
    /// as the separating axis it is. False for rim on rim (the general test does it).
    bool Tilted(const btTransform& _ta, const btTransform& _tb, const btVector3& _axisA,
                const btVector3& _axisB, btScalar _ra, btScalar _hA, btScalar _rb, btScalar _hB,
                btScalar _limit, btManifoldResult* _out) {
        const RimOnFace onA = RimAgainstFace(_ta, _axisA, _ra, _hA, _tb.getOrigin(), _axisB, _rb, _hB);
        const RimOnFace onB = RimAgainstFace(_tb, _axisB, _rb, _hB, _ta.getOrigin(), _axisA, _ra, _hA);
        if (!onA.over && !onB.over) return false;
        const bool useA = onA.over && (!onB.over || onA.gap >= onB.gap);
        if (useA) {
            // B's rim on A's face; the point on B, the normal on B pointing at A.
            if (onA.gap < _limit) _out->addContactPoint(-onA.normal, onA.point, onA.gap);
        } else if (onB.gap < _limit) {
            // A's rim on B's face: the point on B lies on its face under A's rim point.
            _out->addContactPoint(onB.normal, onB.point - onB.normal * onB.gap, onB.gap);
        }
        return true;
    }

    /// Face on face. The touching region is where the two discs overlap (seen along A's axis);
    /// its edge is sampled from a point inside it in fixed directions of A's frame, so the
    /// points move smoothly with the coins and the manifold keeps them (and their warm-started
    /// impulses) from step to step. Each point takes its own gap between the two face planes.
    void Faces(const btTransform& _ta, const btTransform& _tb, const btVector3& _axisA,
               const btVector3& _axisB, btScalar _ra, btScalar _hA, btScalar _rb, btScalar _hB,
               btScalar _along, btScalar _limit, btManifoldResult* _out) {
        const btVector3 ca = _ta.getOrigin(), cb = _tb.getOrigin();
        const btVector3 n = _along >= 0 ? _axisA : -_axisA;                // A's face towards B
        const btVector3 m = (ca - cb).dot(_axisB) >= 0 ? _axisB : -_axisB; // B's face towards A
        const btScalar facing = n.dot(m);                                  // near -1
        if (facing > btScalar(-0.5)) return;
        const btVector3 faceA = ca + n * _hA, faceB = cb + m * _hB;
        const btVector3 ua = _ta.getBasis().getColumn(0), va = _ta.getBasis().getColumn(2);
        // In A's face plane: A's disc at the origin, B's disc at (bx, by).
        const btVector3 rel = faceB - faceA;
        const btScalar bx = rel.dot(ua), by = rel.dot(va);
        const btScalar apart = std::sqrt(bx * bx + by * by);
        btScalar cx = 0, cy = 0; // a point inside both discs
        if (apart > btScalar(1e-6)) {
            if (apart + _rb <= _ra) {
                cx = bx, cy = by;
            } else if (apart + _ra > _rb) {
                const btScalar k = (_ra + apart - _rb) * btScalar(0.5) / apart;
                cx = bx * k, cy = by * k;
            }
        }
        // Distance from (cx, cy) along (dx, dy) to the edge of a disc around (ox, oy); negative if outside.
        auto reach = [&](btScalar _dx, btScalar _dy, btScalar _ox, btScalar _oy, btScalar _r) {
            const btScalar px = cx - _ox, py = cy - _oy;
            const btScalar b = px * _dx + py * _dy;
            const btScalar c = px * px + py * py - _r * _r;
            const btScalar disc = b * b - c;
            return disc < 0 ? btScalar(-1) : -b + std::sqrt(disc);
        };
        auto sample = [&](btScalar _dx, btScalar _dy) {
            const btScalar s = std::min(reach(_dx, _dy, 0, 0, _ra), reach(_dx, _dy, bx, by, _rb));
            if (s < 0) return;
            const btVector3 p = faceA + ua * (cx + _dx * s) + va * (cy + _dy * s);
            const btScalar gap = (faceB - p).dot(m) / facing; // along n, from A's face to B's
            if (gap < _limit) _out->addContactPoint(-n, p + n * gap, gap);
        };
        sample(1, 0);
        sample(0, 1);
        sample(-1, 0);
        sample(0, -1);
        // A tilted coin touches first where its face dips lowest: sample that way too.
        const btVector3 dip = (-n - m * (-n).dot(m));
        const btScalar dx = dip.dot(ua), dy = dip.dot(va), len = std::sqrt(dx * dx + dy * dy);
        if (len > btScalar(0.05)) {
            sample(dx / len, dy / len);
            sample(-dx / len, -dy / len);
        }
        (void)_rb;
        (void)_hB;
    }

    /// A coin against a box face (the floor, a wall, the pusher): the coin's rim points nearest
    /// the face, in fixed directions of the coin's frame plus the way it dips, each with its own
    /// depth. False when the coin is over an edge or corner of the box (the general test does it).
    bool OnBox(const btCollisionObjectWrapper* _coin, const btCollisionObjectWrapper* _box, bool _coinIsA,
               btManifoldResult* _out) {
        const auto* cyl = static_cast<const btCylinderShape*>(_coin->getCollisionShape());
        const auto* box = static_cast<const btBoxShape*>(_box->getCollisionShape());
        if (cyl->getUpAxis() != 1) return false;
        const btTransform& boxPose = _box->getWorldTransform();
        const btTransform local = boxPose.inverse() * _coin->getWorldTransform();
        const btVector3 e = box->getHalfExtentsWithMargin();
        const btVector3 hc = cyl->getHalfExtentsWithMargin();
        const btScalar r = hc.x(), h = hc.y();
        const btVector3 c = local.getOrigin();
        const btMatrix3x3& basis = local.getBasis();
        const btVector3 a = basis.getColumn(1), u = basis.getColumn(0), v = basis.getColumn(2);
        // The box axis along which the coin sticks out least: the face it lies against.
        int k = 0;
        btScalar best = -BT_LARGE_FLOAT;
        for (int i = 0; i < 3; ++i) {
            const btScalar ai = std::abs(a[i]);
            const btScalar reachOut = h * ai + r * std::sqrt(std::max(btScalar(0), 1 - ai * ai));
            const btScalar sep = std::abs(c[i]) - e[i] - reachOut;
            if (sep > best) {
                best = sep;
                k = i;
            }
        }
        const btScalar limit = manifold->getContactBreakingThreshold();
        if (best > limit) {
            if (ownManifold)
                manifold->clearManifold(); // a shared (compound) manifold is refreshed by its owner
            return true;
        }
        const int i1 = (k + 1) % 3, i2 = (k + 2) % 3;
        if (std::abs(c[i1]) > e[i1] || std::abs(c[i2]) > e[i2]) return false; // over an edge
        btVector3 normal(0, 0, 0);
        normal[k] = c[k] >= 0 ? 1 : -1;
        const btScalar face = e[k];
        const btVector3 worldNormal = boxPose.getBasis() * normal;
        btVector3 dip = -(normal - a * normal.dot(a));
        const btScalar dipLen = dip.length();
        // The rim points that reach the face, in the box's frame, with their depths.
        btVector3 points[10];
        btScalar gaps[10];
        int count = 0;
        btScalar deepestInside = BT_LARGE_FLOAT, deepestBeyond = BT_LARGE_FLOAT;
        btVector3 beyond(0, 0, 0);
        auto consider = [&](const btVector3& _p) {
            const btScalar gap = _p.dot(normal) - face;
            if (gap >= limit) return;
            if (std::abs(_p[i1]) > e[i1] || std::abs(_p[i2]) > e[i2]) {
                if (gap < deepestBeyond) {
                    deepestBeyond = gap;
                    beyond = _p;
                }
                return;
            }
            deepestInside = std::min(deepestInside, gap);
            points[count] = _p;
            gaps[count] = gap;
            ++count;
        };
        for (btScalar side : {-h, h}) {
            const btVector3 rim = c + a * side;
            if ((rim - c).dot(normal) > 0 && std::abs(a.dot(normal)) > btScalar(0.999)) continue; // far face
            consider(rim + u * r);
            consider(rim - u * r);
            consider(rim + v * r);
            consider(rim - v * r);
            if (dipLen > btScalar(0.05)) consider(rim + dip * (r / dipLen));
        }
        // The coin dips over the face's edge (a coin tipping over the front of a table): it rests
        // on the edge, which none of the rim points stands for, and without it the coin sinks
        // into the box. The edge's point under the coin's deepest reach meets the coin's face.
        // (A point beyond the edge but no deeper, as a flat coin overhanging a little, or a
        // coin's lower rim under a wall's foot, needs none.)
        btVector3 edgeNormal(0, 0, 0), edgePoint(0, 0, 0);
        btScalar edgeGap = limit;
        if (deepestBeyond < deepestInside - r * btScalar(0.02)) {
            btVector3 q = beyond;
            q[k] = normal[k] * face;
            q[i1] = std::clamp(q[i1], -e[i1], e[i1]);
            q[i2] = std::clamp(q[i2], -e[i2], e[i2]);
            const btVector3 down =
                a.dot(normal) > 0 ? -a : a; // from the coin's centre to its face on the box
            const btScalar along = (q - c).dot(down);
            if ((q - c - down * along).length2() <= r * r) {
                edgeGap = along - h;
                edgeNormal = -down;
                edgePoint = q;
            }
        }
        for (int i = 0; i < count; ++i) {
            const btVector3 onCoin = boxPose * points[i];
            const btVector3 onBox = onCoin - worldNormal * gaps[i];
            if (_coinIsA)
                _out->addContactPoint(worldNormal, onBox,
                                      gaps[i]); // B is the box; its normal points at the coin
            else
                _out->addContactPoint(-worldNormal, onCoin, gaps[i]);
        }
        if (edgeGap < limit) {
            const btVector3 n = boxPose.getBasis() * edgeNormal, onBox = boxPose * edgePoint;
            if (_coinIsA)
                _out->addContactPoint(n, onBox, edgeGap);
            else
                _out->addContactPoint(-n, onBox + n * edgeGap, edgeGap);
        }
        return true;
    }

    btPersistentManifold* manifold = nullptr;
    bool ownManifold = false;
    bool separationTest = true;
    bool tiltedContacts = true;
    bool sideContacts = true;
    ContactReuse reuse;
    // The pose of B in A's frame at the last full test.
    bool tested = false;
    btVector3 testedOrigin{0, 0, 0}, testedAxisX{0, 0, 0}, testedAxisY{0, 0, 0};
    btConvexPenetrationDepthSolver* pd;
    btCollisionAlgorithmConstructionInfo info;
    btConvexConvexAlgorithm* fallback = nullptr;
};

struct ThinDiscCreateFunc final : btCollisionAlgorithmCreateFunc {
    explicit ThinDiscCreateFunc(const PhysicsSettings& _settings) : settings(_settings) {}
    const PhysicsSettings& settings;
    btGjkEpaPenetrationDepthSolver pd;
    btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& _ci,
                                                   const btCollisionObjectWrapper* _a,
                                                   const btCollisionObjectWrapper* _b) override {
        void* mem = _ci.m_dispatcher1->allocateCollisionAlgorithm(sizeof(ThinDiscAlgorithm));
        return new (mem) ThinDiscAlgorithm(
            _ci, _a, _b, &pd, settings.discSeparationTest, settings.tiltedDiscContacts,
            settings.sideDiscContacts, ReuseFor(settings, _a->getCollisionShape(), _b->getCollisionShape()));
    }
};
} // namespace

int ThinDiscAlgorithmSize() {
    return static_cast<int>(sizeof(ThinDiscAlgorithm));
}

std::unique_ptr<btCollisionAlgorithmCreateFunc>
MakeThinDiscContactCreateFunc(const PhysicsSettings& _settings) {
    return std::make_unique<ThinDiscCreateFunc>(_settings);
}

} // namespace physics_detail
