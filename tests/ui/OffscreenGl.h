#pragma once
// A GL 3.3 core context on a hidden SDL window (SDL's offscreen driver needs no display), and a
// framebuffer of a chosen size that tests draw into and read back.
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <stb/stb_image_write.h>

#include <cstdlib>
#include <string>
#include <vector>

class OffscreenGl {
public:
    /// The one context of the test program, made at first use; check Ok().
    static OffscreenGl& Shared() {
        static OffscreenGl gl;
        return gl;
    }
    bool Ok() const { return context != nullptr; }
    const std::string& Error() const { return error; }

    /// Binds a fresh _width x _height framebuffer cleared to _background.
    void Target(int _width, int _height, Color _background) {
        if (fbo) Release();
        width = _width;
        height = _height;
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colour);
        glBindRenderbuffer(GL_RENDERBUFFER, colour);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
        glViewport(0, 0, width, height);
        glClearColor(_background.r, _background.g, _background.b, _background.a);
        glClear(GL_COLOR_BUFFER_BIT);
    }

    /// The framebuffer's pixels; Pixel(x, y) counts y from the bottom, as screen points do.
    void Read() {
        pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), {});
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    }
    Color32 Pixel(int _x, int _y) const {
        return pixels[static_cast<size_t>(_y) * static_cast<size_t>(width) + static_cast<size_t>(_x)];
    }
    /// Pixels in [_x0, _x1) x [_y0, _y1) that satisfy _test.
    template <class F> int Count(int _x0, int _y0, int _x1, int _y1, F&& _test) const {
        int n = 0;
        for (int y = std::max(0, _y0); y < std::min(height, _y1); ++y)
            for (int x = std::max(0, _x0); x < std::min(width, _x1); ++x)
                n += _test(Pixel(x, y)) ? 1 : 0;
        return n;
    }
    /// Writes what was read last, top row first.
    bool SavePng(const std::string& _path) const {
        std::vector<Color32> flipped(pixels.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                flipped[static_cast<size_t>(height - 1 - y) * static_cast<size_t>(width) +
                        static_cast<size_t>(x)] = Pixel(x, y);
        return stbi_write_png(_path.c_str(), width, height, 4, flipped.data(), width * 4) != 0;
    }

private:
    OffscreenGl() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0); // run by hand too, without a display
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            error = SDL_GetError();
            return;
        }
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        window = SDL_CreateWindow("hud tests", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window) context = SDL_GL_CreateContext(window);
        if (!context) error = SDL_GetError();
    }
    ~OffscreenGl() {
        if (fbo) Release();
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void Release() {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        glDeleteRenderbuffers(1, &colour);
        fbo = colour = 0;
    }

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::string error;
    GLuint fbo = 0, colour = 0;
    int width = 0, height = 0;
    std::vector<Color32> pixels;
};
