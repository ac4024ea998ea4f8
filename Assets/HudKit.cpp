/*
 * Turns a Layout into HUD elements. Element creates the object and copies the layout to its
 * RectTransform; Panel and Label build on it, adding an image or a text. Fill and At make the
 * usual layouts, and Panel9 and GlossyButton make sprites to pass to Panel.
 */
#include "Assets/HudKit.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace Hud;

RectTransform* Hud::Element(Transform* _parent, const char* _name, const Hud::Layout& _l) {
    GameObject* go = _parent->gameObject->GetScene().CreateObject(_name, _parent);
    auto* rect = go->AddComponent<RectTransform>();
    rect->anchorMin = _l.anchorMin;
    rect->anchorMax = _l.anchorMax;
    rect->pivot = _l.pivot;
    rect->sizeDelta = _l.size;
    rect->SetAnchoredPosition(_l.position);
    return rect;
}

Image* Hud::Panel(Transform* _parent, const char* _name, const Hud::Layout& _l,
                  std::shared_ptr<Sprite> _sprite, Color _color) {
    auto* image = Element(_parent, _name, _l)->gameObject->AddComponent<Image>();
    image->sprite = std::move(_sprite);
    image->color = _color;
    return image;
}

Text* Hud::Label(Transform* _parent, const char* _name, const Hud::Layout& _l, const std::string& _text,
                 float _size, Color _color, TextAnchor _align) {
    auto* text = Element(_parent, _name, _l)->gameObject->AddComponent<Text>();
    text->text = _text;
    text->fontSize = _size;
    text->color = _color;
    text->alignment = _align;
    text->bold = true;
    // Outline and shadow scale with the font, so labels keep one look: at size 24 the outline is
    // 2.16 wide and the shadow falls 1.44.
    text->outlineWidth = _size * 0.09f;
    text->shadowOffset = {0, -_size * 0.06f};
    return text;
}

std::shared_ptr<Sprite> Hud::Panel9(Color _border) {
    RoundedRectSettings r;
    r.width = r.height = 64;
    r.radius = 18;
    r.borderColor = _border;
    r.borderWidth = 3;
    return Sprite::RoundedRect(r); // its corners stay put when it stretches
}

std::shared_ptr<Sprite> Hud::GlossyButton(Color _top, Color _bottom) {
    RoundedRectSettings r;
    r.width = r.height = 96;
    r.radius = 26;
    r.fillTop = _top;
    r.fillBottom = _bottom;
    r.borderColor = Color{1, 1, 1, 0.85f};
    r.borderWidth = 3;
    r.gloss = 0.6f;
    return Sprite::RoundedRect(r);
}

// With the anchors on opposite corners, size is what is added to the parent's size, so zero means
// an exact fit.
Hud::Layout Hud::Fill() {
    return {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
}
// Both anchors share one point, so _size is the element's real size. The pivot comes last here but
// third in Layout.
Hud::Layout Hud::At(Vector2 _anchor, Vector2 _pos, Vector2 _size, Vector2 _pivot) {
    return {_anchor, _anchor, _pivot, _pos, _size};
}
