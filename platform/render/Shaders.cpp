/*
 * Holds the renderer's GLSL programs as text and hands them out as named pairs of vertex and
 * fragment bodies. The bodies carry no version line, so each must pass through WithHeader before
 * it is compiled. Lit surfaces and specks produce linear colour that may exceed 1; the bright and
 * blur programs turn its strongest parts into a bloom image, and the composite program adds that
 * back and converts the sum for display. Uniform names and attribute locations in the text are a
 * contract with the code that draws.
 */
#include "platform/render/detail/Shaders.h"

namespace {
// ---------------------------------------------------------------- lit surfaces

const char* litVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel; // per instance
uniform mat4 uViewProj;
out vec3 vWorldPos;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    mat3 m = mat3(aModel);
    // The inverse transpose of rotation x scale, without inverting: divide by the squared scale.
    vec3 invScale2 = vec3(1.0 / dot(m[0], m[0]), 1.0 / dot(m[1], m[1]), 1.0 / dot(m[2], m[2]));
    vNormal = m * (aNormal * invScale2);
    vWorldPos = world.xyz;
    vUv = aUv;
    gl_Position = uViewProj * world;
}
)";

// Metallic moves the base colour from diffuse into the mirror reflectance f0: at 0 f0 is 0.04, at
// 1 no diffuse remains. Roughness stops at 0.03 because at 0 the highlight's distribution would
// become 0 / 0 when n meets h. The diffuse term leaves out its 1 / PI, so the specular is
// multiplied by PI to match. Texture alpha is the height for the relief, not opacity; the output
// alpha comes from uColor alone. Points outside the shadow map count as lit. CHEAP_SHADING cuts
// shadow reads from 16 to 9 and, with relief, surface texture reads from 5 to 3.
const char* litFragment = R"(
in vec3 vWorldPos;
in vec3 vNormal;
in vec2 vUv;
layout(location = 0) out vec4 outColor;

uniform vec4 uColor;
uniform float uMetallic;
uniform float uSmoothness;
uniform vec3 uEmission;
uniform sampler2D uTexture;
uniform vec2 uTexel;
uniform float uBump;

uniform vec3 uEye;
uniform vec3 uViewForward;
uniform int uOrthographic;

uniform vec3 uLightDir;   // the way the light travels
uniform vec3 uLightColor; // colour x intensity
uniform vec3 uSky;
uniform vec3 uGround;
uniform float uReflection;

uniform sampler2DShadow uShadowMap;
uniform mat4 uLightViewProj;
uniform vec2 uShadowTexel;
uniform float uShadowSoftness;
uniform float uShadowStrength;
uniform float uNormalOffset;
uniform int uReceiveShadows;

const float PI = 3.14159265;

// The surroundings seen in a direction: a studio with a bright ceiling, soft boxes above and to
// the sides, a dark band at the horizon and a warm floor. Rough surfaces see a blurred version.
vec3 Environment(vec3 r, float rough) {
    float y = r.y;
    float blur = 0.15 + rough * 1.2;
    // Studio lights are white; the scene's sky only tints them a little.
    vec3 light = mix(vec3(1.0), uSky / max(max(uSky.r, max(uSky.g, uSky.b)), 1e-3), 0.25);
    vec3 ceiling = light * 0.75;
    vec3 horizon = uSky * 0.15;
    vec3 c = mix(horizon, ceiling, smoothstep(-0.05 * blur, 0.7 + 0.3 * blur, y));
    c = mix(c, uGround * 0.9, smoothstep(0.0, -0.35 - 0.4 * blur, y));
    // Soft boxes: wide strip lights whose edges blur with roughness.
    float w = 0.06 + rough * 0.6;
    float box1 = smoothstep(w, 0.0, abs(r.x + 0.35)) * smoothstep(0.25 - w, 0.55, y);
    float box2 = smoothstep(w * 1.5, 0.0, abs(r.z + 0.55)) * smoothstep(-0.2, 0.2 + w, y) * step(0.0, r.x + 0.9);
    float box3 = smoothstep(w, 0.0, abs(r.x - 0.6)) * smoothstep(0.1 - w, 0.4, y);
    float box4 = smoothstep(w, 0.0, abs(r.z - 0.45)) * smoothstep(0.3 - w, 0.6, y);
    c += (box1 * 2.6 + box2 * 1.4 + box3 * 1.4 + box4 * 2.0) * (1.0 - 0.65 * rough) * light;
    return c;
}

float DistributionGgx(float nh, float a) {
    float a2 = a * a;
    float d = nh * nh * (a2 - 1.0) + 1.0;
    return a2 / (PI * d * d);
}
float VisibilitySmith(float nl, float nv, float a) {
    float k = a * 0.5;
    return 0.25 / ((nl * (1.0 - k) + k) * (nv * (1.0 - k) + k));
}

float Shadow(vec3 n, float nl) {
    if (uReceiveShadows == 0) return 1.0;
    vec3 p = vWorldPos + n * uNormalOffset * (1.0 - 0.5 * nl);
    vec4 lp = uLightViewProj * vec4(p, 1.0);
    vec3 s = lp.xyz / lp.w * 0.5 + 0.5;
    if (s.x <= 0.0 || s.y <= 0.0 || s.x >= 1.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float sum = 0.0;
#ifdef CHEAP_SHADING
    // 9 filtered taps over the 16's footprint: the penumbra is a pixel or two on a phone, where
    // the difference does not show, and the shadow reads cost the most of the shading.
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y) {
            vec2 o = (vec2(float(x), float(y)) - 1.0) * 1.5 * uShadowSoftness * uShadowTexel;
            sum += texture(uShadowMap, vec3(s.xy + o, s.z));
        }
    return sum / 9.0;
#endif
    // 16 filtered taps: each already blends 2 x 2 texels, so edges come out smooth.
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y) {
            vec2 o = (vec2(float(x), float(y)) - 1.5) * uShadowSoftness * uShadowTexel;
            sum += texture(uShadowMap, vec3(s.xy + o, s.z));
        }
    return sum / 16.0;
}

void main() {
    vec4 tex = texture(uTexture, vUv);
    vec3 base = uColor.rgb * tex.rgb;
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;

    // Relief from the texture's height: its slope in uv, carried to the screen by the uv's
    // derivatives, tilts the normal (bump mapping without tangents).
    if (uBump > 0.0) {
        float hr = texture(uTexture, vUv + vec2(uTexel.x, 0.0)).a;
        float hu = texture(uTexture, vUv + vec2(0.0, uTexel.y)).a;
#ifdef CHEAP_SHADING
        // Forward differences from the height already read: half a texel off, two reads fewer.
        vec2 dhduv = vec2(hr - tex.a, hu - tex.a) / uTexel * uBump;
#else
        float hl = texture(uTexture, vUv - vec2(uTexel.x, 0.0)).a;
        float hd = texture(uTexture, vUv - vec2(0.0, uTexel.y)).a;
        vec2 dhduv = vec2(hr - hl, hu - hd) / (2.0 * uTexel) * uBump;
#endif
        vec3 dpdx = dFdx(vWorldPos), dpdy = dFdy(vWorldPos);
        vec2 duvdx = dFdx(vUv), duvdy = dFdy(vUv);
        float dhdx = dot(dhduv, duvdx), dhdy = dot(dhduv, duvdy);
        vec3 r1 = cross(dpdy, n), r2 = cross(n, dpdx);
        float det = dot(dpdx, r1);
        if (abs(det) > 1e-12) {
            vec3 grad = sign(det) * (dhdx * r1 + dhdy * r2);
            n = normalize(abs(det) * n - grad);
        }
    }

    vec3 v = uOrthographic == 1 ? -uViewForward : normalize(uEye - vWorldPos);
    float nv = max(dot(n, v), 1e-4);
    float rough = clamp(1.0 - uSmoothness, 0.03, 1.0);
    float a = rough * rough;
    vec3 f0 = mix(vec3(0.04), base, uMetallic);
    vec3 diffuseColor = base * (1.0 - uMetallic);

    // The light.
    vec3 l = -uLightDir;
    float nl = max(dot(n, l), 0.0);
    vec3 h = normalize(l + v);
    float nh = max(dot(n, h), 0.0), vh = max(dot(v, h), 0.0);
    vec3 f = f0 + (1.0 - f0) * pow(1.0 - vh, 5.0);
    vec3 spec = DistributionGgx(nh, a) * VisibilitySmith(nl, nv, a) * f;
    float shadow = mix(1.0, Shadow(n, nl), uShadowStrength);
    vec3 direct = (diffuseColor + spec * PI) * uLightColor * nl * shadow;

    // The surroundings: a sky-to-ground ambient and reflections, dimmed a little in shadow.
    float occlusion = mix(0.55, 1.0, shadow);
    vec3 ambient = diffuseColor * mix(uGround, uSky, n.y * 0.5 + 0.5);
    vec3 fr = f0 + (max(vec3(1.0 - rough), f0) - f0) * pow(1.0 - nv, 5.0);
    vec3 reflected = Environment(reflect(-v, n), rough) * fr * uReflection;
    vec3 color = direct + (ambient + reflected) * occlusion + uEmission;
    outColor = vec4(color, uColor.a);
}
)";

// ---------------------------------------------------------------- shadow depth

const char* depthVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * (aModel * vec4(aPosition, 1.0)); }
)";

// Depth is written by the rasteriser from gl_Position, so there is nothing to compute and no
// colour output. The material plays no part: a translucent surface drawn here leaves the same
// depth as a solid one. The vertex body above takes position and instance matrix from the same
// locations as the lit one, and the mat4 at 3 occupies 3 to 6, so both can share a vertex layout.
const char* depthFragment = R"(
void main() {}
)";

// ---------------------------------------------------------------- particles

const char* particleVertex = R"(
layout(location = 0) in vec2 aCorner;  // -1..1
layout(location = 1) in vec4 aPosSize; // per speck: world position, size
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 p = aPosSize.xyz + (uRight * aCorner.x + uUp * aCorner.y) * (aPosSize.w * 0.5);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

// The fall-off reaches 0 at distance 1 from the centre, which makes the square quad look round. In
// additive mode alpha is multiplied into the colour, so fading specks add less light; the centre
// gets (1 + 3) * 2 = 8 times the colour, bright enough to feed the bloom, while halfway out it is
// about 0.6. Otherwise the speck covers with its own colour, at full alpha up to distance 0.65 and
// softening beyond it.
const char* particleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform int uAdditive;
layout(location = 0) out vec4 outColor;
void main() {
    float r = length(vCorner);
    float fall = clamp(1.0 - r, 0.0, 1.0);
    float glow = fall * fall;
    if (uAdditive == 1) {
        float core = pow(fall, 6.0) * 3.0;
        outColor = vec4(vColor.rgb * (glow + core) * vColor.a * 2.0, 1.0);
    } else {
        outColor = vec4(vColor.rgb, vColor.a * smoothstep(0.0, 0.35, fall));
    }
}
)";

// ---------------------------------------------------------------- full-screen passes

const char* screenVertex = R"(
out vec2 vUv;
void main() {
    // One triangle that covers the screen.
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Bright parts, averaged down to a quarter of the size.
const char* brightFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uSourceTexel;
uniform float uThreshold;
layout(location = 0) out vec4 outColor;
void main() {
    vec3 c = vec3(0.0);
    c += texture(uSource, vUv + vec2(-1.0, -1.0) * uSourceTexel).rgb;
    c += texture(uSource, vUv + vec2(1.0, -1.0) * uSourceTexel).rgb;
    c += texture(uSource, vUv + vec2(-1.0, 1.0) * uSourceTexel).rgb;
    c += texture(uSource, vUv + vec2(1.0, 1.0) * uSourceTexel).rgb;
    c *= 0.25;
    float brightness = max(c.r, max(c.g, c.b));
    float knee = clamp((brightness - uThreshold) / max(brightness, 1e-4), 0.0, 1.0);
    outColor = vec4(min(c * knee, vec3(32.0)), 1.0);
}
)";

const char* blurFragment = R"(
in vec2 vUv;
uniform sampler2D uSource;
uniform vec2 uStep; // one texel along the blur's direction
layout(location = 0) out vec4 outColor;
void main() {
    // A 9-tap Gaussian folded into 5 filtered taps.
    vec3 c = texture(uSource, vUv).rgb * 0.2270270;
    c += texture(uSource, vUv + uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv - uStep * 1.3846154).rgb * 0.3162162;
    c += texture(uSource, vUv + uStep * 3.2307692).rgb * 0.0702703;
    c += texture(uSource, vUv - uStep * 3.2307692).rgb * 0.0702703;
    outColor = vec4(c, 1.0);
}
)";

// The multisampled scene resolved: each pixel the mean of its samples (desktop OpenGL only).
const char* resolveFragment = R"(
uniform sampler2DMS uSource;
uniform int uSamples;
layout(location = 0) out vec4 outColor;
void main() {
    ivec2 p = ivec2(gl_FragCoord.xy);
    vec4 c = vec4(0.0);
    for (int i = 0; i < uSamples; ++i)
        c += texelFetch(uSource, p, i);
    outColor = c / float(max(uSamples, 1));
}
)";

// The order matters: bloom and exposure act on linear light, the tone curve then squeezes it into
// 0 to 1, and gamma encodes it for display. A scene value of 1 at exposure 1 without bloom becomes
// 2.54 / 3.16, about 0.80, and 0.91 after gamma, which leaves room for brighter parts. The noise
// comes last, since its half step of 1 / 255 either way is measured in displayed values.
const char* compositeFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uBloomStrength;
uniform float uExposure;
uniform float uVignette;
layout(location = 0) out vec4 outColor;
vec3 Aces(vec3 x) {
    return clamp((x * (2.51 * x + 0.03)) / (x * (2.43 * x + 0.59) + 0.14), 0.0, 1.0);
}
void main() {
    vec3 c = texture(uScene, vUv).rgb + texture(uBloom, vUv).rgb * uBloomStrength;
    c = Aces(c * uExposure);
    c = pow(c, vec3(1.0 / 2.2));
    vec2 d = vUv - 0.5;
    c *= mix(1.0, smoothstep(0.95, 0.25, length(d * vec2(1.0, 0.8))), uVignette);
    // A little noise hides banding in dark gradients.
    float noise = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
    c += (noise - 0.5) / 255.0;
    outColor = vec4(c, 1.0);
}
)";
} // namespace

// Built on the first call and returned by reference; the bodies are string literals, so the
// pointers stay valid. The passes using screenVertex need no vertex attributes: vertex ids 0, 1
// and 2 give the clip corners (-1, -1), (3, -1) and (-1, 3), a triangle that encloses the screen.
// Drawing three vertices is enough.
const std::vector<detail::ShaderSource>& detail::AllShaderSources() {
    static const std::vector<ShaderSource> all = {
        {"lit", litVertex, litFragment},
        {"depth", depthVertex, depthFragment},
        {"particle", particleVertex, particleFragment},
        {"bright", screenVertex, brightFragment},
        {"blur", screenVertex, blurFragment},
        {"composite", screenVertex, compositeFragment},
    };
    return all;
}

// Kept apart from the common list because sampler2DMS does not exist in GLSL ES 3.00, where this
// body would fail to compile.
const std::vector<detail::ShaderSource>& detail::DesktopShaderSources() {
    static const std::vector<ShaderSource> all = {
        {"resolve", screenVertex, resolveFragment},
    };
    return all;
}

std::string detail::WithHeader(const char* _body, bool _es, const std::string& _defines) {
    // The version must come before everything else in the source, so the defines cannot simply be
    // put in front of the finished text.
    std::string s = _es ? "#version 300 es\n" : "#version 330 core\n";
    // GLSL ES gives fragment shaders no default precision for floats or shadow samplers, so
    // without these lines the bodies would not compile there.
    s += "precision highp float;\nprecision highp int;\nprecision highp sampler2D;\nprecision highp "
         "sampler2DShadow;\n";
    // Defines such as CHEAP_SHADING must precede the body whose #ifdef tests them. Several need
    // line breaks between them; the bodies here begin with one of their own.
    s += _defines;
    s += _body;
    return s;
}
