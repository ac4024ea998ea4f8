/*
 * Draws a scene with OpenGL and renders single meshes into images. A frame uploads changed meshes,
 * sorts the visible surfaces into instanced batches, fills the shadow map from the first light,
 * draws the batches and particles, runs the post passes and ends with the overlays. The batches
 * and one shared instance buffer carry the data from collection to the shadow and scene passes, so
 * collection has to come first. Passes hand OpenGL state on to each other, and several rely on
 * what the one before left set. GPU names kept on meshes and textures are tagged with a context
 * serial, which tells a renderer whether they are its own.
 */
#include "platform/render/GlRenderer.h"

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/GlTexture.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"
#include "platform/render/detail/GpuRelease.h"
#include "platform/render/detail/RenderRegistry.h"
#include "platform/render/detail/Shaders.h"

#include "platform/gl/Gl.h"
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {
// Counting starts at 1, so 0 is never the serial of a renderer.
uint64_t NextContextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

// Uniform locations are looked up once per program and name.
struct Program {
    GLuint id = 0;
    // A failed build is logged and leaves id at 0. MakeTarget tests the id of the resolve program
    // to choose between its two kinds of multisampled colour.
    void Build(const detail::ShaderSource& _src, const std::string& _defines = {}) {
        std::string log;
        id = gl_detail::BuildProgram(detail::WithHeader(_src.vertex, !gl_detail::IsDesktopGl(), _defines),
                                     detail::WithHeader(_src.fragment, !gl_detail::IsDesktopGl(), _defines),
                                     log);
        if (!id) Log::Error(std::string("shader '") + _src.name + "' does not build: " + log);
    }
    // This asks the driver on each call, which is why the many uniforms of the lit program are
    // kept in LitUniforms. A name the linked program does not use gives -1, and OpenGL silently
    // ignores uniform calls with that location.
    GLint Loc(const char* _name) const { return glGetUniformLocation(id, _name); }
};

// Where each uniform of the lit program lives.
struct LitUniforms {
    GLint viewProj, color, metallic, smoothness, emission, texture, texel, bump, eye, viewForward,
        orthographic, lightDir, lightColor, sky, ground, reflection, shadowMap, lightViewProj, shadowTexel,
        shadowSoftness, shadowStrength, normalOffset, receiveShadows;
    void Find(const Program& _p) {
        viewProj = _p.Loc("uViewProj");
        color = _p.Loc("uColor");
        metallic = _p.Loc("uMetallic");
        smoothness = _p.Loc("uSmoothness");
        emission = _p.Loc("uEmission");
        texture = _p.Loc("uTexture");
        texel = _p.Loc("uTexel");
        bump = _p.Loc("uBump");
        eye = _p.Loc("uEye");
        viewForward = _p.Loc("uViewForward");
        orthographic = _p.Loc("uOrthographic");
        lightDir = _p.Loc("uLightDir");
        lightColor = _p.Loc("uLightColor");
        sky = _p.Loc("uSky");
        ground = _p.Loc("uGround");
        reflection = _p.Loc("uReflection");
        shadowMap = _p.Loc("uShadowMap");
        lightViewProj = _p.Loc("uLightViewProj");
        shadowTexel = _p.Loc("uShadowTexel");
        shadowSoftness = _p.Loc("uShadowSoftness");
        shadowStrength = _p.Loc("uShadowStrength");
        normalOffset = _p.Loc("uNormalOffset");
        receiveShadows = _p.Loc("uReceiveShadows");
    }
};

// One surface to draw: a submesh of one renderer. Sorting these groups equal mesh, material
// and shadow flags next to each other; each run becomes one instanced draw.
struct DrawItem {
    const Mesh* mesh;
    const Material* material;
    uint32_t subMesh;
    uint32_t flags; // bit 0: casts shadows, bit 1: receives, bit 2: transparent
    float order;    // within a batch: drawn from the least (the view depth, or its negative)
    // Index into the frame's matrices. Sorting moves the items but not the matrices, so this is
    // how an item finds its transform again.
    uint32_t instance;
    bool SameBatch(const DrawItem& _o) const {
        return mesh == _o.mesh && material == _o.material && subMesh == _o.subMesh && flags == _o.flags;
    }
};
// Each field that SameBatch compares must be ordered before the depth, or equal surfaces would end
// up in separate runs and cost extra draws. Depth therefore sorts instances inside one batch, not
// across batches. The instance index breaks the remaining ties, so the order does not depend on
// how std::sort treats equal items.
bool operator<(const DrawItem& _a, const DrawItem& _b) {
    if ((_a.flags & 4) != (_b.flags & 4)) return (_a.flags & 4) < (_b.flags & 4); // opaque first
    if (_a.mesh != _b.mesh) return _a.mesh < _b.mesh;
    if (_a.material != _b.material) return _a.material < _b.material;
    if (_a.subMesh != _b.subMesh) return _a.subMesh < _b.subMesh;
    if (_a.flags != _b.flags) return _a.flags < _b.flags;
    if (_a.order != _b.order) return _a.order < _b.order;
    return _a.instance < _b.instance;
}

// A run of equal DrawItems. Its matrices lie next to each other in the instance buffer, and
// firstInstance counts matrices, not bytes.
struct Batch {
    const Mesh* mesh;
    const Material* material;
    uint32_t subMesh, flags;
    uint32_t firstInstance, instanceCount; // in the frame's instance buffer
};

// A name of 0 means that part does not exist, so a default Target can be passed to FreeTarget.
struct Target {
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    int samples = 0;
    bool sampledColor = false; // multisampled colour held in a texture our resolve pass reads
};

void SetVec3(GLint _loc, const Vector3& _v) {
    glUniform3f(_loc, _v.x, _v.y, _v.z);
}
// Colours are given as seen on screen (sRGB); lighting works on linear light.
float Linear(float _c) {
    // The guard keeps negative input away from pow, which would return NaN for it. A channel of
    // 0.5 becomes about 0.218.
    return _c <= 0 ? 0 : std::pow(_c, 2.2f);
}
// The factor is applied after the conversion, so doubling an intensity doubles the linear light.
void SetColor3(GLint _loc, const Color& _c, float _k = 1) {
    glUniform3f(_loc, Linear(_c.r) * _k, Linear(_c.g) * _k, Linear(_c.b) * _k);
}
} // namespace

struct GlRenderer::Impl {
    Window& window;
    RendererSettings settings;
    // Compared with the serial stored on each mesh, texture and queued release before its GPU
    // names are used or deleted.
    uint64_t context = NextContextSerial();
    // Points at the renderer's public counter. Snapshot aims it at a local one for a while, so its
    // draws stay out of the frame's count.
    int* drawCalls = nullptr;

    // resolve: none on OpenGL ES 3.0, which cannot sample a multisampled texture.
    Program lit, depth, particle, bright, blur, composite, resolve;
    LitUniforms litU{};
    GLuint instanceBuffer = 0;
    size_t instanceBufferBytes = 0;
    GLuint whiteTexture = 0;
    // For draws without vertex data: a core profile refuses to draw unless some vertex array is
    // bound.
    GLuint emptyVertexArray = 0;

    GLuint shadowFramebuffer = 0, shadowMap = 0;
    int shadowSize = 0;

    Target msaa, scene, bloomA, bloomB;
    // True only while all the targets exist and are complete; EnsureTargets uses it to skip its
    // work in steady frames.
    bool postReady = false;

    GLuint particleVertexArray = 0, particleCorners = 0, particleInstances = 0;
    size_t particleBufferBytes = 0;

    std::vector<std::pair<int, OverlayPass>> overlays;
    int nextOverlayId = 1;

    // Per-frame lists, kept between frames so that steady frames do not allocate.
    std::vector<Matrix4> matrices;
    std::vector<DrawItem> items;
    std::vector<Batch> batches;
    std::vector<Matrix4> instanceData;
    std::vector<ParticleSystem::Particle> specks;
    std::vector<float> speckData;
    std::vector<detail::GpuRelease> releases;

    Impl(Window& _w, const RendererSettings& _s) : window(_w), settings(_s) {}

    void Draw(GLenum _mode, GLsizei _count, GLenum _type, const void* _offset, GLsizei _instances) {
        glDrawElementsInstanced(_mode, _count, _type, _offset, _instances);
        ++*drawCalls;
    }
    // No attribute is enabled in this vertex array, so the vertex shader has to produce the three
    // positions by itself.
    void DrawScreen() {
        glBindVertexArray(emptyVertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++*drawCalls;
    }

    void Init();
    void Shutdown();
    void FreeReleased();
    void Upload(const Mesh& _mesh);
    GLuint TextureName(const Texture* _tex);
    /// _sampled: multisampled colour in a texture for the resolve pass (desktop OpenGL only).
    bool MakeTarget(Target& _t, int _w, int _h, GLenum _format, int _samples, bool _depth,
                    bool _sampled = false);
    void FreeTarget(Target& _t);
    void EnsureTargets(int _w, int _h);
    void CollectBatches(const detail::RenderRegistry& _reg, const Camera& _cam, int _height, Bounds& _bounds,
                        bool& _anyBounds);
    void BindInstances(const Mesh& _mesh, uint32_t _first);
    Matrix4 LightMatrix(const Light& _light, const Bounds& _bounds);
    void ShadowPass(const Matrix4& _lightViewProj);
    void ScenePass(const Camera& _cam, const Light* _light, const Matrix4& _lightViewProj, bool _shadows);
    void ParticlePass(const detail::RenderRegistry& _reg, const Camera& _cam);
    void PostPass(int _w, int _h);
    /// The multisampled _from resolved into _to (the same size): each pixel the mean of its samples.
    void Resolve(const Target& _from, const Target& _to);
};

// ---------------------------------------------------------------- set-up

void GlRenderer::Impl::Init() {
    const auto& sources = detail::AllShaderSources();
    auto find = [&](const char* _name) -> const detail::ShaderSource& {
        for (const auto& s : sources)
            if (std::string(s.name) == _name) return s;
        // An unknown name falls back to the first source, so the list must not be empty.
        return sources.front();
    };
    lit.Build(find("lit"), settings.cheapShading ? "#define CHEAP_SHADING\n" : "");
    depth.Build(find("depth"));
    particle.Build(find("particle"));
    bright.Build(find("bright"));
    blur.Build(find("blur"));
    composite.Build(find("composite"));
    // Our own resolve pass, where the driver's would build a shader of its own in the first frame
    // (and keep no copy of it between runs).
    if (gl_detail::IsDesktopGl() && settings.ownResolve)
        resolve.Build(detail::DesktopShaderSources().front());
    // Locations belong to a linked program, so this has to follow the build of the lit program and
    // be repeated if that is ever rebuilt.
    litU.Find(lit);

    glGenBuffers(1, &instanceBuffer);
    glGenVertexArrays(1, &emptyVertexArray);

    // Stands in where a surface has no texture. Alpha is the height channel, so 0 makes it flat as
    // well as white.
    const uint8_t white[4] = {255, 255, 255, 0};
    glGenTextures(1, &whiteTexture);
    glBindTexture(GL_TEXTURE_2D, whiteTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    // The shadow map compares in hardware with filtering: every tap blends four depth tests.
    shadowSize = std::clamp(settings.shadowMapSize, 256, 8192);
    glGenTextures(1, &shadowMap);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize, shadowSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With compare mode on, a lookup returns the result of a depth test instead of a depth, so the
    // shader must read this map through a shadow sampler.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
    // The framebuffer has depth only. Without naming GL_NONE for drawing and reading, desktop
    // drivers may report it incomplete for lack of a colour attachment.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("shadow framebuffer incomplete");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);

    // A unit quad for the specks, drawn once per speck.
    const float corners[8] = {-1, -1, 1, -1, 1, 1, -1, 1};
    glGenVertexArrays(1, &particleVertexArray);
    glBindVertexArray(particleVertexArray);
    glGenBuffers(1, &particleCorners);
    glBindBuffer(GL_ARRAY_BUFFER, particleCorners);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    // Attribute 0 advances per vertex and walks the four corners. Attributes 1 and 2 have a
    // divisor of 1 and advance once per speck.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &particleInstances);
    glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
    glEnableVertexAttribArray(1);
    // Each speck takes 8 floats, 32 bytes: position and size first, then the colour at byte 16.
    // ParticlePass writes its data in this same order, so the two must change together.
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float),
                          reinterpret_cast<void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
}

// Needs the renderer's context to be current, as every call here deletes names in it. The queued
// releases go first, while their names still mean something.
void GlRenderer::Impl::Shutdown() {
    FreeReleased();
    for (Program* p : {&lit, &depth, &particle, &bright, &blur, &composite, &resolve})
        if (p->id) glDeleteProgram(p->id);
    glDeleteBuffers(1, &instanceBuffer);
    glDeleteBuffers(1, &particleCorners);
    glDeleteBuffers(1, &particleInstances);
    glDeleteVertexArrays(1, &particleVertexArray);
    glDeleteVertexArrays(1, &emptyVertexArray);
    glDeleteTextures(1, &whiteTexture);
    glDeleteTextures(1, &shadowMap);
    glDeleteFramebuffers(1, &shadowFramebuffer);
    for (Target* t : {&msaa, &scene, &bloomA, &bloomB})
        FreeTarget(*t);
    // Meshes and textures that outlive this renderer keep names of its context; they are stale
    // once it is gone and the next renderer uploads them again.
}

void GlRenderer::Impl::FreeReleased() {
    detail::TakeGpuReleases(releases);
    for (const auto& r : releases) {
        // Names are only unique within a context, so deleting one from another context could hit
        // an unrelated object of this one. Such entries are dropped with the rest when the list is
        // cleared.
        if (r.context != context) continue;
        switch (r.kind) {
        case detail::GpuRelease::Kind::VertexArray:
            glDeleteVertexArrays(1, &r.name);
            break;
        case detail::GpuRelease::Kind::Buffer:
            glDeleteBuffers(1, &r.name);
            break;
        case detail::GpuRelease::Kind::Texture:
            glDeleteTextures(1, &r.name);
            break;
        }
    }
    releases.clear();
}

bool GlRenderer::Impl::MakeTarget(Target& _t, int _w, int _h, GLenum _format, int _samples, bool _depth,
                                  bool _sampled) {
    // Whatever the target held is freed first, so it can be remade in place at a new size. On
    // failure the partly built names stay in it, and the caller has to free them. Either way
    // framebuffer 0 is bound afterwards.
    FreeTarget(_t);
    _t.width = _w;
    _t.height = _h;
    _t.samples = _samples > 1 ? _samples : 0;
    glGenFramebuffers(1, &_t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _t.framebuffer);
#if !defined(__EMSCRIPTEN__)
    // Without a working resolve program the colour goes into a renderbuffer instead, and Resolve
    // then uses a blit. sampledColor records which way was taken.
    if (_samples > 1 && _sampled && resolve.id) {
        _t.sampledColor = true;
        glGenTextures(1, &_t.color);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, _t.color);
        // The last argument asks for fixed sample locations. OpenGL requires that when a
        // multisampled texture shares a framebuffer with a renderbuffer, as it does here with the
        // depth buffer.
        glTexImage2DMultisample(GL_TEXTURE_2D_MULTISAMPLE, _samples, _format, _w, _h, GL_TRUE);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D_MULTISAMPLE, _t.color, 0);
    } else
#endif
        if (_samples > 1) {
        glGenRenderbuffers(1, &_t.color);
        glBindRenderbuffer(GL_RENDERBUFFER, _t.color);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, _format, _w, _h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _t.color);
    } else {
        glGenTextures(1, &_t.color);
        glBindTexture(GL_TEXTURE_2D, _t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(_format), _w, _h, 0, GL_RGBA, GL_FLOAT, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _t.color, 0);
    }
    if (_depth) {
        glGenRenderbuffers(1, &_t.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, _t.depth);
        // Depth must have the same sample count as the colour, or the framebuffer is incomplete.
        if (_samples > 1)
            glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, _w, _h);
        else
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _w, _h);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _t.depth);
    }
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void GlRenderer::Impl::FreeTarget(Target& _t) {
    if (_t.framebuffer) glDeleteFramebuffers(1, &_t.framebuffer);
    if (_t.color) {
        // A multisampled target holds a renderbuffer, a plain one a texture.
        if (glIsRenderbuffer(_t.color))
            glDeleteRenderbuffers(1, &_t.color);
        else
            glDeleteTextures(1, &_t.color);
    }
    if (_t.depth) glDeleteRenderbuffers(1, &_t.depth);
    // Back to the empty state, so freeing it again does nothing.
    _t = {};
}

void GlRenderer::Impl::EnsureTargets(int _w, int _h) {
    if (!settings.postProcess) return;
    // Called every frame with the window size, but the targets are remade only after a resize.
    if (postReady && scene.width == _w && scene.height == _h) return;
    // A setting of 0 or 1 means no multisampling, and higher ones are capped at 8. Without it msaa
    // stays empty, which Render and PostPass take as the sign that the scene target was drawn to
    // directly.
    const int samples = settings.msaaSamples > 1 ? std::min(settings.msaaSamples, 8) : 0;
    bool ok = true;
    if (samples > 1)
        ok = MakeTarget(msaa, _w, _h, GL_RGBA16F, samples, true, true);
    else
        FreeTarget(msaa);
    // The call stands before "&& ok" so that it runs even after an earlier failure. The scene
    // target gets its own depth buffer only without multisampling, as otherwise it just receives
    // the resolved colour.
    ok = MakeTarget(scene, _w, _h, GL_RGBA16F, 0, samples <= 1) && ok;
    // Bloom works at a quarter of the size each way: 1920 by 1080 gives 480 by 270. The floor of 1
    // keeps tiny windows from asking for an empty texture.
    const int bw = std::max(_w / 4, 1), bh = std::max(_h / 4, 1);
    ok = MakeTarget(bloomA, bw, bh, GL_RGBA16F, 0, false) && ok;
    ok = MakeTarget(bloomB, bw, bh, GL_RGBA16F, 0, false) && ok;
    if (!ok) {
        Log::Error("render targets unavailable: drawing without post-processing");
        for (Target* t : {&msaa, &scene, &bloomA, &bloomB})
            FreeTarget(*t);
        // This changes the renderer's own copy of the settings, so the targets are not tried again
        // in later frames and drawing goes straight to the window.
        settings.postProcess = false;
    }
    postReady = ok;
}

// Brings a mesh's GPU copy up to date, doing nothing when the stored version matches the mesh's.
// It has to run before BindInstances, which takes the vertex array as it finds it.
void GlRenderer::Impl::Upload(const Mesh& _mesh) {
    auto& g = _mesh.gpu;
    if (g.context != context) g = {}; // names of an earlier renderer's context are gone with it
    if (g.vertexArray && g.uploadedVersion == _mesh.Version()) return;
    if (!g.vertexArray) {
        glGenVertexArrays(1, &g.vertexArray);
        glGenBuffers(1, &g.vertexBuffer);
        glGenBuffers(1, &g.indexBuffer);
        g.context = context;
    }
    glBindVertexArray(g.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_mesh.Vertices().size() * sizeof(Vertex)),
                 _mesh.Vertices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // The index buffer binding is recorded in the vertex array, so it must be made while that is
    // bound; draws then need only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(_mesh.Indices().size() * sizeof(uint32_t)),
                 _mesh.Indices().data(), GL_STATIC_DRAW);
    // Attributes 3 to 6 hold the four columns of the instance matrix, one matrix per instance.
    // Their pointers are missing here because they depend on the batch; BindInstances sets them.
    for (GLuint i = 0; i < 4; ++i) {
        glEnableVertexAttribArray(3 + i);
        glVertexAttribDivisor(3 + i, 1);
    }
    glBindVertexArray(0);
    g.uploadedVersion = _mesh.Version();
}

// Returns a name ready to bind, uploading first if the pixels changed. An upload binds to the
// active texture unit, so callers keep unit 0 active; with unit 1 active it would replace the
// shadow map.
GLuint GlRenderer::Impl::TextureName(const Texture* _tex) {
    if (!_tex) return whiteTexture;
    auto& g = _tex->gpu;
    if (g.context != context) g = {};
    if (g.texture && g.uploadedVersion == _tex->Version()) return g.texture;
    if (!g.texture) {
        glGenTextures(1, &g.texture);
        g.context = context;
    }
    glBindTexture(GL_TEXTURE_2D, g.texture);
    // Colour channels are sRGB; alpha (the height) stays linear.
    gl_detail::TexImageWithMips(GL_SRGB8_ALPHA8, _tex->Width(), _tex->Height(), _tex->Pixels().data(), true);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    _tex->filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, _tex->filtered ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    g.uploadedVersion = _tex->Version();
    return g.texture;
}

// ---------------------------------------------------------------- the frame

void GlRenderer::Impl::CollectBatches(const detail::RenderRegistry& _reg, const Camera& _cam, int _height,
                                      Bounds& _bounds, bool& _anyBounds) {
    // Fills the frame's matrices, sorted batches and instance buffer, and returns the world box of
    // all renderers that have something to draw. The box is meaningful only when _anyBounds comes
    // back true.
    const Vector3 eye = _cam.transform->Position(), forward = _cam.transform->Forward();
    // Pixels a world unit covers: everywhere in an orthographic view, at unit depth in perspective.
    const float halfHeight = 0.5f * float(_height);
    // A view 1080 pixels high with an orthographic size of 5 gives 540 / 5 = 108 pixels per unit.
    const float pixelsPerUnit =
        _cam.orthographic ? halfHeight / std::max(_cam.orthographicSize, 1e-6f)
                          : halfHeight / std::max(std::tan(glm::radians(_cam.fieldOfView) * 0.5f), 1e-6f);
    matrices.clear();
    items.clear();
    batches.clear();
    instanceData.clear();
    _anyBounds = false;
    for (MeshRenderer* r : _reg.renderers) {
        const Mesh* mesh = r->mesh.get();
        if (!mesh || mesh->Indices().empty()) continue;
        const Matrix4 m = r->transform->LocalToWorld();
        const uint32_t index = uint32_t(matrices.size());
        matrices.push_back(m);
        // The world box of the renderer, for fitting the shadow map around everything drawn.
        const Bounds& lb = mesh->LocalBounds();
        const Vector3 c(m * Vector4(lb.Center(), 1));
        // Taking absolute values of the axes gives the half size of the box around the turned box.
        // A cube with half extents of 1, turned 45 degrees about y, gets about 1.41 in x and z and
        // stays 1 in y.
        const glm::mat3 a(glm::abs(Vector3(m[0])), glm::abs(Vector3(m[1])), glm::abs(Vector3(m[2])));
        const Vector3 e = a * (lb.Size() * 0.5f);
        if (!_anyBounds) {
            _bounds = {c - e, c + e};
            _anyBounds = true;
        } else {
            _bounds.min = glm::min(_bounds.min, c - e);
            _bounds.max = glm::max(_bounds.max, c + e);
        }
        // Distance along the view direction, not from the eye, so surfaces in a plane parallel to
        // the screen sort as equally deep.
        const float depth = glm::dot(c - eye, forward);
        const Mesh* drawn = mesh;
        // The radius is that of the sphere around the mesh's box in pixels, using the largest axis
        // scale. At 108 pixels per unit a radius of 0.5 gives 54, so a level with a limit of 60
        // qualifies. The loop does not stop at a match: the last level that qualifies wins, so the
        // order of the list matters. Submesh counts must agree because the submesh index and its
        // material come from the full mesh.
        if (settings.lods && !mesh->lods.empty()) {
            const float scale = std::max(
                {glm::length(Vector3(m[0])), glm::length(Vector3(m[1])), glm::length(Vector3(m[2]))});
            const float radius = glm::length(lb.Size()) * 0.5f * scale * pixelsPerUnit /
                                 (_cam.orthographic ? 1.f : std::max(depth, _cam.nearClipPlane));
            for (const Mesh::Lod& lod : mesh->lods)
                if (lod.mesh && radius <= lod.maxScreenRadius &&
                    lod.mesh->SubMeshCount() == mesh->SubMeshCount() && !lod.mesh->Indices().empty())
                    drawn = lod.mesh.get();
        }
        for (int s = 0; s < mesh->SubMeshCount(); ++s) {
            const Material* mat = r->MaterialFor(s).get();
            const uint32_t flags = (r->castShadows ? 1u : 0u) | (r->receiveShadows ? 2u : 0u) |
                                   (mat && mat->transparent ? 4u : 0u);
            // Opaque instances go nearest first, so the depth test can reject hidden pixels early.
            // Transparent ones get the negated depth and go farthest first, as blending needs.
            // With sorting off the renderers' own order remains.
            const float order = !settings.depthSort ? 0.f : (flags & 4u) ? -depth : depth;
            items.push_back({drawn, mat, uint32_t(s), flags, order, index});
        }
    }
    // After this, equal surfaces are neighbours and the loop below turns each run into one batch.
    // Items A, A, B give a batch with first 0 and count 2, then one with first 2 and count 1.
    std::sort(items.begin(), items.end());
    for (size_t i = 0; i < items.size();) {
        size_t j = i;
        const uint32_t first = uint32_t(instanceData.size());
        while (j < items.size() && items[j].SameBatch(items[i]))
            instanceData.push_back(matrices[items[j++].instance]);
        batches.push_back(
            {items[i].mesh, items[i].material, items[i].subMesh, items[i].flags, first, uint32_t(j - i)});
        i = j;
    }
    // One upload of every instance of the frame; the buffer is re-specified when it must grow.
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const size_t bytes = instanceData.size() * sizeof(Matrix4);
    // Growing to at least double keeps a slowly growing scene from reallocating each frame: with
    // room for 100 matrices, a need for 110 makes room for 200. Contents are not kept, which is
    // fine as the whole frame is written next.
    if (bytes > instanceBufferBytes) {
        instanceBufferBytes = std::max(bytes, instanceBufferBytes * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceBufferBytes), nullptr, GL_STREAM_DRAW);
    }
    if (bytes) glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), instanceData.data());
}

// OpenGL ES 3.0 has no draw call with a base instance, so the matrix attributes are pointed at the
// batch's first matrix instead. A matrix is 64 bytes and a column 16: for _first = 2, column 1
// starts at 2 * 64 + 16 = 144. The instance buffer must be bound when the pointers are set,
// because each pointer remembers it.
void GlRenderer::Impl::BindInstances(const Mesh& _mesh, uint32_t _first) {
    glBindVertexArray(_mesh.gpu.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    for (GLuint c = 0; c < 4; ++c)
        glVertexAttribPointer(
            3 + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4),
            reinterpret_cast<void*>(size_t(_first) * sizeof(Matrix4) + c * sizeof(Vector4)));
}

Matrix4 GlRenderer::Impl::LightMatrix(const Light& _light, const Bounds& _b) {
    const Vector3 dir = _light.Direction();
    // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light
    // uses z as up.
    const Vector3 up = std::abs(dir.y) > 0.99f ? Vector3(0, 0, 1) : Vector3(0, 1, 0);
    const Vector3 centre = _b.Center();
    // The lower limit keeps the eye apart from the centre when the bounds are a single point.
    const float radius = std::max(glm::length(_b.Size()) * 0.5f, 0.01f);
    Matrix4 view = glm::lookAt(centre - dir * radius * 2.f, centre, up);
    // The tightest light-space box around the scene's corners.
    Vector3 lo(1e30f), hi(-1e30f);
    // The three bits of i choose min or max on each axis: i = 5 takes max x, min y and max z.
    for (int i = 0; i < 8; ++i) {
        const Vector3 corner((i & 1) ? _b.max.x : _b.min.x, (i & 2) ? _b.max.y : _b.min.y,
                             (i & 4) ? _b.max.z : _b.min.z);
        const Vector3 p(view * Vector4(corner, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Whole texels from frame to frame, so shadow edges do not crawl as coins move the bounds.
    const float texel = std::max(hi.x - lo.x, hi.y - lo.y) / float(shadowSize);
    const float size =
        std::ceil((std::max(hi.x - lo.x, hi.y - lo.y) + 4 * texel) / (64 * texel)) * 64 * texel;
    const float cx = std::floor((lo.x + hi.x) * 0.5f / texel) * texel,
                cy = std::floor((lo.y + hi.y) * 0.5f / texel) * texel;
    // The light looks along -z, so the nearest corner has the greatest z and the planes are the
    // negated values with half a unit to spare. With z from -9 to -3 the near plane is at 2.5 and
    // the far one at 9.5.
    const Matrix4 proj = glm::ortho(cx - size * 0.5f, cx + size * 0.5f, cy - size * 0.5f, cy + size * 0.5f,
                                    -hi.z - 0.5f, -lo.z + 0.5f);
    return proj * view;
}

void GlRenderer::Impl::ShadowPass(const Matrix4& _lightViewProj) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
    glViewport(0, 0, shadowSize, shadowSize);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE); // thin coins: both faces keep light from leaking through an edge
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, more on surfaces steep to it, so that lit faces
    // do not shadow themselves.
    glPolygonOffset(1.5f, 3.0f);
    glUseProgram(depth.id);
    glUniformMatrix4fv(depth.Loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(_lightViewProj));
    for (const Batch& b : batches) {
        // Only opaque batches that cast shadows go into the map; transparent ones are left out
        // even when their renderer casts.
        if (!(b.flags & 1) || (b.flags & 4)) continue;
        const Mesh* mesh = b.mesh->shadowMesh ? b.mesh->shadowMesh.get() : b.mesh;
        if (mesh != b.mesh && b.subMesh != 0) continue; // the stand-in casts for every submesh
        BindInstances(*mesh, b.firstInstance);
        // The submesh index belongs to the batch's own mesh, so a separate shadow mesh is drawn
        // through its submesh 0 instead.
        const SubMesh& sm = mesh->SubMeshes()[mesh != b.mesh ? 0 : b.subMesh];
        Draw(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
             reinterpret_cast<void*>(size_t(sm.firstIndex) * sizeof(uint32_t)), GLsizei(b.instanceCount));
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void GlRenderer::Impl::ScenePass(const Camera& _cam, const Light* _light, const Matrix4& _lightViewProj,
                                 bool _shadows) {
    // Draws the batches into the framebuffer and viewport that the caller has bound, opaque ones
    // before transparent ones. The depth buffer it leaves is what the particles are tested
    // against.
    const RenderSettings& rs = RenderSettings::Current();
    const Matrix4 viewProj = _cam.ProjectionMatrix() * _cam.ViewMatrix();
    glUseProgram(lit.id);
    glUniformMatrix4fv(litU.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    SetVec3(litU.eye, _cam.transform->Position());
    SetVec3(litU.viewForward, _cam.transform->Forward());
    glUniform1i(litU.orthographic, _cam.orthographic ? 1 : 0);
    if (_light) {
        SetVec3(litU.lightDir, _light->Direction());
        SetColor3(litU.lightColor, _light->color, std::max(_light->intensity, 0.f));
        // When the shadow pass was skipped, the map still holds an older frame and the light
        // matrix is an identity, so the strength is sent as 0.
        glUniform1f(litU.shadowStrength, _shadows ? Math::Clamp01(_light->shadowStrength) : 0.f);
        glUniform1f(litU.shadowSoftness, std::clamp(_light->shadowSoftness, 0.f, 8.f));
    } else {
        // Without a light its colour is black but the direction stays a unit vector, so the shader
        // never gets one it cannot normalize.
        SetVec3(litU.lightDir, Vector3(0, -1, 0));
        glUniform3f(litU.lightColor, 0, 0, 0);
        glUniform1f(litU.shadowStrength, 0);
        glUniform1f(litU.shadowSoftness, 1);
    }
    SetColor3(litU.sky, rs.ambientSky, rs.ambientIntensity);
    SetColor3(litU.ground, rs.ambientGround, rs.ambientIntensity);
    glUniform1f(litU.reflection, rs.reflectionIntensity);
    glUniformMatrix4fv(litU.lightViewProj, 1, GL_FALSE, glm::value_ptr(_lightViewProj));
    glUniform2f(litU.shadowTexel, 1.f / float(shadowSize), 1.f / float(shadowSize));
    // Offset along the normal by about two shadow texels, against acne on curved and steep faces.
    const float worldTexel = 2.f / std::max(std::abs(_lightViewProj[0][0]), 1e-6f) / float(shadowSize);
    glUniform1f(litU.normalOffset, worldTexel * 1.5f);
    // OpenGL rejects a draw when samplers of different types point at the same unit. The shadow
    // map therefore keeps unit 1 to itself and is bound even when no shadows are drawn.
    glUniform1i(litU.texture, 0);
    glUniform1i(litU.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // the view flips handedness (see Camera::ViewMatrix)
    // Grey for surfaces without a material. It is made once, on the first call, and never changed.
    static const Material plain = [] {
        Material m;
        m.color = {0.6f, 0.6f, 0.6f, 1};
        return m;
    }();
    bool blending = false;
    for (const Batch& b : batches) {
        const Material& mat = b.material ? *b.material : plain;
        // The sort puts all transparent batches last, so blending is switched on at most once and
        // never off in mid-loop. They are still tested against opaque depth, but do not write
        // their own.
        if ((b.flags & 4) && !blending) {
            blending = true;
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        glUniform4f(litU.color, Linear(mat.color.r), Linear(mat.color.g), Linear(mat.color.b),
                    Math::Clamp01(mat.color.a));
        glUniform1f(litU.metallic, Math::Clamp01(mat.metallic));
        glUniform1f(litU.smoothness, Math::Clamp01(mat.smoothness));
        glUniform3f(litU.emission, mat.emission.r, mat.emission.g, mat.emission.b); // already linear
        const Texture* tex = mat.texture.get();
        glBindTexture(GL_TEXTURE_2D, TextureName(tex));
        glUniform2f(litU.texel, tex ? 1.f / float(tex->Width()) : 1.f,
                    tex ? 1.f / float(tex->Height()) : 1.f);
        // The finite check comes first because a NaN would not be reliably caught by max.
        glUniform1f(litU.bump, tex && Math::IsFinite(mat.bumpiness) ? std::max(mat.bumpiness, 0.f) : 0.f);
        glUniform1i(litU.receiveShadows, (b.flags & 2) ? 1 : 0);
        BindInstances(*b.mesh, b.firstInstance);
        const SubMesh& sm = b.mesh->SubMeshes()[b.subMesh];
        Draw(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
             reinterpret_cast<void*>(size_t(sm.firstIndex) * sizeof(uint32_t)), GLsizei(b.instanceCount));
    }
    // Depth writes must come back on for the next frame, as glClear leaves the depth buffer alone
    // while they are off and ShadowPass clears before it sets the mask.
    if (blending) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
}

void GlRenderer::Impl::ParticlePass(const detail::RenderRegistry& _reg, const Camera& _cam) {
    // Additive specks first, then the blended ones: at most two draw calls for all effects.
    for (int additive = 1; additive >= 0; --additive) {
        specks.clear();
        for (const ParticleSystem* ps : _reg.particles) {
            if (ps->burst.additive != (additive == 1)) continue;
            const size_t at = specks.size();
            // Room for four specks for each one in the burst, with the count held to 0 to 1000, so
            // one system adds at most 4000.
            const int room = std::clamp(ps->burst.count, 0, 1000) * 4;
            // The list is enlarged so Evaluate can write straight into its tail, then cut to the
            // number it returns. A burst of 20 reserves 80 slots; if 35 come back, the next system
            // starts right after those 35.
            specks.resize(at + size_t(room));
            specks.resize(at + size_t(ps->Evaluate(specks.data() + at, room)));
        }
        // An empty kind costs no upload and no draw call.
        if (specks.empty()) continue;
        speckData.clear();
        for (const auto& s : specks)
            speckData.insert(speckData.end(), {s.position.x, s.position.y, s.position.z,
                                               std::max(s.size, 0.f), Linear(s.color.r), Linear(s.color.g),
                                               Linear(s.color.b), Math::Clamp01(s.color.a)});
        glBindBuffer(GL_ARRAY_BUFFER, particleInstances);
        const size_t bytes = speckData.size() * sizeof(float);
        // Grows like the instance buffer, to at least double, and never shrinks.
        if (bytes > particleBufferBytes) {
            particleBufferBytes = std::max(bytes, particleBufferBytes * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(particleBufferBytes), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), speckData.data());
        glUseProgram(particle.id);
        const Matrix4 viewProj = _cam.ProjectionMatrix() * _cam.ViewMatrix();
        glUniformMatrix4fv(particle.Loc("uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        SetVec3(particle.Loc("uRight"), _cam.transform->Right());
        SetVec3(particle.Loc("uUp"), _cam.transform->Up());
        glUniform1i(particle.Loc("uAdditive"), additive);
        glEnable(GL_BLEND);
        // Additive specks add their colour as the shader outputs it, so order among them does not
        // matter and any fading by alpha has to happen in the shader. Blended ones are weighted by
        // alpha here, and are drawn in list order without sorting.
        if (additive)
            glBlendFunc(GL_ONE, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // The depth test is still on from the scene pass, so solid surfaces hide specks behind
        // them. With writes off, specks do not cut holes into each other.
        glDepthMask(GL_FALSE);
        glDisable(GL_CULL_FACE);
        glBindVertexArray(particleVertexArray);
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, GLsizei(specks.size()));
        ++*drawCalls;
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
    glBindVertexArray(0);
}

void GlRenderer::Impl::Resolve(const Target& _from, const Target& _to) {
#if !defined(__EMSCRIPTEN__)
    // With a multisampled texture, the average is made by drawing over the whole target with the
    // resolve program. The depth test, culling and blending are switched off so that each pixel is
    // replaced, and they stay off afterwards.
    if (_from.sampledColor) {
        glBindFramebuffer(GL_FRAMEBUFFER, _to.framebuffer);
        glViewport(0, 0, _to.width, _to.height);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_BLEND);
        glUseProgram(resolve.id);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, _from.color);
        glUniform1i(resolve.Loc("uSource"), 0);
        glUniform1i(resolve.Loc("uSamples"), _from.samples);
        DrawScreen();
        glBindTexture(GL_TEXTURE_2D_MULTISAMPLE, 0);
        return;
    }
#endif
    // With renderbuffer colour the driver averages the samples during the blit, which needs both
    // rectangles to be the same size. Reading and drawing end up bound to different framebuffers,
    // so callers bind again before they go on.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _from.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _to.framebuffer);
    glBlitFramebuffer(0, 0, _from.width, _from.height, 0, 0, _to.width, _to.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
}

void GlRenderer::Impl::PostPass(int _w, int _h) {
    const RenderSettings& rs = RenderSettings::Current();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Without multisampling the scene was drawn into this target already and there is nothing to
    // resolve.
    if (msaa.framebuffer) Resolve(msaa, scene);
    // A NaN, infinite or negative setting turns bloom off, and the whole bloom block is then
    // skipped.
    const float bloom = std::max(Math::IsFinite(rs.bloom) ? rs.bloom : 0.f, 0.f);
    if (bloom > 0) {
        glBindFramebuffer(GL_FRAMEBUFFER, bloomA.framebuffer);
        glViewport(0, 0, bloomA.width, bloomA.height);
        glUseProgram(bright.id);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene.color);
        glUniform1i(bright.Loc("uSource"), 0);
        glUniform2f(bright.Loc("uSourceTexel"), 1.f / float(_w), 1.f / float(_h));
        glUniform1f(bright.Loc("uThreshold"), 1.2f);
        DrawScreen();
        glUseProgram(blur.id);
        glUniform1i(blur.Loc("uSource"), 0);
        // Each round blurs sideways from A into B, then vertically from B back into A. Two targets
        // are needed because a texture must not be read while it is being drawn to. An even number
        // of draws leaves the result in A, where the composite looks for it.
        for (int pass = 0; pass < 2; ++pass) {
            glBindFramebuffer(GL_FRAMEBUFFER, bloomB.framebuffer);
            glBindTexture(GL_TEXTURE_2D, bloomA.color);
            glUniform2f(blur.Loc("uStep"), 1.f / float(bloomA.width), 0);
            DrawScreen();
            glBindFramebuffer(GL_FRAMEBUFFER, bloomA.framebuffer);
            glBindTexture(GL_TEXTURE_2D, bloomB.color);
            glUniform2f(blur.Loc("uStep"), 0, 1.f / float(bloomA.height));
            DrawScreen();
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, _w, _h);
    glUseProgram(composite.id);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene.color);
    glUniform1i(composite.Loc("uScene"), 0);
    glActiveTexture(GL_TEXTURE1);
    // With bloom off the A target holds nothing current, so the white texture fills the slot while
    // the strength sent below is 0.
    glBindTexture(GL_TEXTURE_2D, bloom > 0 ? bloomA.color : whiteTexture);
    glUniform1i(composite.Loc("uBloom"), 1);
    glActiveTexture(GL_TEXTURE0);
    glUniform1f(composite.Loc("uBloomStrength"), bloom);
    // A setting that is not finite falls back to a neutral value: 1 for the exposure, 0 for the
    // vignette.
    glUniform1f(composite.Loc("uExposure"), Math::IsFinite(rs.exposure) ? std::max(rs.exposure, 0.f) : 1.f);
    glUniform1f(composite.Loc("uVignette"), Math::IsFinite(rs.vignette) ? Math::Clamp01(rs.vignette) : 0.f);
    DrawScreen();
}

// ---------------------------------------------------------------- public

GlRenderer::GlRenderer(Window& _window, const RendererSettings& _settings)
    : impl(std::make_unique<Impl>(_window, _settings)) {
    // The window counts the renderers using it, and Impl keeps only a reference to it, so the
    // window must outlive this renderer.
    ++_window.renderers;
    impl->drawCalls = &drawCalls;
    impl->Init();
}

GlRenderer::~GlRenderer() {
    // The GL objects are deleted before the window's count drops, so while any remain the window
    // still shows a renderer.
    impl->Shutdown();
    --impl->window.renderers;
}

// Passes run in the order they were added. Ids count up and are not reused, so an old id cannot
// remove a newer pass. Render loops over this list, so a pass must not add or remove passes while
// it runs.
int GlRenderer::AddOverlayPass(OverlayPass _pass) {
    const int id = impl->nextOverlayId++;
    impl->overlays.emplace_back(id, std::move(_pass));
    return id;
}

void GlRenderer::RemoveOverlayPass(int _id) {
    // An id that is not in the list is ignored.
    std::erase_if(impl->overlays, [_id](const auto& _o) { return _o.first == _id; });
}

void GlRenderer::Render(const Scene& _scene) {
    Impl& r = *impl;
    drawCalls = 0;
    drawnRenderers = 0;
    r.FreeReleased();
    // A minimized window can report a size of 0, which would give empty targets and divisions by
    // zero further on.
    const int w = std::max(r.window.DrawableWidth(), 1), h = std::max(r.window.DrawableHeight(), 1);

    const detail::RenderRegistry* reg = detail::RenderRegistry::Find(_scene);
    const Camera* cam = reg ? reg->MainCamera() : nullptr;

    if (cam) {
        Bounds bounds;
        bool anyBounds = false;
        // All meshes a batch might pick are uploaded before batching: the mesh, its levels of
        // detail and the shadow mesh of each. The draw passes bind vertex arrays without checking
        // them.
        for (MeshRenderer* mr : reg->renderers)
            if (mr->mesh) {
                r.Upload(*mr->mesh);
                if (mr->mesh->shadowMesh) r.Upload(*mr->mesh->shadowMesh);
                if (r.settings.lods)
                    for (const Mesh::Lod& lod : mr->mesh->lods)
                        if (lod.mesh) {
                            r.Upload(*lod.mesh);
                            if (lod.mesh->shadowMesh) r.Upload(*lod.mesh->shadowMesh);
                        }
            }
        r.CollectBatches(*reg, *cam, h, bounds, anyBounds);
        // One matrix is stored per renderer with a non-empty mesh, so this counts renderers, not
        // surfaces or draw calls.
        drawnRenderers = int(r.matrices.size());
        // Only the first light in the registry lights the scene and casts shadows.
        const Light* light = reg->lights.empty() ? nullptr : reg->lights.front();
        const bool shadows = light && light->shadows && anyBounds;
        Matrix4 lightViewProj(1);
        if (shadows) {
            lightViewProj = r.LightMatrix(*light, bounds);
            r.ShadowPass(lightViewProj);
        }
        // This has to come before the setting is read, because it turns post-processing off when
        // the targets cannot be made, and the frame then goes straight to the window.
        r.EnsureTargets(w, h);
        const bool post = r.settings.postProcess;
        glBindFramebuffer(GL_FRAMEBUFFER,
                          post ? (r.msaa.framebuffer ? r.msaa.framebuffer : r.scene.framebuffer) : 0);
        glViewport(0, 0, w, h);
        const Color bg = cam->backgroundColor;
        // The background goes through the same tone curve as the scene: clear with its linear value.
        auto linear = [post](float _c) { return post ? Linear(Math::Clamp01(_c)) : _c; };
        glClearColor(linear(bg.r), linear(bg.g), linear(bg.b), 1);
        // glClear obeys the depth mask, so writes must be on before the depth buffer is cleared.
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        // Particles come after the surfaces because they blend over the colours and test against
        // the depth drawn here.
        r.ScenePass(*cam, light, lightViewProj, shadows);
        r.ParticlePass(*reg, *cam);
        if (post) r.PostPass(w, h);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, w, h);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // Overlays start from a known state whatever was drawn before: the window's framebuffer, no
    // depth test or culling, the usual winding instead of the scene pass's clockwise one, and
    // alpha blending. It is set once, so a pass that changes it affects the passes after it.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, w, h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    for (auto& [id, pass] : r.overlays)
        pass(w, h);
    glDisable(GL_BLEND);
}

// ---------------------------------------------------------------- snapshots

namespace {
// A filmic tone curve that compresses bright light instead of cutting it off. 0 stays 0 and 1
// becomes about 0.80; large values would level off near 1.03, so the clamp brings them to 1.
float Aces(float _x) {
    return std::clamp((_x * (2.51f * _x + 0.03f)) / (_x * (2.43f * _x + 0.59f) + 0.14f), 0.f, 1.f);
}
} // namespace

// Draws one mesh offscreen with the lit program and reads it back as 8-bit RGBA with a transparent
// background. It uses the renderer's instance buffer, and leaves framebuffer 0 bound with a
// changed viewport. The caller gets an image without pixels when the mesh has no indices or the
// targets fail.
SnapshotImage GlRenderer::Snapshot(const Mesh& _mesh,
                                   const std::vector<std::shared_ptr<Material>>& _materials,
                                   const SnapshotSettings& _settings) {
    Impl& r = *impl;
    SnapshotImage image;
    const int w = std::clamp(_settings.width, 1, 2048), h = std::clamp(_settings.height, 1, 2048);
    if (_mesh.Indices().empty()) return image;

    // Fit the view around the turned mesh.
    const Matrix4 turn = glm::mat4_cast(Math::NormalizedOrIdentity(_settings.rotation));
    Vector3 lo(1e30f), hi(-1e30f);
    for (const Vertex& v : _mesh.Vertices()) {
        const Vector3 p(turn * Vector4(v.position, 1));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const Vector3 centre = (lo + hi) * 0.5f;
    const float aspect = float(w) / float(h);
    // The margin is the share of the image left free on each side: 0.1 leaves 0.8 for the mesh, so
    // the view grows by 1 / 0.8 = 1.25. The floor of 0.05 limits the growth to 20 times.
    const float margin = 1.f / std::max(1.f - 2.f * Math::Clamp01(_settings.margin * 0.999f), 0.05f);
    // The view must fit both height and width. A mesh 4 wide and 1 high in an image with aspect 2
    // needs max(0.5, 2 / 2) = 1. The small lower limit keeps a flat or tiny mesh from giving a
    // view of no size.
    const float halfY = std::max({(hi.y - lo.y) * 0.5f, (hi.x - lo.x) * 0.5f / aspect, 1e-3f}) * margin;
    const float depth = std::max(hi.z - lo.z, 1e-3f);
    const Matrix4 model = glm::translate(Matrix4(1), -centre) * turn;
    // The camera stands in front (-z) looking along +z, as the scene's cameras do.
    const Vector3 eye(0, 0, -depth - 1);
    const Matrix4 view = glm::scale(Matrix4(1), Vector3(1, 1, -1)) * glm::translate(Matrix4(1), -eye);
    // The centred mesh reaches half its depth either way from the origin. With a depth of 2 the
    // eye is at z = -3, the mesh lies 2 to 4 away, and the planes at 0.5 and 5.5 enclose it.
    const Matrix4 proj = glm::ortho(-halfY * aspect, halfY * aspect, -halfY, halfY, 0.5f, depth * 2 + 1.5f);
    const Matrix4 viewProj = proj * view;

    // Multisampled float target, resolved into a plain one for reading.
    Target msaaTarget, plainTarget;
    // If the first target fails the second is never made, and freeing it below does nothing as it
    // is still empty.
    const bool ok = r.MakeTarget(msaaTarget, w, h, GL_RGBA16F, 4, true, true) &&
                    r.MakeTarget(plainTarget, w, h, GL_RGBA16F, 0, false);
    if (!ok) {
        r.FreeTarget(msaaTarget);
        r.FreeTarget(plainTarget);
        Log::Error("snapshot target unavailable");
        return image;
    }
    r.Upload(_mesh);
    int calls = 0;
    // Saved before the drawing and put back after it. The failure return above comes before the
    // swap, so the pointer cannot be left aimed at a dead local.
    int* savedCalls = r.drawCalls;
    r.drawCalls = &calls;

    glBindFramebuffer(GL_FRAMEBUFFER, msaaTarget.framebuffer);
    glViewport(0, 0, w, h);
    // Clearing alpha to 0 lets the alpha read back later tell how much of each pixel the mesh
    // covers.
    glClearColor(0, 0, 0, 0);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glUseProgram(r.lit.id);
    const LitUniforms& u = r.litU;
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    SetVec3(u.eye, eye);
    SetVec3(u.viewForward, Vector3(0, 0, 1));
    glUniform1i(u.orthographic, 1);
    // Normalizing a vector of zero length would give NaN, so a missing direction becomes straight
    // down.
    const Vector3 lightDir = glm::length(_settings.lightDirection) > 1e-6f
                                 ? glm::normalize(_settings.lightDirection)
                                 : Vector3(0, -1, 0);
    SetVec3(u.lightDir, lightDir);
    SetColor3(u.lightColor, _settings.lightColor, std::max(_settings.lightIntensity, 0.f));
    // Snapshots have no shadow pass. The shadow uniforms still get neutral values, because the
    // program keeps those of the last frame otherwise.
    glUniform1f(u.shadowStrength, 0);
    glUniform1f(u.shadowSoftness, 1);
    SetColor3(u.sky, _settings.ambientSky, _settings.ambientIntensity);
    SetColor3(u.ground, _settings.ambientGround, _settings.ambientIntensity);
    glUniform1f(u.reflection, RenderSettings::Current().reflectionIntensity);
    const Matrix4 noShadow(1);
    glUniformMatrix4fv(u.lightViewProj, 1, GL_FALSE, glm::value_ptr(noShadow));
    glUniform2f(u.shadowTexel, 1, 1);
    glUniform1f(u.normalOffset, 0);
    glUniform1i(u.receiveShadows, 0);
    glUniform1i(u.texture, 0);
    glUniform1i(u.shadowMap, 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, r.shadowMap);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW); // the view flips handedness, as in the scene pass

    // One instance: the mesh's placement.
    glBindBuffer(GL_ARRAY_BUFFER, r.instanceBuffer);
    // The start of the frame's instance buffer is overwritten here. Render does not miss it,
    // because it fills the buffer anew before drawing its batches.
    if (r.instanceBufferBytes < sizeof(Matrix4)) {
        r.instanceBufferBytes = sizeof(Matrix4) * 64;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(r.instanceBufferBytes), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, sizeof(Matrix4), glm::value_ptr(model));
    r.BindInstances(_mesh, 0);
    Material plain;
    plain.color = {0.6f, 0.6f, 0.6f, 1};
    for (int s = 0; s < _mesh.SubMeshCount(); ++s) {
        const Material* found = nullptr;
        // When there are fewer materials than submeshes, the last one serves the rest: with two
        // materials, submesh 4 uses the second. An empty list or a null entry gives the grey one.
        if (!_materials.empty()) found = _materials[std::min<size_t>(size_t(s), _materials.size() - 1)].get();
        const Material& mat = found ? *found : plain;
        // Alpha is sent as 1 whatever the material says, unlike in the scene pass.
        glUniform4f(u.color, Linear(mat.color.r), Linear(mat.color.g), Linear(mat.color.b), 1);
        glUniform1f(u.metallic, Math::Clamp01(mat.metallic));
        glUniform1f(u.smoothness, Math::Clamp01(mat.smoothness));
        glUniform3f(u.emission, mat.emission.r, mat.emission.g, mat.emission.b);
        const Texture* tex = mat.texture.get();
        glBindTexture(GL_TEXTURE_2D, r.TextureName(tex));
        glUniform2f(u.texel, tex ? 1.f / float(tex->Width()) : 1.f, tex ? 1.f / float(tex->Height()) : 1.f);
        glUniform1f(u.bump, tex && Math::IsFinite(mat.bumpiness) ? std::max(mat.bumpiness, 0.f) : 0.f);
        const SubMesh& sm = _mesh.SubMeshes()[size_t(s)];
        r.Draw(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
               reinterpret_cast<void*>(size_t(sm.firstIndex) * sizeof(uint32_t)), 1);
    }
    glBindVertexArray(0);

    // glReadPixels cannot read a multisampled framebuffer, so the samples are averaged into the
    // plain target first.
    r.Resolve(msaaTarget, plainTarget);
    // Binds both the read and the draw side again, which the blit in Resolve may have left on
    // different framebuffers.
    glBindFramebuffer(GL_FRAMEBUFFER, plainTarget.framebuffer);
    std::vector<float> texels(size_t(w) * size_t(h) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_FLOAT, texels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    r.FreeTarget(msaaTarget);
    r.FreeTarget(plainTarget);
    r.drawCalls = savedCalls;

    // The same tone curve as the screen, on colours freed of the background they were blended with.
    image.width = w;
    image.height = h;
    image.rgba.resize(size_t(w) * size_t(h) * 4);
    const float exposure = Math::IsFinite(_settings.exposure) ? std::max(_settings.exposure, 0.f) : 1.f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // OpenGL returns the bottom row first while the image stores the top row first, so
            // output row 0 reads row h - 1.
            const float* t = &texels[(size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4];
            uint8_t* out = &image.rgba[(size_t(y) * size_t(w) + size_t(x)) * 4];
            const float a = Math::Clamp01(t[3]);
            for (int c = 0; c < 3; ++c) {
                // Edge pixels were averaged with the black, empty background, so dividing by alpha
                // restores the surface colour: 0.4 at half coverage becomes 0.8. Nearly empty
                // pixels are set to black instead of being divided by a tiny number.
                const float linear = a > 1e-4f ? std::max(t[c], 0.f) / a : 0.f;
                // Exposure and the tone curve work on linear light; the power of 1 / 2.2 then goes
                // back to screen values, the reverse of Linear.
                const float shown = std::pow(Aces(linear * exposure), 1.f / 2.2f);
                out[c] = uint8_t(std::lround(Math::Clamp01(shown) * 255.f));
            }
            // Coverage is not a colour, so alpha skips the tone curve. The result has straight
            // alpha: the colours are not multiplied by it.
            out[3] = uint8_t(std::lround(a * 255.f));
        }
    return image;
}
