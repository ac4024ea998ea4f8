#pragma once
// Canvas: the root of a HUD hierarchy, drawn over the 3D scene (a screen-overlay canvas). It
// scales with the screen from a reference resolution: its object's scale becomes the scale
// factor and its rectangle the screen size divided by it, so the HUD is laid out once in
// reference units and fits any phone. Its rectangle is centred on the screen, so world positions
// below it are screen pixels.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/ui/detail/UiPart.h"

#include <vector>

class Scene;

class Canvas final : public Behaviour, public detail::UiPart {
public:
    /// The screen size the HUD is laid out for.
    Vector2 referenceResolution{540, 960};
    /// 0 scales with the screen's width, 1 with its height, between: a blend (in log space).
    float matchWidthOrHeight = 0.5f;
    /// Canvases draw in ascending order (then in creation order); the last drawn is on top.
    int sortingOrder = 0;

    Canvas();
    Canvas(const Canvas& _other);
    ~Canvas() override;

    /// Screen pixels per reference unit for the current screen size.
    float ScaleFactor() const;
    /// Sizes the canvas to the screen (when the screen or the settings changed) and places every
    /// element below it. Runs each frame before the game's updates, and before drawing and hit
    /// tests; call it to see a change of anchors or sizes at once.
    void UpdateLayout();

    /// The active canvases of _scene in drawing order, into _out (its storage is reused).
    static void CanvasesOf(const Scene& _scene, std::vector<Canvas*>& _out);

    void Awake() override;
    void Update() override;

private:
    Vector2 appliedScreen{-1, -1};
    Vector2 appliedReference{-1, -1};
    float appliedMatch = -1;
    bool referenceWarned = false;
    uint64_t creation;
};
