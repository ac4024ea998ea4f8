/*
 * Sets the camera's orthographic size at start and again whenever the screen's width or height
 * changes.
 */
#include "Assets/Scripts/CameraScaler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

#include <algorithm>

float CameraScaler::SizeFor(int _width, int _height) {
    const float a = h_amount * 0.5f;
    const float b = w_amount * 0.5f * static_cast<float>(_height) / static_cast<float>(std::max(_width, 1));
    return std::max(a, b);
}

void CameraScaler::Start() {
    cam = GetComponent<Camera>();
    Fit();
}

void CameraScaler::Update() {
    if (Screen::Width() != current_w || Screen::Height() != current_h) Fit();
}

void CameraScaler::Fit() {
    current_w = Screen::Width();
    current_h = Screen::Height();
    if (cam) cam->orthographicSize = SizeFor(current_w, current_h);
}
