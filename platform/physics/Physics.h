#pragma once
// Queries and settings of the physics world of the current scene. The world is made the first
// time a scene needs it (the first body or collider to awake, or the first query).
#include "platform/core/Math.h"
#include "platform/core/Ray.h"
#include "platform/physics/PhysicsSettings.h"

#include <limits>
#include <vector>

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};
    float distance = 0;
    Collider* collider = nullptr;
    /// The collider's body, or none for a static collider.
    Rigidbody* rigidbody = nullptr;
    /// The body's transform, or the collider's own when it has no body.
    Transform* transform = nullptr;
};

struct Physics {
    static constexpr int AllLayers = ~0;
    /// Every layer but "Ignore Raycast" (layer 2).
    static constexpr int DefaultRaycastLayers = ~(1 << 2);
    static constexpr float infinity = std::numeric_limits<float>::infinity();

    /// Applied to every body with useGravity; read by the world before each step.
    static inline Vector3 gravity{0, -9.81f, 0};

    /// Every collider the ray meets within _maxDistance, nearest first. Triggers are not hit
    /// (switched-off colliders are not in the world at all). An infinite distance is taken as
    /// a very long one (10 km).
    static std::vector<RaycastHit> RaycastAll(const Ray& _ray, float _maxDistance = infinity,
                                              int _layerMask = DefaultRaycastLayers);
    /// Every collider a ball of _radius meets while moving along the ray, nearest first.
    /// Colliders the ball overlaps at its start are hit at distance 0, at the ray's origin.
    /// Triggers are not hit.
    static std::vector<RaycastHit> SphereCastAll(const Ray& _ray, float _radius,
                                                 float _maxDistance = infinity,
                                                 int _layerMask = DefaultRaycastLayers);
    /// Every collider touching or inside the ball, triggers included, each once.
    static std::vector<Collider*> OverlapSphere(Vector3 _position, float _radius, int _layerMask = AllLayers);

    /// Stops (or restores) contacts between two colliders for as long as both live, across
    /// switching them off and on. For colliders of compound bodies it acts on the two bodies.
    static void IgnoreCollision(Collider& _a, Collider& _b, bool _ignore = true);
    static bool GetIgnoreCollision(const Collider& _a, const Collider& _b);
    /// The layer collision matrix, shared by every scene.
    static void IgnoreLayerCollision(int _layerA, int _layerB, bool _ignore = true);
    static bool GetIgnoreLayerCollision(int _layerA, int _layerB);

    /// Tuning for worlds made from now on (the current scene's world too, when it exists).
    static void SetSettings(const PhysicsSettings& _settings);
    static const PhysicsSettings& Settings();

    // --- statistics, for --stats and the benchmark ---
    /// Rigid bodies in the current scene's world (0 when it has no world yet).
    static int BodyCount();
    /// Of those, the ones awake.
    static int AwakeBodyCount();
    /// Milliseconds the last physics step took (the step and its bookkeeping, not the callbacks).
    static double LastStepMilliseconds();
};
