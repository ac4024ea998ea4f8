#pragma once
// Small pictures of the game drawn in code for the tutorial pages and the house adverts: they
// are put together from images of these sprites. Private to Assets/.
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

#include <memory>

class Image;
class Transform;

namespace HudPictures {
/// A chevron pointing down, with rounded arms.
std::shared_ptr<Sprite> Chevron(int _size, Color _color);
/// A ring of _width pixels: the ripple of a tap.
std::shared_ptr<Sprite> Ring(int _size, Color _color, float _width);
/// The token: silver with a red inlay, as on the token counter.
std::shared_ptr<Sprite> Token(int _size = 96);
/// An image of _sprite at _pos (centre) of _size under _parent, anchored at its centre.
Image* Put(Transform* _parent, const char* _name, std::shared_ptr<Sprite> _sprite, Vector2 _pos,
           Vector2 _size, Color _color = Color::White());
} // namespace HudPictures
