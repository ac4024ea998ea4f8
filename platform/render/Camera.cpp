/*
 * Turns world points into viewport and pixel points and back, and builds the view and projection
 * matrices the renderer draws with. The conversions and the projection take their visible size
 * from the same helper, so a ray through a pixel meets what is drawn there. Local space here has z
 * forward; only the view matrix flips it for OpenGL. Enabling and disabling enter and remove the
 * camera in its scene's render registry, where the main camera is looked up.
 */
#include "platform/render/Camera.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/detail/RenderRegistry.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace {
// Half the visible width and height at distance 1 (perspective) or at any distance (orthographic).
Vector2 HalfExtents(const Camera& _c) {
    // Clamping the angle keeps the tangent positive and finite, which it would not be at 0 or 180
    // degrees. A field of view of 90 gives tan(45°) = 1.
    float halfHeight = _c.orthographic
                           ? _c.orthographicSize
                           : std::tan(std::clamp(_c.fieldOfView, 0.1f, 179.f) * 0.5f * Math::deg2Rad);
    if (!Math::IsFinite(halfHeight) || halfHeight <= 0) halfHeight = 1;
    return {halfHeight * _c.Aspect(), halfHeight};
}
} // namespace

// The enlisted flag is left at its default of false, so a copy does not count as registered until
// its own OnEnable.
Camera::Camera(const Camera& _other)
    : Component(_other), orthographic(_other.orthographic), orthographicSize(_other.orthographicSize),
      fieldOfView(_other.fieldOfView), nearClipPlane(_other.nearClipPlane), farClipPlane(_other.farClipPlane),
      backgroundColor(_other.backgroundColor) {}

Camera::~Camera() {
    OnDisable();
}

Camera* Camera::Main() {
    if (!Scene::HasCurrent()) return nullptr;
    const auto* reg = detail::RenderRegistry::Find(Scene::Current());
    return reg ? reg->MainCamera() : nullptr;
}

float Camera::Aspect() const {
    return float(std::max(Screen::Width(), 1)) / float(std::max(Screen::Height(), 1));
}

Vector3 Camera::WorldToViewportPoint(const Vector3& _world) const {
    const Vector3 d = _world - transform->Position();
    const Quaternion q = transform->Rotation();
    const Vector3 local = glm::inverse(q) * d; // x right, y up, z forward
    const Vector2 half = HalfExtents(*this);
    Vector2 v(local.x, local.y);
    // A point behind the camera keeps its negative z here, which mirrors x and y, so callers must
    // look at the returned z before using them.
    if (!orthographic) v /= (std::abs(local.z) > 1e-6f ? local.z : 1e-6f);
    // With a half height of 1, a point 1 up and 2 ahead in perspective has v.y = 0.5 and lands at
    // viewport y 0.75.
    return {v.x / half.x * 0.5f + 0.5f, v.y / half.y * 0.5f + 0.5f, local.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& _world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(_world));
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& _s) const {
    return {_s.x / float(std::max(Screen::Width(), 1)), _s.y / float(std::max(Screen::Height(), 1)), _s.z};
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& _v) const {
    return {_v.x * float(Screen::Width()), _v.y * float(Screen::Height()), _v.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& _screen) const {
    const Vector3 v = ScreenToViewportPoint(_screen);
    const Vector2 half = HalfExtents(*this);
    Vector2 xy((v.x * 2 - 1) * half.x, (v.y * 2 - 1) * half.y);
    if (!orthographic) xy *= v.z;
    return transform->Position() + transform->Rotation() * Vector3(xy, v.z);
}

Ray Camera::ViewportPointToRay(const Vector2& _v) const {
    const Vector2 half = HalfExtents(*this);
    const Vector2 xy((_v.x * 2 - 1) * half.x, (_v.y * 2 - 1) * half.y);
    const Quaternion q = transform->Rotation();
    const Vector3 eye = transform->Position();
    Ray r;
    if (orthographic) {
        r.direction = q * Vector3(0, 0, 1);
        r.origin = eye + q * Vector3(xy, nearClipPlane);
    } else {
        const Vector3 local(xy, 1);
        r.direction = glm::normalize(q * local);
        // The unnormalized vector has z = 1, so scaling it by the near distance puts the origin on
        // the near plane itself, also away from the centre of the view.
        r.origin = eye + q * (local * nearClipPlane);
    }
    return r;
}

Ray Camera::ScreenPointToRay(const Vector2& _screen) const {
    const Vector3 v = ScreenToViewportPoint(Vector3(_screen, 0));
    return ViewportPointToRay({v.x, v.y});
}

Matrix4 Camera::ViewMatrix() const {
    // View space: x right, y up, looking down -z. Our forward is +z, so the z axis flips; the
    // handedness changes with it, which the renderer allows for in its face winding.
    const Matrix4 toLocal = glm::mat4_cast(glm::inverse(transform->Rotation())) *
                            glm::translate(Matrix4(1), -transform->Position());
    return glm::scale(Matrix4(1), Vector3(1, 1, -1)) * toLocal;
}

Matrix4 Camera::ProjectionMatrix() const {
    const Vector2 half = HalfExtents(*this);
    // A perspective frustum needs a near plane above zero, while an orthographic one may start
    // behind the camera.
    const float n = std::max(nearClipPlane, orthographic ? -1e6f : 1e-4f);
    const float f = std::max(farClipPlane, n + 1e-3f);
    if (orthographic) return glm::ortho(-half.x, half.x, -half.y, half.y, n, f);
    return glm::frustum(-half.x * n, half.x * n, -half.y * n, half.y * n, n, f);
}

void Camera::OnEnable() {
    detail::RenderRegistry::Enlist(gameObject->GetScene(), &detail::RenderRegistry::cameras, this, enlisted);
}

void Camera::OnDisable() {
    detail::RenderRegistry::Delist(gameObject->GetScene(), &detail::RenderRegistry::cameras, this, enlisted);
}
