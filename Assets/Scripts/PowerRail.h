#pragma once
// PowerRail: a row of compact power purchase buttons docked just above the HUD's bottom bar, shown
// on screens tall enough to leave room under the machine (CameraFraming decides and sizes it).
// Its buttons are ordinary PowerUI buttons; as the rail stays on screen, it brings their
// affordability up to date whenever the token count changes, where the power page does so each
// time it is shown. It steps aside (fades out and takes no touches) while a plinko game is on, so
// the board's odds line and the game's coin have the bottom of the screen.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

#include <vector>

class CanvasGroup;
class PowerUI;
class RectTransform;

class PowerRail : public Behaviour {
public:
    // ------------------------------------------------ set by the scene
    /// The rail's purchase buttons, left to right; entries may be none.
    std::vector<Ref<PowerUI>> buttons;
    /// Each button's icon, in the same order; square, it grows with the rail within its button.
    std::vector<Ref<RectTransform>> icons;
    /// Reference units: the price tag's height under each icon, and the margins around the icon.
    float priceHeight = 26, margin = 6;
    /// The rail's fading group; may be none (then it never steps aside).
    Ref<CanvasGroup> group;
    /// Seconds to fade out or back in.
    float fadeTime = 0.25f;

    /// Shows the rail, _height reference units tall (its buttons and icons follow).
    void Show(float _height);
    void Hide();
    bool Shown() const;
    /// Whether it is on screen and takes touches (shown, and no plinko game on).
    bool Usable() const;
    /// The height the rail was last shown at, in reference units.
    float Height() const { return height; }

    /// Purchases through the rail's buttons (statistics).
    int Purchases() const;

    void OnEnable() override;
    void Update() override;

private:
    void Refresh();
    float height = 0;
    int seenTokens = -1;
};
