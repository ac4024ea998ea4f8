/*
 * Compares the touching pairs Bullet reports now with the sorted list kept from the previous
 * gathering, queues the differences as events, and later turns those into behaviour callbacks.
 * GatherEvents fills events and contactPool, and an event finds its contacts by offset into that
 * pool, so DeliverEvents has to run before the next gathering clears both. The pairs list carries
 * the touching state between steps and must stay sorted with no key twice, because the merge walks
 * it in order. Delivery tells both parties of an event, each from its own point of view.
 */
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Guarded.h"
#include "platform/core/Log.h"
#include "platform/physics/detail/World.h"

#include <algorithm>
#include <exception>
#include <string>

// The contact and trigger events of a step: which pairs touch now, against the last step, and
// handing them to the behaviours.
namespace physics_detail {

namespace {

// Walks the components by index and reads the count anew each time, so a callback that changes the
// component list cannot push the index past the end. Awake and enabled are tested just before each
// call, so a behaviour disabled by an earlier callback is skipped.
template <class F> void DeliverTo(GameObject* _go, F&& _call) {
    if (!_go) return;
    for (size_t i = 0; i < _go->ComponentCount(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(_go->ComponentAt(i));
        if (!b || !b->IsAwake() || !b->IsActiveAndEnabled()) continue;
        Guarded("a physics callback", [&] { _call(*b); });
    }
}
} // namespace

// ------------------------------------------------------------------------------------ events

bool World::PartyActive(uint32_t _serial) const {
    // Slot 0 and freed slots hold null and count as inactive. The serial is used as an index
    // unchecked, so it must come from a pair's key.
    const Record* r = bySerial[_serial];
    return r && r->object->isActive();
}

void World::GatherEvents() {
    newPairs.clear();
    newRanges.clear();
    events.clear();
    contactPool.clear();
    // Only pairs with an awake party can change; the others keep last step's state (below).
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const int count = m->getNumContacts();
        // This must agree with the PartyActive test in the merge below: a pair skipped here
        // because both sides rest has to be carried over there, or it would falsely end.
        if (count == 0 || (!m->getBody0()->isActive() && !m->getBody1()->isActive())) continue;
        auto* r0 = static_cast<Record*>(m->getBody0()->getUserPointer());
        auto* r1 = static_cast<Record*>(m->getBody1()->getUserPointer());
        if (!r0 || !r1) continue;
        const bool trigger = r0->kind == Record::Kind::Trigger || r1->kind == Record::Kind::Trigger;
        // A trigger needs real overlap, while solids count as touching slightly before they meet.
        // At a distance of 0.004 two solids touch (limit 0.01) but a trigger does not fire.
        const float limit = trigger ? 0.f : touchDistance;
        int first = -1;
        for (int k = 0; k < count; ++k)
            if (m->getContactPoint(k).getDistance() < limit) {
                first = k;
                break;
            }
        // The first point under the limit names the colliders for the whole manifold, so two
        // compounds touching through several children still give one pair.
        if (first < 0) continue;
        const btManifoldPoint& p = m->getContactPoint(first);
        Collider* c0 = ColliderAt(*r0, p.m_index0);
        Collider* c1 = ColliderAt(*r1, p.m_index1);
        // A child's collider is none once it has left the world and the shape is not yet rebuilt.
        if (!c0 || !c1) continue;
        // Ordering by serial gives two records the same key whichever of them Bullet lists first.
        // With serials 7 and 3 the key is 3 in the high half and 7 in the low half, and the record
        // with serial 3 becomes A.
        const bool swap = r1->serial < r0->serial;
        Pair pair;
        pair.key =
            swap ? (uint64_t(r1->serial) << 32 | r0->serial) : (uint64_t(r0->serial) << 32 | r1->serial);
        pair.colliderA = swap ? c1 : c0;
        pair.colliderB = swap ? c0 : c1;
        pair.bodyA = swap ? r1->rigidbody : r0->rigidbody; // a trigger riding on a body names that body
        pair.bodyB = swap ? r0->rigidbody : r1->rigidbody;
        pair.trigger = trigger;
        newPairs.push_back(pair);
        // Contacts for a first touch, seen from A (normals towards A).
        const size_t start = contactPool.size();
        for (int k = 0; k < count; ++k) {
            const btManifoldPoint& q = m->getContactPoint(k);
            if (q.getDistance() >= limit) continue;
            ContactPoint cp;
            cp.point = FromBt((q.getPositionWorldOnA() + q.getPositionWorldOnB()) * 0.5f);
            // Bullet's normal points from body1 towards body0.
            cp.normal = FromBt(swap ? -q.m_normalWorldOnB : q.m_normalWorldOnB);
            // Negative when the surfaces overlap; for solids it can be positive up to
            // touchDistance.
            cp.separation = float(q.getDistance());
            contactPool.push_back(cp);
        }
        // Kept parallel to newPairs: entry i holds the start and count for pair i. If the pool
        // held 4 contacts and this manifold added 3, the entry is (4, 3).
        newRanges.emplace_back(start, contactPool.size() - start);
    }
    // Indices are sorted instead of the pairs themselves, so that each index still finds its entry
    // in newRanges.
    std::vector<size_t>& order = sortScratch;
    order.resize(newPairs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](size_t a, size_t b) { return newPairs[a].key < newPairs[b].key; });

    // Enter events use the stored previousVelocity, exit events the velocity Bullet holds now.
    // Anything without a Body record counts as standing still.
    auto velocityOf = [](const Ref<Rigidbody>& _rb, bool _previous) {
        Rigidbody* rb = _rb.Get();
        if (!rb || !rb->record || rb->record->kind != Record::Kind::Body) return Vector3(0);
        return _previous ? rb->record->previousVelocity : FromBt(rb->record->Body()->getLinearVelocity());
    };
    auto inWorld = [](const Pair& _p) {
        const Collider* a = _p.colliderA.Get();
        const Collider* b = _p.colliderB.Get();
        return a && b && a->entry >= 0 && b->entry >= 0;
    };
    auto exit = [&](const Pair& _gone) {
        if (_gone.trigger || !inWorld(_gone)) return; // a party that left the world reports nothing
        events.push_back({Event::Kind::CollisionExit, _gone.colliderA, _gone.colliderB, _gone.bodyA,
                          _gone.bodyB, velocityOf(_gone.bodyA, false) - velocityOf(_gone.bodyB, false), 0,
                          0});
    };
    // Merge last step's pairs (sorted) with this step's: new ones enter, missing ones exit, and
    // pairs of two resting parties carry over unchanged.
    sortedPairs.clear();
    size_t o = 0, k = 0;
    while (o < pairs.size() || k < order.size()) {
        const Pair* now = k < order.size() ? &newPairs[order[k]] : nullptr;
        const Pair* before = o < pairs.size() ? &pairs[o] : nullptr;
        // The old pair has no match among the new ones. With old keys 2 and 5 and new keys 5 and
        // 9, 2 takes this branch, 5 is found in both lists, and 9 enters.
        if (before && (!now || before->key < now->key)) {
            ++o;
            if (!PartyActive(uint32_t(before->key >> 32)) && !PartyActive(uint32_t(before->key))) {
                sortedPairs.push_back(*before); // resting: still touching as it was
                // A trigger goes on reporting its stay while both parties rest; a resting
                // collision reports nothing.
                if (before->trigger)
                    events.push_back({Event::Kind::TriggerStay, before->colliderA, before->colliderB,
                                      before->bodyA, before->bodyB, Vector3(0), 0, 0});
            } else {
                exit(*before);
            }
            continue;
        }
        const size_t index = order[k++];
        // Equal keys are neighbours after the sort, so comparing with the last pair kept is
        // enough. The contacts of the dropped manifold stay in the pool unused.
        if (!sortedPairs.empty() && sortedPairs.back().key == now->key) continue; // one manifold per pair
        const bool existed = before && before->key == now->key;
        if (existed) ++o;
        sortedPairs.push_back(*now);
        if (now->trigger) {
            // Entering in this step, or staying from an earlier one.
            events.push_back({existed ? Event::Kind::TriggerStay : Event::Kind::TriggerEnter, now->colliderA,
                              now->colliderB, now->bodyA, now->bodyB, Vector3(0), 0, 0});
        } else if (!existed) {
            events.push_back({Event::Kind::CollisionEnter, now->colliderA, now->colliderB, now->bodyA,
                              now->bodyB, velocityOf(now->bodyA, true) - velocityOf(now->bodyB, true),
                              newRanges[index].first, newRanges[index].second});
        }
    }
    // The merged list, sorted and without duplicates, becomes the next step's starting point; the
    // old one is left in sortedPairs for its memory to be reused.
    pairs.swap(sortedPairs);
}

void World::DeliverEvents() {
    delivered.clear();
    for (size_t i = 0; i < events.size(); ++i) {
        // A copy, so the event stays intact whatever the callbacks do to the list.
        const Event e = events[i];
        for (int side = 0; side < 2; ++side) {
            // The references are resolved again for each side, since callbacks of the first side
            // may have removed a party.
            Collider* self = (side == 0 ? e.colliderA : e.colliderB).Get();
            Collider* other = (side == 0 ? e.colliderB : e.colliderA).Get();
            Rigidbody* selfBody = (side == 0 ? e.bodyA : e.bodyB).Get();
            Rigidbody* otherBody = (side == 0 ? e.bodyB : e.bodyA).Get();
            if (!self || !other) continue;
            GameObject* first = self->gameObject;
            // The collider's own object hears the event first, then the object of its body if that
            // is a different one.
            GameObject* second = selfBody && selfBody->gameObject != first ? selfBody->gameObject : nullptr;
            switch (e.kind) {
            case Event::Kind::TriggerEnter:
            case Event::Kind::TriggerStay: {
                // Once per receiving object and other party in a step, however many trigger
                // colliders of the receiver it overlaps.
                const uint64_t party = otherBody ? (uint64_t(otherBody->Id().index) << 1) | 1
                                                 : uint64_t(other->gameObject->Id().index) << 1;
                const uint64_t tag = (party << 1) | (e.kind == Event::Kind::TriggerStay ? 1 : 0);
                for (GameObject* go : {first, second}) {
                    if (!go) continue;
                    const auto key = std::make_pair(go->Id(), tag);
                    if (std::find(delivered.begin(), delivered.end(), key) != delivered.end()) continue;
                    delivered.push_back(key);
                    if (e.kind == Event::Kind::TriggerEnter)
                        DeliverTo(go, [&](Behaviour& b) { b.OnTriggerEnter(*other); });
                    else
                        DeliverTo(go, [&](Behaviour& b) { b.OnTriggerStay(*other); });
                }
                break;
            }
            case Event::Kind::CollisionEnter:
            case Event::Kind::CollisionExit: {
                // One Collision is refilled for every side and event, so what a callback receives
                // holds only until it returns.
                Collision& c = scratch;
                c.collider = other;
                c.rigidbody = otherBody;
                c.gameObject = otherBody ? otherBody->gameObject : other->gameObject;
                c.transform = c.gameObject->transform;
                // The receiver gets its own velocity minus the other's. If A falls at 3 onto a
                // resting B, A sees 3 downwards and B sees 3 upwards.
                c.relativeVelocity = side == 0 ? e.relativeVelocity : -e.relativeVelocity;
                c.contacts.clear();
                for (size_t k = 0; k < e.contactCount; ++k) {
                    ContactPoint cp = contactPool[e.firstContact + k];
                    // Stored normals point towards A, so B's side flips them to point towards
                    // itself.
                    if (side == 1) cp.normal = -cp.normal;
                    c.contacts.push_back(cp);
                }
                const bool enter = e.kind == Event::Kind::CollisionEnter;
                for (GameObject* go : {first, second})
                    if (go) {
                        if (enter)
                            DeliverTo(go, [&](Behaviour& b) { b.OnCollisionEnter(scratch); });
                        else
                            DeliverTo(go, [&](Behaviour& b) { b.OnCollisionExit(scratch); });
                    }
                break;
            }
            }
        }
    }
}

} // namespace physics_detail
