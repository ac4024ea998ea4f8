#pragma once
// PlinkoLabels: the plinko slots' labels, drawn over the 3D board. The labels are HUD text on a
// canvas of their own; each frame they are shown while the board is shown and placed over their
// slots, so they stay on them while the camera glides; the board's odds line below them keeps
// within the screen's width. On the canvas's object, which stays active.
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

class RectTransform;

class PlinkoLabels : public Behaviour {
public:
    struct Anchor {
        Ref<Transform> slot;      // the point of the slot the label stands on
        Ref<RectTransform> label; // anchored at the canvas's centre
    };
    /// The board whose visibility the labels follow (scene).
    Ref<GameObject> board;
    /// The labels' parent, shown and hidden with the board (scene).
    Ref<GameObject> group;
    std::vector<Anchor> anchors;
    /// "Tap to drop" over the drop area, shown while the game's coin may be dropped; may be none.
    Ref<GameObject> dropHint;
    /// The odds line along the screen's foot, bottom-anchored in the canvas's middle: kept as wide
    /// as the canvas less oddsMargin a side, at most oddsMaxWidth reference units; may be none.
    Ref<RectTransform> oddsLine;
    float oddsMaxWidth = 520, oddsMargin = 10;

    void Update() override;
    /// Places every label over its slot for the camera as it stands now.
    void Place();
};
