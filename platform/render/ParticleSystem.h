#pragma once
// ParticleSystem: one-shot bursts of small glowing or dusty specks (a pin's start and end
// effects, sparkles). Each Play() throws one burst from the object's current pose; the specks
// then fly in world space under gravity and drag, in scaled game time, and fade out.
//
// A burst is computed from its start time and a seed rather than stepped, so it costs nothing
// between frames and plays the same headless and on screen; only drawing needs a window.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <array>
#include <cstdint>

struct ParticleBurstSettings {
    int count = 24;              // specks per burst (0 to 1000)
    float speed = 3;             // world units per second at the start
    float speedSpread = 0.5f;    // each speck's speed varies by up to this fraction
    float lifetime = 0.8f;       // seconds
    float lifetimeSpread = 0.3f; // fraction
    float size = 0.12f;          // world units, at the start
    float endSize = 0;           // world units, at the end of a speck's life
    Color startColor{1, 0.85f, 0.35f, 1};
    Color endColor{1, 0.45f, 0.1f, 0};
    Vector3 gravity{0, -6, 0};
    float drag = 1.5f;        // velocity falls by e^(-drag t)
    float coneAngle = 180;    // degrees around the object's up (+y); 180 goes all round
    float emitRadius = 0.05f; // specks start within this distance of the object
    bool additive = true;     // glows (light adds up) rather than covering what is behind
};

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& _other);
    ~ParticleSystem() override;

    ParticleBurstSettings burst;
    /// Plays one burst as soon as the object is active for the first time.
    bool playOnAwake = false;

    /// Throws a burst now; up to four bursts of one system fly at once (a fifth replaces the oldest).
    void Play();
    /// Removes every speck at once.
    void Stop();
    /// True while any speck of any burst is alive.
    bool IsPlaying() const;
    /// Specks alive now.
    int ParticleCount() const;

    struct Particle {
        Vector3 position;
        float size;
        Color color;
    };
    /// Writes the live specks (at most _capacity) into _out and returns how many it wrote.
    int Evaluate(Particle* _out, int _capacity) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Burst {
        double startTime = 0;
        Vector3 origin{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        uint32_t seed = 0;
        bool live = false;
    };
    double Now() const;
    float MaxLifetime() const;
    std::array<Burst, 4> bursts{};
    uint32_t plays = 0;
    bool enlisted = false;
};
