/*
 * Shows the label group with the board and, while it is visible, updates the drop hint, fits the
 * odds line and places the labels for the camera's current view.
 */
#include "Assets/Scripts/PlinkoLabels.h"

#include "Assets/Scripts/DailyPlinkoManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

void PlinkoLabels::Update() {
    const bool shown = board && board->ActiveInHierarchy();
    if (group && group->ActiveSelf() != shown) group->SetActive(shown);
    if (!shown) return;
    if (dropHint) {
        const DailyPlinkoManager* plinko = DailyPlinkoManager::Instance();
        const bool mayDrop = plinko && plinko->isActive && !plinko->coinDropped;
        if (dropHint->ActiveSelf() != mayDrop) dropHint->SetActive(mayDrop);
    }
    // A canvas 400 wide gives 380 and one 800 wide is capped at 520; the outer max keeps a canvas
    // narrower than both margins from giving a negative width.
    if (const auto* canvasRect = GetComponent<RectTransform>(); oddsLine && canvasRect)
        oddsLine->sizeDelta.x =
            std::max(0.f, std::min(oddsMaxWidth, canvasRect->Rect().width - 2 * oddsMargin));
    Place();
}

void PlinkoLabels::Place() {
    Camera* cam = Camera::Main();
    auto* canvasRect = GetComponent<RectTransform>();
    if (!cam || !canvasRect) return;
    for (const Anchor& a : anchors) {
        if (!a.slot || !a.label) continue;
        // Goes from world to screen to canvas coordinates; a label keeps its last position when
        // the conversion fails.
        const Vector3 screen = cam->WorldToScreenPoint(a.slot->Position());
        Vector2 local(0);
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*canvasRect, Vector2(screen), local))
            a.label->SetAnchoredPosition(local);
    }
}
