/*
 * Runs a light along three groups of arrows, with rests of random length in between. Update
 * watches the clock and starts the Glow coroutine, whose flag keeps a second sequence from
 * starting while one runs. Glow and OnDisable both finish by clearing that flag and drawing the
 * next rest.
 */
#include "Assets/Scripts/ArrowSet.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"

#include <cstring>

namespace {
constexpr float firstRestMin = 3, firstRestMax = 20;
constexpr float restMin = 10, restMax = 20;
constexpr float stepTime = 0.3f;
} // namespace

float ArrowSet::Draw(float _min, float _max) {
    stream ^= stream << 13;
    stream ^= stream >> 17;
    stream ^= stream << 5;
    // The upper 24 bits fit a float exactly, and dividing by 2^24 - 1 makes both ends reachable: 0
    // gives _min, 16777215 gives _max.
    const float u = static_cast<float>(stream >> 8) / static_cast<float>((1u << 24) - 1);
    return _min + u * (_max - _min);
}

void ArrowSet::Awake() {
    // Each set runs to a beat of its own: its stream starts from where it stands.
    const Vector3 p = transform->Position();
    uint32_t bits[3];
    std::memcpy(bits, &p, sizeof bits);
    stream = 0x9E3779B9u ^ (bits[0] * 73856093u) ^ (bits[1] * 19349663u) ^ (bits[2] * 83492791u);
    // Zero would stay zero through every shift and xor, so each draw would return _min.
    if (stream == 0) stream = 1;
    glowTimer = Draw(firstRestMin, firstRestMax);
    lastGlowTime = Time::SinceStart();
}

void ArrowSet::Update() {
    if (!glowing && Time::SinceStart() > lastGlowTime + glowTimer) StartRoutine(Glow());
}

void ArrowSet::Give(const std::vector<Ref<MeshRenderer>>& _group, const std::shared_ptr<Material>& _mat) {
    for (const Ref<MeshRenderer>& r : _group)
        if (r) r->SetMaterial(_mat);
}

Routine ArrowSet::Glow() {
    glowing = true;
    ++sequenceCount;
    Give(arrow1, glowMat);
    co_await Wait(stepTime);
    Give(arrow1, defaultMat);
    Give(arrow2, glowMat);
    co_await Wait(stepTime);
    Give(arrow2, defaultMat);
    Give(arrow3, glowMat);
    co_await Wait(stepTime);
    Give(arrow3, defaultMat);
    glowing = false;
    glowTimer = Draw(restMin, restMax);
    lastGlowTime = Time::SinceStart();
}

// Deactivation cuts Glow off at a wait; were glowing left true, Update would never start another
// sequence.
void ArrowSet::OnDisable() {
    if (!glowing) return;
    Give(arrow1, defaultMat);
    Give(arrow2, defaultMat);
    Give(arrow3, defaultMat);
    glowing = false;
    glowTimer = Draw(restMin, restMax);
    lastGlowTime = Time::SinceStart();
}
