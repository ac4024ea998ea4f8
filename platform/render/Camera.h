#pragma once
// Camera: the view the scene is drawn from. It looks along its transform's forward (+z), with
// its up (+y) at the top of the screen. Its conversions work without a window (headless runs
// and tests), from the screen size in Screen.
//
// Screen points are pixels, origin bottom left, y up; their z is a distance in world units in
// front of the camera. Viewport points run from (0, 0) bottom left to (1, 1) top right.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ray.h"

class Camera : public Component {
public:
    Camera() = default;
    Camera(const Camera& _other);
    ~Camera() override;

    bool orthographic = true;
    /// Half the visible height in world units (orthographic).
    float orthographicSize = 5;
    /// Vertical field of view in degrees (perspective).
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.07f, 0.07f, 0.1f, 1};

    /// The camera whose object is tagged "MainCamera", else the first active camera of the
    /// current scene; none when it has no active camera.
    static Camera* Main();

    /// Width over height of the screen.
    float Aspect() const;
    Vector3 WorldToScreenPoint(const Vector3& _world) const;
    Vector3 WorldToViewportPoint(const Vector3& _world) const;
    Vector3 ScreenToViewportPoint(const Vector3& _screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& _viewport) const;
    /// The world point at screen point (x, y), z world units in front of the camera.
    Vector3 ScreenToWorldPoint(const Vector3& _screen) const;
    /// From the near plane through the screen point (orthographic: along the view direction).
    Ray ScreenPointToRay(const Vector2& _screen) const;
    Ray ViewportPointToRay(const Vector2& _viewport) const;

    /// World to view space, in the graphics convention (the camera looks along view -z).
    Matrix4 ViewMatrix() const;
    /// View space to clip space for the current screen shape.
    Matrix4 ProjectionMatrix() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    bool enlisted = false;
};
