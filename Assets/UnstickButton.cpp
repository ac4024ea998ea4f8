// The unstick button: a glossy button in the bottom bar whose icon tells whether the next press
// shakes the back wall or clears it.
#include "Assets/HudKit.h"
#include "Assets/HudSections.h"
#include "Assets/PowerIcons.h"
#include "Assets/Scripts/Unstuck.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Hud;

namespace {
constexpr Color unstickTop{0.35f, 0.85f, 0.95f}, unstickBottom{0.1f, 0.45f, 0.75f};
constexpr float buttonGap = 12;
constexpr float glyphSize = 56;
} // namespace

void BuildUnstickButton(Transform* _hud) {
    Image* face = Panel(
        _hud, "Unstick Button",
        At({1, 0}, {-16 - bottomButtonSize - buttonGap, 16}, {bottomButtonSize, bottomButtonSize}, {1, 0}),
        GlossyButton(unstickTop, unstickBottom), Color::White());
    auto* unstuck = face->gameObject->AddComponent<Unstuck>();
    unstuck->shakeIcon = PowerIcons::Shake(96);
    unstuck->clearIcon = PowerIcons::Clear(96);
    unstuck->unstuckImage = Panel(face->transform, "Glyph", At({0.5f, 0.5f}, {0, 0}, {glyphSize, glyphSize}),
                                  unstuck->shakeIcon, Color::White());
    face->gameObject->AddComponent<Button>()->onClick.AddListener([unstuck] { unstuck->Unstick(); });
}
