#pragma once
// UiEventSystem: routes the primary pointer to the HUD. The app hands it every touch first;
// a touch that begins on a HUD control (a button, slider, scroll bar, scroll view, or any
// graphic marked as a raycast target) belongs to the HUD until it ends, and the app keeps it
// away from the game, so no coin drops under a button:
//
//   if (!ui->PointerDown(p)) InputFeed::PointerDown(p);   // likewise for moves and ups
//
// Hit tests follow drawing order: the topmost element under the point wins (later siblings over
// earlier ones, higher canvases over lower). Inactive objects, disabled components, groups that
// do not block raycasts and what a mask clips away are not hit.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"

#include <vector>

class Canvas;
class Component;
class GameObject;
class Scene;

struct UiEventSettings {
    /// How far, in screen pixels, a touch moves before a press inside a scroll view becomes a drag.
    float dragThreshold = 12;
};

class UiEventSystem final : public SceneSystem {
public:
    /// Routes touches to the HUD of _scene, which must outlive it (as a scene system it does).
    explicit UiEventSystem(Scene& _scene, UiEventSettings _settings = {});

    /// True when the touch is the HUD's: keep it from the game until it ends.
    bool PointerDown(Vector2 _screenPoint);
    /// True while the current touch is the HUD's.
    bool PointerMove(Vector2 _screenPoint);
    /// True when the touch that ends was the HUD's.
    bool PointerUp(Vector2 _screenPoint);
    /// Whether a touch held now began on the HUD.
    bool HoldsPointer() const { return captured; }

    /// The topmost HUD element under the point that takes touches, or none.
    GameObject* RaycastTarget(Vector2 _screenPoint);
    bool IsPointerOverHud(Vector2 _screenPoint) { return RaycastTarget(_screenPoint) != nullptr; }

    void OnComponentFreed(Component& _c) override;

private:
    void Cancel();

    Scene& scene;
    UiEventSettings settings;
    std::vector<Canvas*> canvases; // reused storage
    bool captured = false;
    bool dragging = false;
    Vector2 pressPosition{0, 0};
    Ref<Component> press; // the control that took the press, if any
    Ref<Component> drag;  // the control that takes a drag, if any
};
