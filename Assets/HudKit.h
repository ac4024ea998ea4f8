#pragma once
// The HUD's building blocks and its measures and colours, shared by the HUD's sections (the top
// and bottom bars, the panels, the pop-ups). Private to Assets/. Everything is laid out on the
// 540 × 960 portrait reference; the canvas scales it to the screen.
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

#include <memory>
#include <string>

class Image;
class RectTransform;
class Transform;

namespace Hud {
// ---------------------------------------------------------------- the HUD's measures
// Laid out on a 540 × 960 portrait reference; the canvas scales it to the screen.
inline constexpr Vector2 referenceSize{540, 960};
inline constexpr float topBarHeight = 112;
inline constexpr float counterWidth = 150, counterHeight = 54;
inline constexpr float iconSize = 40;
inline constexpr float xpBarWidth = 170, xpBarHeight = 16;
inline constexpr float bottomButtonSize = 72;
inline constexpr float bottomBarHeight = bottomButtonSize + 2 * 16; // the buttons and their margins
inline constexpr float flyingIconSize = 34;

// ---------------------------------------------------------------- the HUD's look
inline constexpr Color panelColor{0.06f, 0.05f, 0.12f, 0.78f};
inline constexpr Color panelBorder{1.0f, 0.8f, 0.3f, 0.9f};
inline constexpr Color goldText{1.0f, 0.86f, 0.35f};
inline constexpr Color whiteText{1, 1, 1};
inline constexpr Color xpBack{0.15f, 0.12f, 0.25f, 0.9f};
inline constexpr Color xpFill{0.35f, 0.85f, 1.0f};
inline constexpr Color bannerColor{0.85f, 0.15f, 0.3f, 0.95f};
inline constexpr Color prestigeColor{0.55f, 0.25f, 0.85f, 0.95f};
inline constexpr Color buttonColor{0.95f, 0.75f, 0.2f};
inline constexpr Color buttonTop{1.0f, 0.62f, 0.2f}, buttonBottom{0.9f, 0.32f, 0.05f};
inline constexpr Color prizeTop{0.75f, 0.35f, 1.0f}, prizeBottom{0.42f, 0.12f, 0.75f};
inline constexpr Color markerColor{1.0f, 0.25f, 0.2f};
// The power purchase buttons, on the power page and on the rail. One the player cannot afford
// greys, but stays opaque: its price must stay legible.
inline constexpr Color powerTop{0.32f, 0.2f, 0.62f}, powerBottom{0.16f, 0.08f, 0.36f};
inline constexpr Color powerPriceBack{0.05f, 0.03f, 0.12f, 0.85f};
inline constexpr Color powerDisabled{0.6f, 0.6f, 0.66f, 1};

/// Where a HUD element sits in its parent: anchors, pivot, anchored position and size.
struct Layout {
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f};
    Vector2 position{0, 0}, size{100, 100};
};
/// Stretched over the whole parent.
Layout Fill();
/// Anchored at one point of the parent.
Layout At(Vector2 _anchor, Vector2 _pos, Vector2 _size, Vector2 _pivot = {0.5f, 0.5f});

/// An empty element under _parent, created in _parent's scene.
RectTransform* Element(Transform* _parent, const char* _name, const Layout& _l);
/// An image element; _sprite may be none (a plain rectangle of _color).
Image* Panel(Transform* _parent, const char* _name, const Layout& _l, std::shared_ptr<Sprite> _sprite,
             Color _color);
/// A bold outlined label with a drop shadow.
Text* Label(Transform* _parent, const char* _name, const Layout& _l, const std::string& _text, float _size,
            Color _color, TextAnchor _align = TextAnchor::MiddleCenter);
/// A framed rounded panel whose corners stay put when it stretches.
std::shared_ptr<Sprite> Panel9(Color _border);
/// A button face: a vertical gradient with a gloss band and a white frame.
std::shared_ptr<Sprite> GlossyButton(Color _top, Color _bottom);
} // namespace Hud
