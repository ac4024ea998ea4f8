/*
 * Plays bursts of specks without stepping them: a burst is just a start time, a pose and a seed,
 * and each speck's position, size and colour follow from those and the elapsed time. Playing fills
 * one of the slots, and evaluation walks the live slots and rebuilds the specks on each call. The
 * settings are shared and read at evaluation, so changing them also changes specks already in
 * flight. While enabled, the system is enlisted in its scene's registry.
 */
#include "platform/render/ParticleSystem.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/detail/RenderRegistry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr int maxCount = 1000;

// A well-mixed 32-bit hash: the same speck gets the same numbers every frame.
uint32_t Hash(uint32_t _x) {
    _x ^= _x >> 16;
    _x *= 0x7feb352dU;
    _x ^= _x >> 15;
    _x *= 0x846ca68bU;
    _x ^= _x >> 16;
    return _x;
}
// A speck owns eight consecutive channel numbers, so a channel must stay below 8 or it repeats one
// of the next speck's. Keeping 24 bits lets the float hold the value exactly, so the result is at
// least 0 and never reaches 1.
float Unit(uint32_t _seed, uint32_t _speck, uint32_t _channel) {
    return float(Hash(_seed ^ Hash(_speck * 8u + _channel)) >> 8) / float(1u << 24);
}
// The finite test comes first because std::clamp would hand a NaN straight through.
float Sanitize(float _v, float _lo, float _hi, float _fallback) {
    return Math::IsFinite(_v) ? std::clamp(_v, _lo, _hi) : _fallback;
}
Color Mix(const Color& _a, const Color& _b, float _t) {
    return {_a.r + (_b.r - _a.r) * _t, _a.g + (_b.g - _a.g) * _t, _a.b + (_b.b - _a.b) * _t,
            _a.a + (_b.a - _a.a) * _t};
}
} // namespace

// Copies the settings only: the copy starts with no burst in flight and not yet enlisted.
ParticleSystem::ParticleSystem(const ParticleSystem& _other)
    : Component(_other), burst(_other.burst), playOnAwake(_other.playOnAwake) {}

// Leaves the registry, which was given this raw pointer; the object and its scene must still exist
// at this point.
ParticleSystem::~ParticleSystem() {
    OnDisable();
}

double ParticleSystem::Now() const {
    return gameObject->GetScene().TimeSinceStartPrecise();
}

float ParticleSystem::MaxLifetime() const {
    return Sanitize(burst.lifetime, 0, 60, 1) * (1 + Sanitize(burst.lifetimeSpread, 0, 1, 0));
}

void ParticleSystem::Play() {
    // Replace a finished burst, else the oldest.
    Burst* slot = &bursts[0];
    const double now = Now();
    for (Burst& b : bursts) {
        if (!b.live || now - b.startTime >= MaxLifetime()) {
            slot = &b;
            break;
        }
        if (b.startTime < slot->startTime) slot = &b;
    }
    slot->live = true;
    slot->startTime = now;
    slot->origin = transform->Position();
    slot->rotation = transform->Rotation();
    // Counting plays gives each burst of a system a new seed, and the id sets apart systems on the
    // same play number.
    slot->seed = Hash(++plays * 0x9e3779b9u ^ Id().index);
}

void ParticleSystem::Stop() {
    for (Burst& b : bursts)
        b.live = false;
}

bool ParticleSystem::IsPlaying() const {
    const double now = Now();
    for (const Burst& b : bursts)
        if (b.live && now - b.startTime < MaxLifetime()) return true;
    return false;
}

int ParticleSystem::ParticleCount() const {
    return Evaluate(nullptr, maxCount * int(bursts.size()));
}

// With a null _out it only counts. The capacity is shared by all bursts, so when it runs out the
// later slots lose their specks.
int ParticleSystem::Evaluate(Particle* _out, int _capacity) const {
    const int count = std::clamp(burst.count, 0, maxCount);
    const float life = Sanitize(burst.lifetime, 0, 60, 1),
                lifeSpread = Sanitize(burst.lifetimeSpread, 0, 1, 0);
    const float speed = Sanitize(burst.speed, 0, 1000, 0), speedSpread = Sanitize(burst.speedSpread, 0, 1, 0);
    const float drag = Sanitize(burst.drag, 0, 100, 0);
    const float cone = Sanitize(burst.coneAngle, 0, 180, 180) * Math::deg2Rad;
    const float radius = Sanitize(burst.emitRadius, 0, 100, 0);
    const Vector3 g = Math::IsFinite(burst.gravity) ? burst.gravity : Vector3(0);
    const double now = Now();
    int written = 0;
    for (const Burst& b : bursts) {
        if (!b.live) continue;
        // Subtracting in double before narrowing keeps motion smooth late in a long session, when
        // a float clock would move in coarse steps.
        const float t = float(now - b.startTime);
        if (t < 0 || t >= life * (1 + lifeSpread)) continue;
        for (int i = 0; i < count && written < _capacity; ++i) {
            const uint32_t s = uint32_t(i);
            // A lifetime of 0.8 with spread 0.3 gives 0.56 to 1.04 seconds; the burst check above
            // uses that upper end.
            const float lifetime = life * (1 + lifeSpread * (Unit(b.seed, s, 0) * 2 - 1));
            if (t >= lifetime || lifetime <= 0) continue;
            if (_out) {
                // A direction within the cone around up, uniform over its cap of the sphere.
                const float cosMax = std::cos(cone);
                // Equal slices of height on a sphere have equal area, so an even z spreads
                // directions evenly: a cone of 180 gives z from 1 down to -1, 0 only straight up.
                const float z = 1 - Unit(b.seed, s, 1) * (1 - cosMax);
                const float phi = 2 * Math::pi * Unit(b.seed, s, 2);
                const float rr = std::sqrt(std::max(0.f, 1 - z * z));
                const Vector3 dir = b.rotation * Vector3(rr * std::cos(phi), z, rr * std::sin(phi));
                const Vector3 v0 = dir * speed * (1 + speedSpread * (Unit(b.seed, s, 3) * 2 - 1));
                const Vector3 start = b.origin + dir * (radius * Unit(b.seed, s, 4));
                Vector3 p;
                if (drag > 1e-4f) {
                    const float decay = (1 - std::exp(-drag * t)) / drag;
                    // Exact solution for gravity with linear drag: speed settles at g / drag, so
                    // -6 with drag 1.5 tends to -4 units per second. Tiny drags take the other
                    // branch, as dividing by them would lose precision.
                    p = start + g * (t / drag) + (v0 - g / drag) * decay;
                } else {
                    p = start + v0 * t + 0.5f * g * t * t;
                }
                const float age = t / lifetime;
                _out[written] = {p, burst.size + (burst.endSize - burst.size) * age,
                                 Mix(burst.startColor, burst.endColor, age)};
            }
            ++written;
        }
    }
    return written;
}

void ParticleSystem::Awake() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnEnable() {
    detail::RenderRegistry::Enlist(gameObject->GetScene(), &detail::RenderRegistry::particles, this,
                                   enlisted);
}

void ParticleSystem::OnDisable() {
    Stop(); // an effect does not linger in a hidden object and reappear with it
    detail::RenderRegistry::Delist(gameObject->GetScene(), &detail::RenderRegistry::particles, this,
                                   enlisted);
}
