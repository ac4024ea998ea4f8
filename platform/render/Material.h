#pragma once
// Material: how a surface looks. Shared between renderers through std::shared_ptr<Material>:
// changing a shared material's colour recolours every part drawn with it in the next frame.
#include "platform/core/Math.h"

#include <memory>
#include <string>

class Texture;

struct Material {
    std::string name;
    /// As seen on screen (sRGB), like every colour the game sets, except emission.
    Color color = Color::White();
    /// 0: a dielectric (plastic, paint); 1: a metal, whose reflections take the colour.
    float metallic = 0;
    /// 0: rough and matte; 1: mirror-smooth with a tight highlight.
    float smoothness = 0.5f;
    /// Light the surface gives off itself, in linear light added after lighting: 1 is about as
    /// bright as a white surface in full light, and brighter parts glow.
    Color emission = Color::Black();
    /// Optional: multiplies the colour; its alpha is a height turned into relief by bumpiness.
    std::shared_ptr<Texture> texture;
    float bumpiness = 0;
    /// Blended by colour alpha and drawn after opaque surfaces, without writing depth.
    bool transparent = false;

    static std::shared_ptr<Material> Make(std::string _name, Color _color, float _metallic = 0,
                                          float _smoothness = 0.5f) {
        auto m = std::make_shared<Material>();
        m->name = std::move(_name);
        m->color = _color;
        m->metallic = _metallic;
        m->smoothness = _smoothness;
        return m;
    }
};
