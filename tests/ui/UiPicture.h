#pragma once
// Drawing a scene's UI into the offscreen framebuffer and reading its labels back: shared by the
// toolkit's showcase and the game's HUD showcase.
#include "OffscreenGl.h"

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace UiPicture {
/// Draws _scene's UI over _background on a screen-sized target, reads it back and writes _png.
inline void Draw(OffscreenGl& _gl, UiRenderer& _renderer, Scene& _scene, Color _background,
                 const char* _png) {
    _gl.Target(Screen::Width(), Screen::Height(), _background);
    _renderer.Draw(_scene, Screen::Width(), Screen::Height());
    _gl.Read();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    _gl.SavePng(_png);
}

/// Pixels of a label's own colour in its box, in what _gl read last.
inline int Ink(const OffscreenGl& _gl, const Text* _t) {
    const auto c = _t->GetComponent<RectTransform>()->ScreenCorners();
    const Color32 want = Color32::From(_t->color);
    return _gl.Count(static_cast<int>(c[0].x), static_cast<int>(c[0].y), static_cast<int>(c[2].x),
                     static_cast<int>(c[2].y), [&](Color32 _p) {
                         return std::abs(_p.r - want.r) < 12 && std::abs(_p.g - want.g) < 12 &&
                                std::abs(_p.b - want.b) < 12;
                     });
}
} // namespace UiPicture
