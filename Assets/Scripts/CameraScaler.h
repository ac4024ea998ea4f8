#pragma once
// CameraScaler: fits the orthographic camera to the screen's shape, so that a fixed width and a
// fixed height of the machine are always visible.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

class Camera;

class CameraScaler : public Behaviour {
public:
    void Start() override;
    void Update() override;

    /// The orthographic size (half the visible height) that shows both amounts on a W × H screen.
    static float SizeFor(int _width, int _height);

private:
    void Fit();
    int current_w = 0;
    int current_h = 0;
    static constexpr float w_amount = 33.5f; // scene width that must always be visible
    static constexpr float h_amount = 20.f;  // scene height that must always be visible
    Ref<Camera> cam;
};
