/*
 * Forwards the static physics calls to the world of the current scene and holds the state that
 * worlds share: the settings, the layer matrix and the ignored collider pairs. Worlds read that
 * state back through the functions in physics_detail when they decide which pairs may touch.
 * Queries make a world on demand, while the statistics only look for one and answer 0 without it.
 * A changed layer matrix raises a version that a world compares on its next sync, whereas a
 * changed collider pair is refreshed at once.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/detail/World.h"

#include <array>
#include <unordered_map>

using physics_detail::World;

namespace {
PhysicsSettings& CurrentSettings() {
    static PhysicsSettings settings;
    return settings;
}

// Bit j of row i: layers i and j touch. Every pair touches until told otherwise.
std::array<uint32_t, LayerMask::layerCount>& Matrix() {
    static std::array<uint32_t, LayerMask::layerCount> m = [] {
        std::array<uint32_t, LayerMask::layerCount> all{};
        all.fill(~0u);
        return all;
    }();
    return m;
}
// Raised by IgnoreLayerCollision. A world remembers the value it last applied and filters its
// objects again when the two differ.
uint64_t matrixVersion = 1;

// Ignored collider pairs, keyed by the two slot indices; the generations tell a stale entry.
struct IgnoredPair {
    ObjectId a, b;
};
std::unordered_map<uint64_t, IgnoredPair>& Ignored() {
    static std::unordered_map<uint64_t, IgnoredPair> pairs;
    return pairs;
}
// The smaller slot index goes into the high half, so both argument orders give one key: slots 7
// and 3 give (3 << 32) | 7 either way.
uint64_t PairKey(ObjectId _a, ObjectId _b) {
    if (_b.index < _a.index) std::swap(_a, _b);
    return (uint64_t(_a.index) << 32) | _b.index;
}

World* CurrentWorld() {
    return Scene::HasCurrent() ? World::Find(Scene::Current()) : nullptr;
}
World& CurrentWorldOrNew() {
    return World::Of(Scene::Current());
}
bool ValidLayer(int _l) {
    return _l >= 0 && _l < LayerMask::layerCount;
}
} // namespace

namespace physics_detail {
bool LayersCollide(int _a, int _b) {
    // An object on an invalid layer touches everything, so a bad layer number does not make it
    // fall through the floor.
    if (!ValidLayer(_a) || !ValidLayer(_b)) return true;
    return (Matrix()[size_t(_a)] >> _b) & 1u;
}
uint64_t LayerMatrixVersion() {
    return matrixVersion;
}
bool AnyIgnoredPairs() {
    return !Ignored().empty();
}
bool CollidersIgnored(const Collider& _a, const Collider& _b) {
    const auto it = Ignored().find(PairKey(_a.Id(), _b.Id()));
    if (it == Ignored().end()) return false;
    const IgnoredPair& p = it->second;
    // Both orders are tried because the key sorts the slots, while the entry keeps the order of
    // the IgnoreCollision call.
    return (p.a == _a.Id() && p.b == _b.Id()) || (p.a == _b.Id() && p.b == _a.Id());
}
} // namespace physics_detail

std::vector<RaycastHit> Physics::RaycastAll(const Ray& _ray, float _maxDistance, int _layerMask) {
    return CurrentWorldOrNew().RaycastAll(_ray, _maxDistance, _layerMask);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& _ray, float _radius, float _maxDistance,
                                               int _layerMask) {
    return CurrentWorldOrNew().SphereCastAll(_ray, _radius, _maxDistance, _layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 _position, float _radius, int _layerMask) {
    return CurrentWorldOrNew().OverlapSphere(_position, _radius, _layerMask);
}

void Physics::IgnoreCollision(Collider& _a, Collider& _b, bool _ignore) {
    if (&_a == &_b) return;
    // The sweep below runs at sizes 128, 192, 256 and so on, which spreads its linear cost over
    // many calls.
    auto& pairs = Ignored();
    // Drop entries whose colliders are gone, so the table does not grow with the game's life.
    if (_ignore && pairs.size() > 64 && pairs.size() % 64 == 0)
        std::erase_if(pairs, [](const auto& kv) {
            return !Object::IsAlive(kv.second.a) || !Object::IsAlive(kv.second.b);
        });
    if (_ignore)
        pairs[PairKey(_a.Id(), _b.Id())] = IgnoredPair{_a.Id(), _b.Id()};
    else
        pairs.erase(PairKey(_a.Id(), _b.Id()));
    // The filter is asked only when a pair forms, so the two must leave and rejoin the world for
    // the new answer to count.
    if (World* w = World::Find(_a.gameObject->GetScene())) w->RefreshPairs(_a, _b);
}

bool Physics::GetIgnoreCollision(const Collider& _a, const Collider& _b) {
    return physics_detail::CollidersIgnored(_a, _b);
}

void Physics::IgnoreLayerCollision(int _layerA, int _layerB, bool _ignore) {
    if (!ValidLayer(_layerA) || !ValidLayer(_layerB)) {
        Log::Warning("layer collision refused: layers run from 0 to 31");
        return;
    }
    auto& m = Matrix();
    // For layers 3 and 5, row 3 changes bit 5 and row 5 changes bit 3. Keeping the matrix
    // symmetric lets LayersCollide read a single row.
    const uint32_t a = 1u << _layerA, b = 1u << _layerB;
    if (_ignore) {
        m[size_t(_layerA)] &= ~b;
        m[size_t(_layerB)] &= ~a;
    } else {
        m[size_t(_layerA)] |= b;
        m[size_t(_layerB)] |= a;
    }
    ++matrixVersion;
}

bool Physics::GetIgnoreLayerCollision(int _layerA, int _layerB) {
    return !physics_detail::LayersCollide(_layerA, _layerB);
}

void Physics::SetSettings(const PhysicsSettings& _settings) {
    // Stored even without a world, because World::Of hands these settings to the next one it
    // makes.
    CurrentSettings() = _settings;
    if (World* w = CurrentWorld()) w->SetSettings(_settings);
}

const PhysicsSettings& Physics::Settings() {
    return CurrentSettings();
}

int Physics::BodyCount() {
    const World* w = CurrentWorld();
    return w ? w->BodyCount() : 0;
}

int Physics::AwakeBodyCount() {
    const World* w = CurrentWorld();
    return w ? w->AwakeBodyCount() : 0;
}

double Physics::LastStepMilliseconds() {
    const World* w = CurrentWorld();
    return w ? w->LastStepMilliseconds() : 0;
}
