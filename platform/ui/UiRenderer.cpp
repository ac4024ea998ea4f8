/*
 * Draws a scene's HUD canvases with OpenGL as a list of textured quads. Each frame Draw saves the
 * GL state, walks every canvas, and lets Visitor turn images and texts into vertices and batches;
 * Submit then uploads and draws them in walk order, and the saved state is put back. The scissor,
 * clip box and tint stack in Impl describe the node being visited, so Enter must set them before
 * Quad and TintOf read them. Sprite textures are made on first use and swept once their sprites
 * are gone. Creation, drawing and destruction need the GL context current.
 */
#include "platform/ui/UiRenderer.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTexture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/detail/Font.h"
#include "platform/ui/detail/UiWalk.h"

#include "platform/gl/Gl.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>
#include <vector>

namespace {
using detail::Affine2;
using detail::GlyphAtlas;
using detail::ScreenBox;
using detail::UiPartKind;

// One shader for everything: mode 0 samples a sprite, 1 a distance-field glyph, 2 is a plain colour.
const char* vertexBody = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aOutline;
layout(location = 4) in vec2 aParams;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vOutline;
out vec2 vParams;
void main() {
    vUv = aUv;
    vColor = aColor;
    vOutline = aOutline;
    vParams = aParams;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Output is premultiplied; sprites are uploaded premultiplied.
const char* fragmentBody = R"(
in vec2 vUv;
in vec4 vColor;
in vec4 vOutline;
in vec2 vParams;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 tint = vec4(vColor.rgb * vColor.a, vColor.a);
    if (vParams.x < 0.5) {
        fragColor = texture(uTexture, vUv) * tint;
    } else if (vParams.x < 1.5) {
        float d = texture(uTexture, vUv).r;
        float w = max(fwidth(d) * 0.7, 0.002);
        float face = smoothstep(0.5 - w, 0.5 + w, d);
        float edge = smoothstep(vParams.y - w, vParams.y + w, d);
        vec4 line = vec4(vOutline.rgb * vOutline.a, vOutline.a);
        fragColor = tint * face + line * edge * (1.0 - face);
    } else {
        fragColor = tint;
    }
}
)";

// One corner of a quad, four in a row per quad. Init describes this layout to GL field by field,
// so a change here needs the matching attribute pointer and shader input changed too.
struct Vertex {
    float x, y, u, v;
    uint8_t color[4];
    uint8_t outline[4];
    // The mode picks the shader's branch; edge is the distance-field value where a glyph's outline
    // ends.
    float mode, edge;
};

// A clip rectangle in whole window pixels, or no clipping while on is false. Quads with unequal
// scissors cannot share a batch, hence the comparison.
struct Scissor {
    bool on = false;
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Scissor&) const = default;
};

// A run of consecutive quads that one draw call can paint. Both numbers count quads; Submit turns
// them into indices.
struct Batch {
    GLuint texture = 0;
    Scissor scissor;
    GLsizei firstQuad = 0, quads = 0;
};

// The weak pointer lets the sprite die while its texture is cached; Sweep then sees it expired and
// deletes the texture.
struct SpriteTexture {
    std::weak_ptr<Sprite> sprite;
    GLuint texture = 0;
};

// What one enabled Selectable adds while the walk is inside its object. The owner tells Leave
// whose entry it is; with children set the tint covers every graphic below, otherwise the target
// graphic alone.
struct Tint {
    const GameObject* owner;
    const Graphic* graphic;
    Color tint;
    bool children;
};

// The values reach the shader as floats, which splits them at 0.5 and 1.5, so the numbers must
// stay in step with the shader source.
enum Mode { SpriteMode = 0, GlyphMode = 1, ColourMode = 2 };

void Pack(uint8_t _out[4], const Color& _c) {
    const Color32 c = Color32::From(_c);
    _out[0] = c.r;
    _out[1] = c.g;
    _out[2] = c.b;
    _out[3] = c.a;
}

Color Multiply(const Color& _a, const Color& _b) {
    return {_a.r * _b.r, _a.g * _b.g, _a.b * _b.b, _a.a * _b.a};
}

// The state Draw changes, put back afterwards: the 3D renderer's settings stay its own.
struct SavedState {
    // The texture and sampler are those of unit 0, the unit the HUD draws with; activeTexture is
    // whichever unit was current before.
    GLint program = 0, vao = 0, arrayBuffer = 0, activeTexture = 0, texture = 0, sampler = 0;
    GLint viewport[4] = {}, scissorBox[4] = {};
    GLint blendSrcRgb = 0, blendDstRgb = 0, blendSrcAlpha = 0, blendDstAlpha = 0, blendEqRgb = 0,
          blendEqAlpha = 0;
    GLboolean blend = 0, depthTest = 0, stencilTest = 0, cull = 0, scissor = 0, depthMask = 0;
    GLint unpackAlignment = 4;

    void Save() {
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
        // Read before the next line switches to unit 0, or the caller's unit would be lost. The
        // texture and sampler queries that follow answer for the active unit.
        glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv(GL_SAMPLER_BINDING, &sampler);
        glGetIntegerv(GL_VIEWPORT, viewport);
        glGetIntegerv(GL_SCISSOR_BOX, scissorBox);
        glGetIntegerv(GL_BLEND_SRC_RGB, &blendSrcRgb);
        glGetIntegerv(GL_BLEND_DST_RGB, &blendDstRgb);
        glGetIntegerv(GL_BLEND_SRC_ALPHA, &blendSrcAlpha);
        glGetIntegerv(GL_BLEND_DST_ALPHA, &blendDstAlpha);
        glGetIntegerv(GL_BLEND_EQUATION_RGB, &blendEqRgb);
        glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blendEqAlpha);
        glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpackAlignment);
        blend = glIsEnabled(GL_BLEND);
        depthTest = glIsEnabled(GL_DEPTH_TEST);
        stencilTest = glIsEnabled(GL_STENCIL_TEST);
        cull = glIsEnabled(GL_CULL_FACE);
        scissor = glIsEnabled(GL_SCISSOR_TEST);
    }
    static void Set(GLenum _cap, GLboolean _on) { _on ? glEnable(_cap) : glDisable(_cap); }
    void Restore() const {
        glUseProgram(static_cast<GLuint>(program));
        // The index buffer binding belongs to the vertex array, so this brings it back too; the
        // array buffer does not and needs its own call.
        glBindVertexArray(static_cast<GLuint>(vao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
        // Unit 0 gets its texture back first; the caller's active unit is selected after that, or
        // the texture would land on the wrong unit.
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
        glBindSampler(0, static_cast<GLuint>(sampler));
        glActiveTexture(static_cast<GLenum>(activeTexture));
        glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
        glScissor(scissorBox[0], scissorBox[1], scissorBox[2], scissorBox[3]);
        glBlendFuncSeparate(static_cast<GLenum>(blendSrcRgb), static_cast<GLenum>(blendDstRgb),
                            static_cast<GLenum>(blendSrcAlpha), static_cast<GLenum>(blendDstAlpha));
        glBlendEquationSeparate(static_cast<GLenum>(blendEqRgb), static_cast<GLenum>(blendEqAlpha));
        glDepthMask(depthMask);
        glPixelStorei(GL_UNPACK_ALIGNMENT, unpackAlignment);
        Set(GL_BLEND, blend);
        Set(GL_DEPTH_TEST, depthTest);
        Set(GL_STENCIL_TEST, stencilTest);
        Set(GL_CULL_FACE, cull);
        Set(GL_SCISSOR_TEST, scissor);
    }
};
} // namespace

struct UiRenderer::Impl {
    GLuint program = 0, vao = 0, vbo = 0, ibo = 0, white = 0, atlas = 0;
    GLint uScreen = -1, uTexture = -1;
    // The atlas version last uploaded. Submit uploads the whole atlas again when the current
    // version differs.
    uint32_t atlasVersion = 0;
    // How many quads the index buffer covers at present; it grows and is not shrunk.
    size_t indexQuads = 0;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    std::vector<Tint> tints;
    std::vector<Canvas*> canvases;
    // Scratch space for premultiplied pixels, kept between sprites to save allocations.
    std::vector<uint8_t> upload;
    // Keyed by serial and not by address, because a new sprite may be allocated where a dead one
    // was and would then show the old picture.
    std::unordered_map<uint64_t, SpriteTexture> sprites;
    int64_t frames = 0;
    UiRendererStats stats;
    Scissor scissor; // of the element being drawn
    // The same clip as the scissor, in unrounded form, which Quad uses to drop what lies wholly
    // outside.
    ScreenBox clip;

    // Also runs after a failed Init. Names not yet created are still 0, which GL's delete calls
    // ignore.
    ~Impl() {
        for (auto& [serial, s] : sprites)
            glDeleteTextures(1, &s.texture);
        const GLuint textures[] = {white, atlas};
        glDeleteTextures(2, textures);
        glDeleteBuffers(1, &vbo);
        glDeleteBuffers(1, &ibo);
        glDeleteVertexArrays(1, &vao);
        glDeleteProgram(program);
    }

    bool Init() {
        const bool desktop = gl_detail::IsDesktopGl();
        const int version = gl_detail::GlVersion();
        // Versions are major times ten plus minor, so 33 is 3.3 and 30 is ES 3.0.
        if (version < (desktop ? 33 : 30)) {
            Log::Error("HUD renderer needs OpenGL 3.3 or OpenGL ES 3.0; the context offers " +
                       std::to_string(version / 10) + "." + std::to_string(version % 10));
            return false;
        }
        // The shader bodies carry no version line because it must come first and differs by
        // platform. ES also needs a default float precision in fragment shaders.
        const std::string header =
            desktop ? "#version 330 core\n" : "#version 300 es\nprecision mediump float;\n";
        std::string log;
        program = gl_detail::BuildProgram(header + vertexBody, header + fragmentBody, log);
        if (!program) {
            Log::Error("HUD shader does not build: " + log);
            return false;
        }
        uScreen = glGetUniformLocation(program, "uScreen");
        uTexture = glGetUniformLocation(program, "uTexture");

        // Init runs outside SavedState, so it keeps the bindings it replaces and puts them back
        // itself.
        GLint previousVao = 0, previousBuffer = 0, previousTexture = 0;
        glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousVao);
        glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glGenBuffers(1, &ibo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Bound while the vertex array is bound, which records it; Submit then gets the index
        // buffer by binding the vertex array alone.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
        const auto stride = static_cast<GLsizei>(sizeof(Vertex));
        auto at = [](size_t _offset) { return reinterpret_cast<const void*>(_offset); };
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
        glEnableVertexAttribArray(2);
        // GL_TRUE maps bytes 0 to 255 onto 0 to 1, so the shader sees ordinary colours.
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, outline)));
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, mode)));
        ReserveIndices(1024);
        glBindVertexArray(static_cast<GLuint>(previousVao));
        glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));

        const uint8_t pixel[4] = {255, 255, 255, 255};
        // Gives a colour quad something to bind when it opens the first batch of a frame.
        white = MakeTexture(1, 1, GL_RGBA8, GL_RGBA, pixel, false);
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
        return glGetError() == GL_NO_ERROR;
    }

    // Call with the renderer's vertex array bound.
    void ReserveIndices(size_t _quads) {
        // At least doubles on growth, so a slowly growing HUD does not rebuild the buffer every
        // frame: from 1024, a need for 1500 gives 2048, and a need for 5000 gives 5000.
        if (_quads <= indexQuads) return;
        indexQuads = std::max(_quads, indexQuads * 2);
        std::vector<uint32_t> idx(indexQuads * 6);
        for (size_t q = 0; q < indexQuads; ++q) {
            const auto b = static_cast<uint32_t>(q * 4);
            // Two triangles sharing the diagonal from corner 0 to corner 2. The second quad, for
            // example, gets 4, 5, 6 and 6, 7, 4. The pattern does not depend on the frame's
            // contents, so the buffer can be kept.
            const uint32_t quad[6] = {b, b + 1, b + 2, b + 2, b + 3, b};
            std::copy(quad, quad + 6, idx.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * sizeof(uint32_t)),
                     idx.data(), GL_STATIC_DRAW);
    }

    // Leaves the new texture bound on the active unit and the unpack alignment at 1; putting those
    // back is up to the caller.
    static GLuint MakeTexture(int _w, int _h, GLint _internal, GLenum _format, const void* _pixels,
                              bool _mips) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        // Rows are tightly packed. With GL's default alignment of 4, a one-channel image whose
        // width is not a multiple of 4 would be read skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (_mips && _format == GL_RGBA && _pixels)
            gl_detail::TexImageWithMips(_internal, _w, _h, static_cast<const uint8_t*>(_pixels), false);
        else
            glTexImage2D(GL_TEXTURE_2D, 0, _internal, _w, _h, 0, _format, GL_UNSIGNED_BYTE, _pixels);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // The mipmap filter needs a full chain of levels, so it is chosen only when one is made,
        // either by TexImageWithMips above or by glGenerateMipmap below.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        if (_mips && !(_format == GL_RGBA && _pixels)) glGenerateMipmap(GL_TEXTURE_2D);
        return t;
    }

    // Finds or uploads a sprite's texture. An upload changes the binding in the middle of the
    // walk, which is harmless as Submit binds each batch's texture anew.
    GLuint SpriteTextureOf(const std::shared_ptr<Sprite>& _sprite) {
        auto it = sprites.find(_sprite->Serial());
        if (it != sprites.end()) return it->second.texture;
        upload.resize(_sprite->Pixels().size() * 4);
        for (size_t i = 0; i < _sprite->Pixels().size(); ++i) {
            const Color32 p = _sprite->Pixels()[i];
            const unsigned a = p.a;
            // Premultiplied before filtering, so the hidden colour of transparent pixels cannot
            // bleed into the edges. Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 /
            // 255, which is 100.
            upload[i * 4 + 0] = static_cast<uint8_t>((p.r * a + 127) / 255);
            upload[i * 4 + 1] = static_cast<uint8_t>((p.g * a + 127) / 255);
            upload[i * 4 + 2] = static_cast<uint8_t>((p.b * a + 127) / 255);
            upload[i * 4 + 3] = p.a;
        }
        const GLuint t =
            MakeTexture(_sprite->Width(), _sprite->Height(), GL_RGBA8, GL_RGBA, upload.data(), true);
        sprites.emplace(_sprite->Serial(), SpriteTexture{_sprite, t});
        return t;
    }

    // Textures of sprites nobody holds any more.
    void Sweep() {
        // Erasing returns the next entry, so the loop steps forward only when it keeps one.
        for (auto it = sprites.begin(); it != sprites.end();) {
            if (it->second.sprite.expired()) {
                glDeleteTextures(1, &it->second.texture);
                it = sprites.erase(it);
            } else {
                ++it;
            }
        }
    }

    // ------------------------------------------------------------ building the quads

    void Quad(const Affine2& _m, Vector2 _min, Vector2 _max, Vector2 _uvTopLeft, Vector2 _uvBottomRight,
              const Color& _color, const Color& _outline, Mode _mode, float _edge, GLuint _texture) {
        // Written as negated comparisons so that NaN sizes are dropped along with empty and
        // reversed ones. DrawImage relies on this for slices of no width or height.
        if (!(_max.x > _min.x) || !(_max.y > _min.y)) return;
        // Corners run bottom left, top left, top right, bottom right in the element's own space,
        // where y points up. The texture coordinates below follow the same order.
        const Vector2 p[4] = {_m.Apply(_min), _m.Apply({_min.x, _max.y}), _m.Apply(_max),
                              _m.Apply({_max.x, _min.y})};
        // The bounding box of the transformed corners, since a rotated quad has no fixed lowest or
        // highest corner.
        Vector2 lo = p[0], hi = p[0];
        for (const Vector2& q : p) {
            lo = glm::min(lo, q);
            hi = glm::max(hi, q);
        }
        // One sum tests all four: an infinity or NaN in any of them leaves the sum not finite.
        if (!Math::IsFinite(lo.x + lo.y + hi.x + hi.y)) return;
        // A coarse test that saves vertices; quads partly inside stay whole and the scissor cuts
        // them.
        if (hi.x < clip.min.x || lo.x > clip.max.x || hi.y < clip.min.y || lo.y > clip.max.y) return;
        // A colour quad samples nothing: it joins whatever batch is open.
        const GLuint texture =
            _mode == ColourMode ? (batches.empty() ? white : batches.back().texture) : _texture;
        // Only the last batch may be joined. Adding to an earlier one would paint this quad
        // beneath those drawn since, so sprites A, B, A make three batches.
        if (batches.empty() || batches.back().texture != texture || !(batches.back().scissor == scissor)) {
            Batch b;
            b.texture = texture;
            b.scissor = scissor;
            b.firstQuad = static_cast<GLsizei>(vertices.size() / 4);
            batches.push_back(b);
        }
        ++batches.back().quads;
        const Vector2 uv[4] = {
            {_uvTopLeft.x, _uvBottomRight.y}, _uvTopLeft, {_uvBottomRight.x, _uvTopLeft.y}, _uvBottomRight};
        Vertex v{0, 0, 0, 0, {}, {}, static_cast<float>(_mode), _edge};
        Pack(v.color, _color);
        Pack(v.outline, _outline);
        for (int i = 0; i < 4; ++i) {
            v.x = p[i].x;
            v.y = p[i].y;
            v.u = uv[i].x;
            v.v = uv[i].y;
            vertices.push_back(v);
        }
    }

    // The controls on the path to a graphic tint it: their target graphic, and what they hold.
    Color TintOf(const Graphic& _g) const {
        // The stack holds just the controls around the current node, and their tints multiply: 0.5
        // inside 0.8 gives 0.4.
        Color c = Color::White();
        for (const Tint& t : tints)
            if (t.children || t.graphic == &_g) c = Multiply(c, t.tint);
        return c;
    }

    // Settles the colour first and leaves early when nothing would show, then fits the rectangle,
    // then cuts it at the fill amount and emits one to nine quads.
    void DrawImage(const Image& _image, const ::Rect& _rect, const detail::WalkState& _s) {
        Color color = Multiply(_image.color, TintOf(_image));
        color.a *= _s.alpha;
        if (color.a <= 0) return;
        // A fill that is NaN or infinite counts as 0, so the image is not drawn.
        const float fill = Math::IsFinite(_image.fillAmount) ? Math::Clamp01(_image.fillAmount) : 0.f;
        if (fill <= 0) return;
        ::Rect r = _rect;
        const Sprite* sprite = _image.sprite.get();
        if (sprite && _image.preserveAspect && r.width > 0 && r.height > 0) {
            const float aspect = sprite->Aspect();
            // Shrinks the longer side and centres the result. A square sprite in a 200 x 100
            // rectangle becomes 100 wide and moves right by 50.
            if (r.width / r.height > aspect) {
                const float w = r.height * aspect;
                r.x += (r.width - w) * 0.5f;
                r.width = w;
            } else {
                const float h = r.width / aspect;
                r.y += (r.height - h) * 0.5f;
                r.height = h;
            }
        }
        // Filling runs from left to right over the fitted rectangle: at 0.25, a width of 200 ends
        // 50 from its left edge.
        const float cut = r.x + r.width * fill;
        if (!sprite) {
            Quad(_s.world, r.Min(), {cut, r.y + r.height}, {0, 0}, {1, 1}, color, Color::Clear(), ColourMode,
                 0, white);
            return;
        }
        const GLuint texture = SpriteTextureOf(_image.sprite);
        const SpriteBorder b = sprite->Border();
        const float sw = static_cast<float>(sprite->Width()), sh = static_cast<float>(sprite->Height());
        // Columns and rows of the 9 slices (a simple image is one slice); corners shrink together
        // when the rectangle is smaller than they are.
        float xs[4] = {r.x, r.x, r.x + r.width, r.x + r.width}, us[4] = {0, 0, 1, 1};
        // Positions go up from the bottom while v goes from 1 to 0, because row 0 of a sprite is
        // its top. Without borders the outer slices have no size, and Quad drops them.
        float ys[4] = {r.y, r.y, r.y + r.height, r.y + r.height}, vs[4] = {1, 1, 0, 0};
        if (b.Any() && !_image.preserveAspect) {
            // The smaller scale serves both axes so corners keep their shape. Borders of 24 on all
            // sides in a 24 x 96 rectangle give kx 0.5 and ky 1, so corners draw at 12 x 12. The
            // inner max avoids dividing by zero when one axis has no border.
            const float kx = std::min(1.f, r.width / std::max(1.f, static_cast<float>(b.left + b.right)));
            const float ky = std::min(1.f, r.height / std::max(1.f, static_cast<float>(b.bottom + b.top)));
            const float k = std::min(kx, ky);
            xs[1] = r.x + b.left * k;
            xs[2] = r.x + r.width - b.right * k;
            // Texture cuts use the full border even when the corners shrink, so a small button
            // shows whole corners, only smaller. A border of 24 in a 96 pixel sprite cuts at 0.25
            // and 0.75.
            us[1] = b.left / sw;
            us[2] = 1 - b.right / sw;
            ys[1] = r.y + b.bottom * k;
            ys[2] = r.y + r.height - b.top * k;
            vs[1] = 1 - b.bottom / sh;
            vs[2] = b.top / sh;
        }
        for (int col = 0; col < 3; ++col) {
            float x0 = xs[col], x1 = xs[col + 1], u0 = us[col], u1 = us[col + 1];
            if (x0 >= cut) break;
            // The picture is cropped at the cut, not squeezed: a column from 0 to 100 cut at 25
            // keeps the first quarter of its u range. u1 must be worked out before x1 is
            // overwritten.
            if (x1 > cut) {
                u1 = u0 + (u1 - u0) * (cut - x0) / (x1 - x0);
                x1 = cut;
            }
            for (int row = 0; row < 3; ++row)
                Quad(_s.world, {x0, ys[row]}, {x1, ys[row + 1]}, {u0, vs[row + 1]}, {u1, vs[row]}, color,
                     Color::Clear(), SpriteMode, 0, texture);
        }
    }

    void DrawText(const Text& _text, const ::Rect& _rect, const detail::WalkState& _s) {
        Color color = Multiply(_text.color, TintOf(_text));
        color.a *= _s.alpha;
        if (color.a <= 0 || _text.text.empty()) return;
        const detail::TextLayout& layout = _text.LayoutFor(_rect.Size());
        if (layout.glyphs.empty()) return;
        // Made when the first text is drawn, as storage without contents; Submit fills it before
        // drawing.
        if (!atlas) atlas = MakeTexture(GlyphAtlas::size, GlyphAtlas::size, GL_R8, GL_RED, nullptr, false);
        GlyphAtlas& atlasGlyphs = GlyphAtlas::Instance();
        // Local units per atlas pixel, which scales every glyph box and offset below.
        const float k = layout.fontSize / GlyphAtlas::basePixelsPerEm;
        // The outline's reach in distance-field units: 0.5 is the glyph's edge.
        float edge = 0.5f;
        Color outline = Color::Clear();
        if (_text.outlineWidth > 0 && Math::IsFinite(_text.outlineWidth)) {
            // The width is turned into atlas pixels, then into field units: at k = 0.5 a width of
            // 2 is 4 atlas pixels and lowers the edge by 4 / (2 * padding). The lower limit keeps
            // the threshold above 0, where the empty part of the glyph's box would begin to fill.
            edge = std::clamp(0.5f - (_text.outlineWidth / k) / (2.f * GlyphAtlas::padding), 0.04f, 0.5f);
            outline = _text.outlineColor;
            // The outline fades with the text, including its tint and the inherited alpha.
            outline.a *= color.a;
        }
        const Vector2 origin = _rect.Min();
        auto glyphs = [&](Vector2 _offset, const Color& _face, const Color& _line) {
            for (const detail::PlacedGlyph& g : layout.glyphs) {
                // The lookup is remembered in the layout's glyph: -1 means not looked up yet, and
                // -2 means it failed and is not tried again while that layout stands.
                if (g.atlasEntry == -1) g.atlasEntry = atlasGlyphs.Find(layout.style, g.glyph);
                if (g.atlasEntry < 0) {
                    g.atlasEntry = -2;
                    continue;
                }
                const detail::AtlasGlyph& a = atlasGlyphs.Entry(g.atlasEntry);
                // A glyph without a picture has nothing to draw. Its neighbours are unaffected,
                // since each has its own pen position.
                if (a.width == 0) continue;
                const Vector2 pen = origin + g.pen + _offset;
                // Atlas offsets count downwards and the element's y upwards, hence the
                // subtraction: y0 of -20 at k = 0.5 puts the top 10 units above the pen.
                const Vector2 topLeft{pen.x + a.x0 * k, pen.y - a.y0 * k};
                const float inv = 1.f / GlyphAtlas::size;
                Quad(_s.world, {topLeft.x, topLeft.y - a.height * k}, {topLeft.x + a.width * k, topLeft.y},
                     {a.x * inv, a.y * inv}, {(a.x + a.width) * inv, (a.y + a.height) * inv}, _face, _line,
                     GlyphMode, edge, atlas);
            }
        };
        // Drawn before the text so that it lies behind. Face and outline get the same colour,
        // which makes the shadow a silhouette of both.
        if ((_text.shadowOffset.x != 0 || _text.shadowOffset.y != 0) && _text.shadowColor.a > 0) {
            Color shadow = _text.shadowColor;
            shadow.a *= color.a;
            glyphs(_text.shadowOffset, shadow, shadow);
        }
        glyphs({0, 0}, color, outline);
    }

    // ------------------------------------------------------------ the walk

    struct Visitor {
        Impl& r;
        // Sets up the clip, tint and scale for a node before drawing its graphic, so a control's
        // own image takes its tint and pressed scale as well.
        bool Enter(const detail::WalkNode& _node, detail::WalkState& _s) {
            if (_s.alpha <= 0) return false; // nothing below can show
            const RectTransform* rt = _node.rect;
            if (!rt) return true;
            r.clip = _s.clip;
            r.scissor = ScissorOf(_s.clip);
            if (auto* sel = rt->Part<Selectable>(UiPartKind::Selectable); sel && sel->Enabled()) {
                r.tints.push_back({&_node.object, sel->TargetGraphic(), sel->CurrentTint(_s.interactable),
                                   sel->tintChildren});
                // Scaling about the rectangle's centre makes a pressed control shrink or grow in
                // place; about the origin it would also shift.
                const float k = sel->pressedScale;
                if (sel->IsPressed() && k != 1 && Math::IsFinite(k))
                    _s.world = _s.world * Affine2::ScaleAbout(_node.local.Center(), k);
            }
            if (auto* g = rt->Part<Graphic>(UiPartKind::Graphic); g && g->Enabled()) {
                if (auto* image = dynamic_cast<const Image*>(g))
                    r.DrawImage(*image, _node.local, _s);
                else if (auto* text = dynamic_cast<const Text*>(g))
                    r.DrawText(*text, _node.local, _s);
            }
            return true;
        }
        void Leave(const detail::WalkNode& _node) {
            // Not every node pushed a tint, so the owner is checked before popping. Without the
            // check, leaving a child would remove its parent's tint.
            if (!r.tints.empty() && r.tints.back().owner == &_node.object) r.tints.pop_back();
        }
        static Scissor ScissorOf(const ScreenBox& _b) {
            if (_b.Unbounded()) return {};
            // Rounds outwards so partly covered pixels stay: 10.4 to 20.2 becomes 10 to 21, a
            // width of 11. An open side becomes a million pixels, as infinity cannot be converted
            // to an int.
            const int x0 = static_cast<int>(std::floor(std::max(-1e6f, _b.min.x)));
            const int y0 = static_cast<int>(std::floor(std::max(-1e6f, _b.min.y)));
            const int x1 = static_cast<int>(std::ceil(std::min(1e6f, _b.max.x)));
            const int y1 = static_cast<int>(std::ceil(std::min(1e6f, _b.max.y)));
            // An inverted box becomes an empty one; glScissor rejects negative sizes.
            return {true, x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
    };

    void Draw(Scene& _scene, int _width, int _height) {
        // Cleared before the early return, so a frame with nothing to draw reports zeros.
        stats = {};
        vertices.clear();
        batches.clear();
        tints.clear();
        // Runs every 120th call and before any batch is built, so no batch can refer to a texture
        // deleted here.
        if (++frames % 120 == 0) Sweep();
        Canvas::CanvasesOf(_scene, canvases);
        if (canvases.empty() || _width <= 0 || _height <= 0) return;

        SavedState saved;
        // Saved before the walk, not just before Submit, because the walk may create textures and
        // so change the binding and unpack alignment.
        saved.Save();
        Visitor visitor{*this};
        for (Canvas* c : canvases) {
            // The layout must be current before the walk, which hands its rectangles to the
            // drawing code.
            c->UpdateLayout();
            detail::WalkCanvas(*c, visitor);
        }
        if (!vertices.empty()) Submit(_width, _height);
        saved.Restore();
    }

    void Submit(int _width, int _height) {
        // Checked after the walk, so that atlas changes made by its glyph lookups are uploaded
        // before the quads that need them are drawn.
        if (atlas && atlasVersion != GlyphAtlas::Instance().Version()) {
            glBindTexture(GL_TEXTURE_2D, atlas);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::size, GlyphAtlas::size, GL_RED,
                            GL_UNSIGNED_BYTE, GlyphAtlas::Instance().Pixels());
            atlasVersion = GlyphAtlas::Instance().Version();
        }
        glViewport(0, 0, _width, _height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_STENCIL_TEST);
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glEnable(GL_BLEND);
        glBlendEquationSeparate(GL_FUNC_ADD, GL_FUNC_ADD);
        // Blending for premultiplied colours: the source is added as it is and the target keeps
        // what alpha leaves. White at alpha 0.5 over 0.2 gives 0.5 + 0.2 * 0.5 = 0.6.
        glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glUseProgram(program);
        glUniform2f(uScreen, static_cast<float>(_width), static_cast<float>(_height));
        glUniform1i(uTexture, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindSampler(0, 0); // the textures' own filtering
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // Has to follow the binding of the vertex array, since growing writes to the index buffer
        // bound there.
        ReserveIndices(vertices.size() / 4);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                     vertices.data(), GL_STREAM_DRAW);
        for (const Batch& b : batches) {
            if (b.scissor.on) {
                glEnable(GL_SCISSOR_TEST);
                // Needs no flip: the vertex shader puts y = 0 at the bottom of the window, as
                // glScissor does.
                glScissor(b.scissor.x, b.scissor.y, b.scissor.w, b.scissor.h);
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            glBindTexture(GL_TEXTURE_2D, b.texture);
            // The last argument is an offset in bytes into the index buffer: a batch starting at
            // quad 3 begins at 3 * 6 * 4 = 72.
            glDrawElements(
                GL_TRIANGLES, b.quads * 6, GL_UNSIGNED_INT,
                reinterpret_cast<const void*>(static_cast<size_t>(b.firstQuad) * 6 * sizeof(uint32_t)));
            ++stats.drawCalls;
        }
        stats.quads = static_cast<int>(vertices.size() / 4);
    }
};

UiRenderer::UiRenderer() : impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is a complete type, which unique_ptr needs in order to delete it.
UiRenderer::~UiRenderer() = default;

// Returns null when Init fails; the partly built renderer is destroyed on the way out and frees
// what it had created.
std::unique_ptr<UiRenderer> UiRenderer::Create() {
    std::unique_ptr<UiRenderer> r(new UiRenderer());
    if (!r->impl->Init()) return nullptr;
    return r;
}

void UiRenderer::Draw(Scene& _scene, int _width, int _height) {
    impl->Draw(_scene, _width, _height);
}
// Returns a copy of the figures from the latest Draw, or default values before the first.
UiRendererStats UiRenderer::LastFrame() const {
    return impl->stats;
}
