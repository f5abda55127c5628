/*
 * Draws camera passes and UI lists with OpenGL 3.3 core. BeginFrame deletes queued GPU names and
 * clears the window; DrawCameraPass then uploads instance data, may render a shadow map, and draws
 * the items into the window or a render texture; the UI pass goes to the window. Mesh programs are
 * variants of one source, chosen by key bits and built on first use. Textures, meshes and render
 * textures carry their own GPU names with a context number, and a number that differs from this
 * renderer's means the names must be made anew.
 */
#include "platform/render/GlRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TexturePainter.h"

namespace engine {

namespace {

// The unit vector towards light i from a world point, and how much of it arrives.
const char* kLightFunction = R"(
#ifdef SUN
// The only light is the sun (its direction comes normalised): straight-line code, where the
// software rasteriser would run a loop and both sides of the light's kind for every pixel.
#define LIGHT_COUNT 1
vec3 toLight(int i, vec3 world, out float attenuation) {
    attenuation = 1.0;
    return -uLightPosition[0].xyz;
}
#else
#define LIGHT_COUNT uLightCount
vec3 toLight(int i, vec3 world, out float attenuation) {
    attenuation = 1.0;
    if (uLightPosition[i].w == 0.0) return -uLightPosition[i].xyz;
    vec3 d = uLightPosition[i].xyz - world;
    float distance = length(d);
    float x = clamp(distance / max(uLightRange[i], 1e-4), 0.0, 1.0);
    attenuation = (1.0 - x * x) * (1.0 - x * x);
    return d / max(distance, 1e-4);
}
#endif
)";

// The mesh programs share one body; defines pick the path. Every draw is instanced: the model
// matrix and normal matrix come per instance (or as constant attributes for single draws).
const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec3 aNormal0;
layout(location = 8) in vec3 aNormal1;
layout(location = 9) in vec3 aNormal2;
uniform mat4 uViewProjection;
uniform vec4 uTextureST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
#if defined(CHEAP) && defined(LIT)
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[8];
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
out vec3 vLight;
LIGHT_FUNCTION
#endif
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = mat3(aNormal0, aNormal1, aNormal2) * aNormal;
    vUv = aUv * uTextureST.xy + uTextureST.zw;
    gl_Position = uViewProjection * world;
#if defined(CHEAP) && defined(LIT)
    // Diffuse light per vertex: the low quality levels shade each pixel with one multiply.
    vec3 n = normalize(vNormal);
    vLight = uAmbient;
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        float attenuation;
        vLight += uLightColor[i] * max(dot(n, toLight(i, vWorld, attenuation)), 0.0) * attenuation;
    }
#endif
}
)";

// Defines pick what a material needs: LIT, SHINY (highlights, reflections, rim), BUMP (a normal
// map), SHADOWED (the key light's shadow map), CHEAP (light from the vertices). The software
// rasteriser runs both sides of every branch, so each variant is a program of its own.
const char* kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform vec3 uEmission;
out vec4 fragColor;
#if defined(CHEAP) && defined(LIT)
in vec3 vLight;
#endif
#if defined(LIT) && !defined(CHEAP)
uniform sampler2D uBump;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform float uShadowTexel;
uniform int uShadowTaps;
uniform vec4 uSurface;  // metallic, glossiness, rim, bump scale
uniform vec3 uRimColor;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[8];  // w = 0: a direction the light shines along; 1: a point
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
LIGHT_FUNCTION

// What shiny things mirror, painted once into a sphere map around the up axis (see
// makeEnvironment): one lookup in place of trigonometry per pixel.
uniform sampler2D uEnvironment;
vec3 environment(vec3 r) {
    vec2 uv = r.xz * (0.5 * inversesqrt(dot(r.xz, r.xz) + (r.y + 1.0) * (r.y + 1.0) + 1e-6)) + 0.5;
    return texture(uEnvironment, uv).rgb * ENVIRONMENT_RANGE;
}

// A normal map in uv space without stored tangents: the frame comes from screen derivatives.
vec3 bumped(vec3 n, vec3 p, vec2 uv) {
    vec3 t = texture(uBump, uv).xyz * 2.0 - 1.0;
    t.xy *= uSurface.w;
    vec3 dp1 = dFdx(p), dp2 = dFdy(p);
    vec2 duv1 = dFdx(uv), duv2 = dFdy(uv);
    vec3 dp2perp = cross(dp2, n), dp1perp = cross(n, dp1);
    vec3 T = dp2perp * duv1.x + dp1perp * duv2.x;
    vec3 B = dp2perp * duv1.y + dp1perp * duv2.y;
    float scale = inversesqrt(max(max(dot(T, T), dot(B, B)), 1e-20));
    return normalize(mat3(T * scale, B * scale, n) * normalize(t));
}

float shadow() {
    vec4 s = uShadowMatrix * vec4(vWorld, 1.0);
    if (uShadowTaps <= 1) return texture(uShadowMap, s.xyz);
    float sum = 0.0;
    for (int i = 0; i < 4; ++i) {
        vec2 o = vec2((i & 1) == 0 ? -0.5 : 0.5, i < 2 ? -0.5 : 0.5) * uShadowTexel * 1.5;
        sum += texture(uShadowMap, vec3(s.xy + o, s.z));
    }
    return sum * 0.25;
}
#endif

void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
#if !defined(LIT)
    fragColor = vec4(base.rgb + uEmission, base.a);
#elif defined(CHEAP)
    fragColor = vec4(base.rgb * vLight + uEmission, base.a);
#else
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
#ifdef BUMP
    n = bumped(n, vWorld, vUv);
#endif
    vec3 diffuse = uAmbient;
#ifdef SHINY
    vec3 v = normalize(uEye - vWorld);
    float metallic = uSurface.x, gloss = uSurface.y;
    float power = exp2(gloss * 9.0 + 2.0);
    vec3 specular = vec3(0.0);
#endif
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        float attenuation;
        vec3 l = toLight(i, vWorld, attenuation);
#ifdef SHADOWED
        if (i == 0) attenuation *= mix(0.3, 1.0, shadow());
#endif
        float ndl = max(dot(n, l), 0.0);
        diffuse += uLightColor[i] * ndl * attenuation;
#ifdef SHINY
        // x^power near x = 1 is e^(power (x - 1)): one exp where pow costs a log and an exp.
        float x = max(dot(n, normalize(l + v)), 0.0);
        specular += uLightColor[i] * exp2(power * 1.4427 * (x - 1.0)) * attenuation * (power + 8.0) * 0.04 * step(0.0, ndl);
#endif
    }
#ifdef SHINY
    vec3 tint = mix(vec3(0.04), base.rgb, metallic);
    float ndv = clamp(dot(n, v), 0.0, 1.0);
    float f = 1.0 - ndv, f3 = f * f * f;  // rim and fresnel powers by multiplication
    vec3 color = base.rgb * diffuse * (1.0 - metallic * 0.75);
    color += specular * tint * gloss;
    color += environment(reflect(-v, n)) * (tint * metallic + f3 * f * f * gloss * 0.25) * (0.35 + 0.65 * gloss);
    color += uRimColor * f3 * uSurface.z;
#else
    vec3 color = base.rgb * diffuse;
#endif
    fragColor = vec4(color + uEmission, base.a);
#endif
}
)";

// The model columns sit at the same locations, 3 to 6, as in the mesh programs, so BindInstances()
// serves both.
const char* kDepthVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() { gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0); }
)";

// Writes no colour, since the shadow framebuffer has no colour buffer; depth is stored without
// shader code.
const char* kDepthFragment = R"(#version 330 core
void main() {}
)";

// Takes positions in pixels from the bottom left: on a screen 1280 wide, x = 0 becomes -1, 640
// becomes 0 and 1280 becomes 1.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Multiplies texture and vertex colour, so the white glyph texels take on the text's colour.
const char* kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// GPU names of things freed while the context may not be current; deleted at the next frame.
struct Garbage {
    std::vector<GLuint> textures, vertexArrays, buffers, framebuffers, renderbuffers;
};
Garbage& garbage() {
    static Garbage g;
    return g;
}

unsigned liveContext = 0;  // the context of the GlRenderer in use
// Raised before use, so the first renderer is number 1 and 0 can stand for no renderer.
unsigned contextCount = 0;

// Needs the context current, as it makes GL calls.
void collect() {
    Garbage& g = garbage();
    if (!g.textures.empty()) glDeleteTextures(static_cast<GLsizei>(g.textures.size()), g.textures.data());
    if (!g.vertexArrays.empty()) glDeleteVertexArrays(static_cast<GLsizei>(g.vertexArrays.size()), g.vertexArrays.data());
    if (!g.buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(g.buffers.size()), g.buffers.data());
    if (!g.framebuffers.empty()) glDeleteFramebuffers(static_cast<GLsizei>(g.framebuffers.size()), g.framebuffers.data());
    if (!g.renderbuffers.empty())
        glDeleteRenderbuffers(static_cast<GLsizei>(g.renderbuffers.size()), g.renderbuffers.data());
    // Emptied so that no name is deleted twice: GL may hand a freed name out again.
    g = {};
}

// Pictures keep rows from the top, GL from the bottom.
std::vector<uint8_t> flipRows(const uint8_t* pixels, int width, int height) {
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> out(row * height);
    // With a height of 3, output row 0 is input row 2. Flipping twice gives the picture back, so
    // the same function serves uploads and readbacks.
    for (int y = 0; y < height; ++y) std::copy_n(pixels + (height - 1 - y) * row, row, out.data() + y * row);
    return out;
}

void setClip(const Rect& clip, int width, int height) {
    // A clip without width means no clipping at all, not an empty area.
    if (clip.width <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    Rect r = clip.Intersect({0, 0, static_cast<float>(width), static_cast<float>(height)});
    glEnable(GL_SCISSOR_TEST);
    // glScissor rejects negative sizes, hence the floor of 0 for width and height.
    glScissor(static_cast<GLint>(std::floor(r.x)), static_cast<GLint>(std::floor(r.y)),
              static_cast<GLsizei>(std::max(0.0f, std::ceil(r.width))), static_cast<GLsizei>(std::max(0.0f, std::ceil(r.height))));
}

// 25 floats, 100 bytes per item. UploadInstances() writes this layout and BindInstances() reads
// it, so they must change together, along with attribute locations 3 to 9.
constexpr int kInstanceFloats = 16 + 9;  // model matrix, normal matrix

// A square lying flat, facing up, one unit across.
std::shared_ptr<Mesh> makeBlobMesh() {
    Vector3 up = Vector3::up();
    std::vector<MeshVertex> v = {{{-0.5f, 0, -0.5f}, up, {0, 0}},
                                 {{0.5f, 0, -0.5f}, up, {1, 0}},
                                 {{0.5f, 0, 0.5f}, up, {1, 1}},
                                 {{-0.5f, 0, 0.5f}, up, {0, 1}}};
    auto mesh = std::make_shared<Mesh>("Blob");
    // Clockwise seen from above.
    mesh->SetGeometry(std::move(v), {0, 3, 2, 0, 2, 1});
    return mesh;
}

// The brightest light the environment map holds; texels keep it scaled down into 0..1.
constexpr float kEnvironmentRange = 2.0f;

// What shiny things mirror: a dim room, the warm ceiling and a ring of cabinet bulbs, as a
// sphere map around the up axis (the texel at (a, b) from the centre sees the direction
// (2za, 2z^2 - 1, 2zb), z = sqrt(1 - a^2 - b^2)), which the shader reads back.
std::shared_ptr<Texture> makeEnvironment() {
    auto smooth = [](float e0, float e1, float x) { return TexturePainter::Smooth(e0, e1, x); };
    return TexturePainter::Paint("environment", 128, 128, [&](float u, float v) {
        float a = u * 2 - 1, b = v * 2 - 1;
        // Outside the unit circle the term under the root is negative; clamped to 0 it makes the
        // texture's corners look straight down.
        float z = std::sqrt(std::max(0.0f, 1 - a * a - b * b));
        // The centre (0, 0) gives z = 1 and the direction (0, 1, 0), straight up; a = 0.707, b = 0
        // gives (1, 0, 0), on the horizon; the rim looks down.
        Vector3 r{2 * z * a, 2 * z * z - 1, 2 * z * b};
        float up = r.y;
        Color c = TexturePainter::Mix({0.07f, 0.05f, 0.08f, 1}, {0.42f, 0.34f, 0.33f, 1}, smooth(-0.4f, 0.7f, up));
        float around = std::atan2(r.x, r.z);
        // The sine peaks eleven times around the circle, which makes eleven bulbs; the other two
        // factors keep them in a band just above the horizon.
        float bulbs = smooth(0.6f, 1.0f, std::sin(around * 11)) * smooth(0.05f, 0.25f, up) * (1 - smooth(0.35f, 0.6f, up));
        // The high power confines this glow to directions close to straight up.
        float top = std::pow(std::max(up, 0.0f), 16.0f) * 1.5f;
        c = c + Color{1.0f, 0.82f, 0.55f, 0} * (bulbs * 1.4f) + Color{1.0f, 0.95f, 0.85f, 0} * top;
        // Brightness 1.5 is stored as 0.75, and anything above 2 is cut off. The shader multiplies
        // by the same range, which Program() passes in as ENVIRONMENT_RANGE.
        auto fit = [](float x) { return std::min(x / kEnvironmentRange, 1.0f); };
        return Color{fit(c.r), fit(c.g), fit(c.b), 1};
    });
}

// A soft dark disc.
std::shared_ptr<Texture> makeBlobTexture() {
    constexpr int n = 64;
    std::vector<uint8_t> px(n * n * 4, 0);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Measured from texel centres, so the disc is symmetric: x = 0 gives -0.984 and x = 63
            // gives 0.984.
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float r2 = std::min(1.0f, dx * dx + dy * dy);
            // Alpha falls smoothly from 150 in the middle to 0 at the rim; halfway, at r2 = 0.5,
            // it is 37. The colour stays black.
            px[(y * n + x) * 4 + 3] = static_cast<uint8_t>(150 * (1 - r2) * (1 - r2));
        }
    return std::make_shared<Texture>("blob shadow", n, n, std::move(px));
}

bool opaque(const DrawItem& item) { return item.material->GetShader()->Blend() == ShaderBlend::Opaque; }

// True when two items differ in nothing but their instance data, so that one instanced call can
// draw both.
bool sameRun(const DrawItem& a, const DrawItem& b) {
    return a.material == b.material && a.mesh == b.mesh && a.subMesh.firstIndex == b.subMesh.firstIndex &&
           a.subMesh.indexCount == b.subMesh.indexCount;
}

}  // namespace

// Needs a current GL context, because it creates programs, buffers and samplers right away.
GlRenderer::GlRenderer(SDL_Window* window) : window_(window), context_(++contextCount) {
    liveContext = context_;
    // The plain variants now, so that a broken build shows at once; the others on first use.
    Program(kLit);
    Program(0);
    depthProgram_ = std::make_unique<GlProgram>(kDepthVertex, kDepthFragment, "depth");
    uiProgram_ = std::make_unique<GlProgram>(kUiVertex, kUiFragment, "ui");
    glGenBuffers(1, &instanceBuffer_);
    blobMesh_ = makeBlobMesh();
    environment_ = makeEnvironment();
    // An ordinary material, so blobs go through ProgramKey() and SetMaterial() like other draws.
    blobMaterial_ = std::make_shared<Material>("Unlit/Transparent");
    blobMaterial_->SetName("Blob shadow");
    blobMaterial_->SetMainTexture(makeBlobTexture());

    glGenVertexArrays(1, &uiVertexArray_);
    glGenBuffers(1, &uiVertexBuffer_);
    // The vertex array remembers the attribute layout and the buffer behind it, so a UI pass needs
    // to bind just this and refill the buffer. The three attributes must match the locations in
    // kUiVertex.
    glBindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    // A sampler object overrides the texture's own filtering and wrapping, so one texture can be
    // clamped in the UI and repeated on a mesh.
    glGenSamplers(1, &uiSampler_);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The mesh sampler gets its wrapping here and its filters in BeginFrame(), since they depend
    // on the quality level.
    glGenSamplers(1, &meshSampler_);
    glSamplerParameteri(meshSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(meshSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // Names of another (gone) context must not be deleted here: this context may reuse them.
    Texture::onReleaseGpu = [](unsigned name, unsigned context) {
        if (context == liveContext) garbage().textures.push_back(name);
    };
    Mesh::onReleaseGpu = [](const Mesh& m) {
        // A mesh last uploaded to a different context has no names that this context may delete.
        if (m.gpuContext != liveContext) return;
        garbage().vertexArrays.push_back(m.gpuVertexArray);
        garbage().buffers.insert(garbage().buffers.end(), {m.gpuVertexBuffer, m.gpuIndexBuffer});
    };
    RenderTexture::onReleaseGpu = [](RenderTexture& t) {
        if (t.gpuContext != liveContext) return;
        garbage().framebuffers.push_back(t.gpuFramebuffer);
        garbage().textures.push_back(t.gpuColor);
        garbage().renderbuffers.push_back(t.gpuDepth);
    };
    if (Ok()) Log::Info("renderer: " + DeviceName());
}

GlRenderer::~GlRenderer() {
    // Objects that outlive the renderer keep names of a context that is going away: forget them.
    Texture::onReleaseGpu = nullptr;
    Mesh::onReleaseGpu = nullptr;
    RenderTexture::onReleaseGpu = nullptr;
    // Deletes what is still queued, which needs the context current. The hooks are cleared first,
    // so objects destroyed later queue nothing more.
    collect();
    liveContext = 0;
    glDeleteVertexArrays(1, &uiVertexArray_);
    glDeleteBuffers(1, &uiVertexBuffer_);
    glDeleteSamplers(1, &uiSampler_);
    glDeleteSamplers(1, &meshSampler_);
    glDeleteBuffers(1, &instanceBuffer_);
    if (shadowFramebuffer_) glDeleteFramebuffers(1, &shadowFramebuffer_);
    // The programs go after this body, in the members' own destructors, so the context has to stay
    // current until the whole object is gone.
    if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
}

bool GlRenderer::Ok() const {
    // at() depends on both slots existing, which the constructor ensures by building these two
    // variants. A variant that fails later shows up in the log, not here.
    return programs_.at(kLit)->Ok() && programs_.at(0)->Ok() && depthProgram_->Ok() && uiProgram_->Ok();
}

std::string GlRenderer::DeviceName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString returns null on an error, which a std::string can't be built from.
    return name ? name : "OpenGL";
}

void GlRenderer::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    // A new frame is the point where the context is taken to be current, so the queued names can
    // go.
    collect();
    const QualityLevel& q = QualitySettings::Current();
    int quality = QualitySettings::GetQualityLevel();
    // Filters are set again just when the quality level has changed.
    if (quality != meshSamplerQuality_) {
        meshSamplerQuality_ = quality;
        GLint mag = q.linearFiltering ? GL_LINEAR : GL_NEAREST;
        // Magnifying has no mipmap modes, so mag is either linear or nearest; without mipmaps both
        // directions use the same filter.
        GLint min = q.mipmaps ? (q.linearFiltering ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
        glSamplerParameteri(meshSampler_, GL_TEXTURE_MIN_FILTER, min);
        glSamplerParameteri(meshSampler_, GL_TEXTURE_MAG_FILTER, mag);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor and the write masks, so what an earlier draw left must be undone
    // first, or parts of the old picture or depth would survive.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Bind(const Texture& texture, bool forMesh, int unit) {
    // The GPU name is a cache kept on the texture itself, so binding a const texture may still
    // update it.
    auto& t = const_cast<Texture&>(texture);
    // Names from another context are forgotten, not deleted: the same number may belong to
    // something else here.
    if (t.gpuContext != context_) t.gpuName = t.gpuVersion = 0, t.gpuContext = context_;
    if (!t.gpuName) glGenTextures(1, &t.gpuName);
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, t.gpuName);
    // The sampler is attached to the unit, not to the texture, so it is set with each bind.
    glBindSampler(unit, forMesh ? meshSampler_ : uiSampler_);
    // Nothing to upload when the pixels are unchanged since the last time or the texture has no
    // size.
    if (t.gpuVersion == t.Version() || t.Width() <= 0 || t.Height() <= 0) {
        // Unit 0 is made active again on both ways out, because code such as RenderShadowMap()
        // binds textures without choosing a unit.
        glActiveTexture(GL_TEXTURE0);
        return;
    }
    // GL samples v = 0 at the bottom row.
    std::vector<uint8_t> flipped = flipRows(t.Pixels().data(), t.Width(), t.Height());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    // Built whatever the quality level, so a later switch to a mipmap filter needs no new upload;
    // such a filter on a texture without its mipmaps would not sample properly.
    glGenerateMipmap(GL_TEXTURE_2D);
    t.gpuVersion = t.Version();
    glActiveTexture(GL_TEXTURE0);
}

// Leaves the mesh's vertex array bound on both paths; BindInstances() and the draw call that
// follow depend on it.
void GlRenderer::Upload(const Mesh& mesh) {
    if (mesh.gpuContext != context_)
        mesh.gpuVertexArray = mesh.gpuVertexBuffer = mesh.gpuIndexBuffer = mesh.gpuVersion = 0, mesh.gpuContext = context_;
    // Vertices and indices are sent again only after the mesh's version has changed.
    if (mesh.gpuVertexArray && mesh.gpuVersion == mesh.Version()) {
        glBindVertexArray(mesh.gpuVertexArray);
        return;
    }
    if (!mesh.gpuVertexArray) {
        glGenVertexArrays(1, &mesh.gpuVertexArray);
        glGenBuffers(1, &mesh.gpuVertexBuffer);
        glGenBuffers(1, &mesh.gpuIndexBuffer);
    }
    // Must come before the index buffer is bound: that binding is stored in the vertex array that
    // is current at the time.
    glBindVertexArray(mesh.gpuVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.gpuVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, mesh.Vertices().size() * sizeof(MeshVertex), mesh.Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpuIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices().size() * sizeof(uint32_t), mesh.Indices().data(), GL_STATIC_DRAW);
    // Locations 0 to 2 hold per-vertex data and are set once per upload. The per-instance ones, 3
    // to 9, are set by BindInstances() before each draw.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    mesh.gpuVersion = mesh.Version();
}

// Makes the target's framebuffer, colour texture and depth buffer on first use in this context,
// then binds the framebuffer for drawing.
void GlRenderer::Prepare(RenderTexture& target) {
    if (target.gpuContext != context_) target.gpuFramebuffer = target.gpuColor = target.gpuDepth = 0, target.gpuContext = context_;
    if (!target.gpuFramebuffer) {
        glGenFramebuffers(1, &target.gpuFramebuffer);
        glGenTextures(1, &target.gpuColor);
        glBindTexture(GL_TEXTURE_2D, target.gpuColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width(), target.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default filter expects mipmaps, which this texture doesn't have; without this line
        // it would be incomplete for sampling.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &target.gpuDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.gpuDepth);
        // More than 16 depth bits asked for means 24; 16 or fewer means 16.
        glRenderbufferStorage(GL_RENDERBUFFER, target.DepthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16,
                              target.Width(), target.Height());
        glBindFramebuffer(GL_FRAMEBUFFER, target.gpuFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.gpuColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target.gpuDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("render texture " + std::to_string(target.Width()) + "x" + std::to_string(target.Height()) +
                       " can't be drawn into");
        target.Create();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target.gpuFramebuffer);
}

// Sets blending, depth writes, uniforms and textures for one material. The program has to be in
// use already, since the glUniform calls act on the current one. Uniforms that a variant lacks
// have location -1 and are ignored, so one list serves all variants.
void GlRenderer::SetMaterial(GlProgram& program, const Material& m) {
    const Shader& shader = *m.GetShader();
    switch (shader.Blend()) {
        case ShaderBlend::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case ShaderBlend::AlphaBlend:
            glEnable(GL_BLEND);
            // Alpha has its own factors, so coverage adds up in a render texture: 0.5 over 0.5
            // gives 0.5 + 0.5 * 0.5 = 0.75.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // See-through things are still hidden by nearer opaque ones, but they write no depth
            // and so don't cut away what is drawn after them.
            glDepthMask(GL_FALSE);
            break;
        case ShaderBlend::Additive:
            glEnable(GL_BLEND);
            // Adds the colour scaled by its alpha and leaves the target's alpha as it was.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
    Color c = m.GetColor();
    glUniform4f(program.Uniform("uColor"), c.r, c.g, c.b, c.a);
    // Black adds nothing, so a material without an emission colour doesn't glow.
    Color e = m.HasColor(Material::kEmissionColor) ? m.GetColor(Material::kEmissionColor) : Color::black();
    glUniform3f(program.Uniform("uEmission"), e.r, e.g, e.b);
    Vector2 s = m.MainTextureScale(), o = m.MainTextureOffset();
    glUniform4f(program.Uniform("uTextureST"), s.x, s.y, o.x, o.y);
    // Packed in the order that the shader reads: metallic, glossiness, rim, bump scale. A material
    // without a bump scale gets 1, the normal map at full strength.
    glUniform4f(program.Uniform("uSurface"), m.GetFloat(Material::kMetallic), m.GetFloat(Material::kGlossiness),
                m.GetFloat(Material::kRim), m.GetFloat(Material::kBumpScale, 1.0f));
    Color rim = m.HasColor(Material::kRimColor) ? m.GetColor(Material::kRimColor) : Color::white();
    glUniform3f(program.Uniform("uRimColor"), rim.r, rim.g, rim.b);
    if (const auto& bump = m.GetTexture(Material::kBumpMap)) Bind(*bump, true, 1);
    // White stands in for a missing texture, so the material's colour comes out unchanged.
    Bind(m.MainTexture() ? *m.MainTexture() : *Texture::White(), true, 0);
}

// Returns the mesh program for a set of key bits, building it the first time. One that fails stays
// in its slot, so it is neither compiled nor logged again.
GlProgram& GlRenderer::Program(int key) {
    auto& slot = programs_[key];
    if (slot) return *slot;
    // #version must come before everything else in a shader, so the header starts with it and the
    // defines follow, ahead of the body.
    std::string header = "#version 330 core\n#define ENVIRONMENT_RANGE " + std::to_string(kEnvironmentRange) + "\n";
    std::string name = "mesh";
    // Bits combine freely: kLit | kShiny defines LIT and SHINY and names the program "mesh LIT
    // SHINY", which is how it appears in the log. Key 0 defines nothing and gives the unlit path.
    for (auto [bit, define] : {std::pair{kLit, "LIT"}, {kShiny, "SHINY"}, {kBump, "BUMP"}, {kShadowed, "SHADOWED"}, {kCheap, "CHEAP"},
                              {kSun, "SUN"}})
        if (key & bit) header += std::string("#define ") + define + "\n", name += std::string(" ") + define;
    auto source = [&](std::string body) {
        // Puts the shared light code in place of the marker, whose length is 14. It can't go in
        // the header, because it uses uniforms that the body declares above the marker.
        size_t at = body.find("LIGHT_FUNCTION");
        if (at != std::string::npos) body.replace(at, 14, kLightFunction);
        return header + body;
    };
    slot = std::make_unique<GlProgram>(source(kMeshVertex).c_str(), source(kMeshFragment).c_str(), name);
    return *slot;
}

int GlRenderer::ProgramKey(const Material& m) const {
    // Unlit materials ignore lights, shadows and quality, so they share a single program.
    if (!m.GetShader()->Lit()) return 0;
    // Depends on the pass as well as on the material, so the flags sunPass_, cheapPass_ and
    // shadowedPass_ must be set before items are drawn.
    const int sun = sunPass_ ? kSun : 0;
    // Per-vertex lighting has no code for highlights, normal maps or shadows, so their bits are
    // left out and don't create needless variants.
    if (cheapPass_) return kLit | kCheap | sun;
    int key = kLit | sun;
    // One value above 0 is enough to need the highlight code.
    if (m.GetFloat(Material::kMetallic) > 0 || m.GetFloat(Material::kGlossiness) > 0 || m.GetFloat(Material::kRim) > 0)
        key |= kShiny;
    if (m.GetTexture(Material::kBumpMap)) key |= kBump;
    if (shadowedPass_) key |= kShadowed;
    return key;
}

GlProgram& GlRenderer::UseProgram(int key, const CameraPass& pass) {
    GlProgram& program = Program(key);
    program.Use();
    unsigned& stamp = programPass_[key];
    // The stamp shows that this program already holds the pass's camera, lights and shadow values,
    // so switching back to it costs no more than Use().
    if (stamp == passSerial_) return program;
    // The pass's own values, once per program and pass.
    stamp = passSerial_;
    // Fixed texture units: colour 0, bump 1, shadow map 2, environment 3. They must match the
    // Bind() calls. Left unset, the samplers would share unit 0, and GL refuses to draw when
    // samplers of different types use the same unit.
    glUniform1i(program.Uniform("uTexture"), 0);
    glUniform1i(program.Uniform("uBump"), 1);
    glUniform1i(program.Uniform("uShadowMap"), 2);
    glUniform1i(program.Uniform("uEnvironment"), 3);
    // Read from right to left: the view is applied first, then the projection.
    Matrix4x4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    glUniform3f(program.Uniform("uEye"), pass.eye.x, pass.eye.y, pass.eye.z);
    SetLights(program, pass);
    if (key & kShadowed) {
        glUniformMatrix4fv(program.Uniform("uShadowMatrix"), 1, GL_FALSE, &shadowMatrix_.m[0][0]);
        // One shadow texel in texture coordinates, which spaces the four taps: 1 / 2048 for the
        // largest filter step.
        glUniform1f(program.Uniform("uShadowTexel"), 1.0f / static_cast<float>(std::max(shadowSize_, 1)));
        // Uses the same limit of 2048 as the filter choice in RenderShadowMap(); smaller maps are
        // compared once.
        glUniform1i(program.Uniform("uShadowTaps"), shadowSize_ >= 2048 ? 4 : 1);
    }
    return program;
}

void GlRenderer::SetLights(GlProgram& program, const CameraPass& pass) {
    glUniform3f(program.Uniform("uAmbient"), pass.ambient.r, pass.ambient.g, pass.ambient.b);
    // The shader's arrays hold 8 lights, so later ones are dropped. Light 0 is the one that the
    // shadow map belongs to.
    int count = static_cast<int>(std::min<size_t>(pass.lights.size(), 8));
    glUniform1i(program.Uniform("uLightCount"), count);
    float positions[8][4] = {}, colors[8][3] = {}, ranges[8] = {};
    for (int i = 0; i < count; ++i) {
        const LightInfo& l = pass.lights[i];
        // The shader takes a directional light's vector as it is, so it has to have length 1.
        Vector3 p = l.type == LightType::Directional ? l.direction.Normalized() : l.position;
        positions[i][0] = p.x, positions[i][1] = p.y, positions[i][2] = p.z;
        // w tells the shader which kind it has: 0 for a direction, 1 for a point with a falloff
        // over its range.
        positions[i][3] = l.type == LightType::Directional ? 0.0f : 1.0f;
        colors[i][0] = l.color.r, colors[i][1] = l.color.g, colors[i][2] = l.color.b;
        ranges[i] = l.range;
    }
    // Sends the full arrays; entries past count are zero and the shader's loop doesn't reach them.
    glUniform4fv(program.Uniform("uLightPosition"), 8, &positions[0][0]);
    glUniform3fv(program.Uniform("uLightColor"), 8, &colors[0][0]);
    glUniform1fv(program.Uniform("uLightRange"), 8, ranges);
}

// Lays out model and normal matrices in item order, so item k starts at float k * 25. Both the
// shadow pass and the colour pass read this one block.
void GlRenderer::UploadInstances(const std::vector<DrawItem>& items) {
    instanceData_.resize(items.size() * kInstanceFloats);
    float* out = instanceData_.data();
    for (const DrawItem& item : items) {
        std::copy_n(&item.model.m[0][0], 16, out);
        // Normals take the inverse transpose, so scaled boxes light correctly.
        Matrix4x4 inv = item.model.Inverse();
        // Reads the inverse row by row, and the shader takes each three floats as a column, which
        // does the transposing. An object stretched by 2 along x gets 0.5 there, so its slanted
        // normals stay at right angles to the surface.
        float normal[9] = {inv.at(0, 0), inv.at(0, 1), inv.at(0, 2), inv.at(1, 0), inv.at(1, 1),
                           inv.at(1, 2), inv.at(2, 0), inv.at(2, 1), inv.at(2, 2)};
        std::copy_n(normal, 9, out + 16);
        out += kInstanceFloats;
    }
    // Without instancing the values stay in memory, and BindInstances() passes them as constants.
    if (!instancing_) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, instanceData_.size() * sizeof(float), instanceData_.data(), GL_STREAM_DRAW);
}

// Points the bound mesh's instance attributes at item `first` onwards, or (without instancing)
// sets them as constants for that one item.
void GlRenderer::BindInstances(size_t first) {
    const float* data = instanceData_.data() + first * kInstanceFloats;
    if (!instancing_) {
        // The constants take effect only while the arrays at these locations are off, and that
        // switch is part of the bound vertex array.
        for (int i = 0; i < 7; ++i) glDisableVertexAttribArray(3 + i);
        for (int i = 0; i < 4; ++i) glVertexAttrib4fv(3 + i, data + i * 4);
        for (int i = 0; i < 3; ++i) glVertexAttrib3fv(7 + i, data + 16 + i * 3);
        return;
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = kInstanceFloats * sizeof(float);
    // GL 3.3 has no draw call that starts at a given instance, so the start goes into the
    // attribute offsets: a run from item 3 begins at byte 300.
    const size_t base = first * stride;
    for (int i = 0; i < 7; ++i) {
        GLuint loc = 3 + i;
        // Locations 3 to 6 are the model columns, at floats 0, 4, 8 and 12; locations 7 to 9 are
        // the normal columns, at 16, 19 and 22.
        size_t offset = base + (i < 4 ? i * 4 : 16 + (i - 4) * 3) * sizeof(float);
        glEnableVertexAttribArray(loc);
        glVertexAttribPointer(loc, i < 4 ? 4 : 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset));
        // Moves on once per instance, not once per vertex.
        glVertexAttribDivisor(loc, 1);
    }
}

// Groups neighbouring items that can share a draw call, sorts the groups and draws them. With
// depthOnly it sets no materials and expects the caller to have the depth program in use. The
// instance data must be uploaded first, in the order of pass.items.
void GlRenderer::DrawItems(const CameraPass& pass, bool depthOnly) {
    const std::vector<DrawItem>& items = pass.items;
    struct Run {
        size_t begin, end;
        float depth;  // the nearest item's
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < items.size();) {
        size_t end = i + 1;
        float depth = items[i].depth;
        // Joins neighbours only, because a run must be one unbroken stretch of the instance data.
        // castsShadow has to agree too, since the shadow pass decides for a whole run by its first
        // item.
        while (end < items.size() && sameRun(items[end], items[i]) && items[end].castsShadow == items[i].castsShadow)
            depth = std::min(depth, items[end++].depth);
        runs.push_back({i, end, depth});
        i = end;
    }
    // Opaque runs of one queue nearest first, so that hidden pixels fail the depth test before
    // they are shaded; see-through ones keep their back-to-front order.
    std::stable_sort(runs.begin(), runs.end(), [&](const Run& a, const Run& b) {
        const DrawItem &x = items[a.begin], &y = items[b.begin];
        // The queue comes first; distance matters only within one queue.
        if (x.queue != y.queue) return x.queue < y.queue;
        if (!opaque(x) || !opaque(y)) return false;
        return a.depth < b.depth;
    });
    // With no blobs there is nothing left to draw, so the step counts as done.
    bool blobsDrawn = blobItems_.empty();
    // Keys are sets of bits and not negative, so -1 matches none and the first run selects its
    // program.
    int current = -1;
    for (const Run& run : runs) {
        const DrawItem& item = items[run.begin];
        if (depthOnly && (!item.castsShadow || !opaque(item))) continue;
        // Blob shadows go down once the opaque things stand, before anything see-through.
        if (!depthOnly && !blobsDrawn && !opaque(item)) {
            DrawBlobShadows(pass);
            // The blobs switched programs, so the next run has to select its own again.
            current = -1;
            blobsDrawn = true;
        }
        if (!depthOnly) {
            int key = ProgramKey(*item.material);
            // When the key is unchanged the program is still in use, so looking it up is enough.
            GlProgram& program = key == current ? Program(key) : UseProgram(key, pass);
            current = key;
            SetMaterial(program, *item.material);
        }
        Upload(*item.mesh);
        auto count = static_cast<GLsizei>(item.subMesh.indexCount);
        // GL wants a byte offset into the index buffer: first index 6 becomes byte 24.
        auto* offset = reinterpret_cast<void*>(static_cast<uintptr_t>(item.subMesh.firstIndex) * sizeof(uint32_t));
        if (instancing_) {
            BindInstances(run.begin);
            glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset, static_cast<GLsizei>(run.end - run.begin));
        } else {
            for (size_t k = run.begin; k < run.end; ++k) {
                BindInstances(k);
                glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, offset);
            }
        }
    }
    // Catches the pass in which no see-through item came up to trigger the blobs.
    if (!depthOnly && !blobsDrawn) DrawBlobShadows(pass);
}

void GlRenderer::DrawBlobShadows(const CameraPass& pass) {
    // Drawn from the tail of the instance data, where the blobs were appended.
    GlProgram& program = UseProgram(ProgramKey(*blobMaterial_), pass);
    SetMaterial(program, *blobMaterial_);
    Upload(*blobMesh_);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the discs slightly towards the viewer in depth, so they win against the ground just
    // beneath them instead of flickering.
    glPolygonOffset(-1, -2);
    // Index of the first blob, since DrawCameraPass() appended them right after the pass's own
    // items.
    size_t first = pass.items.size();
    if (instancing_) {
        BindInstances(first);
        // Six indices are the two triangles of the blob square, read from the start of its index
        // buffer.
        glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(blobItems_.size()));
    } else {
        for (size_t k = 0; k < blobItems_.size(); ++k) {
            BindInstances(first + k);
            glDrawElements(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

// Fits an orthographic light view around the casters and draws their depth from it. Expects
// lights[0] to exist and be directional, which the caller checks. Returns false, with shadowMatrix
// untouched, when nothing casts or the framebuffer can't be used. On success it leaves its own
// framebuffer and viewport set, so the caller must bind its target afterwards.
bool GlRenderer::RenderShadowMap(const CameraPass& pass, int size, Matrix4x4& shadowMatrix) {
    if (pass.casters.empty()) return false;
    Bounds all = pass.casters[0];
    for (const Bounds& b : pass.casters) all.Encapsulate(b);
    Vector3 dir = pass.lights[0].direction.Normalized();
    // A light shining almost straight up or down runs along the usual up axis, and no rotation can
    // be built from two parallel vectors, so forward takes its place.
    Vector3 up = std::fabs(dir.y) > 0.99f ? Vector3::forward() : Vector3::up();
    // Placed at the origin: a directional light has no position, and the box below is fitted to
    // wherever the casters lie.
    Matrix4x4 lightView = Matrix4x4::TRS(Vector3::zero(), Quaternion::LookRotation(dir, up), Vector3::one()).Inverse();
    Vector3 lo, hi;
    for (int k = 0; k < 8; ++k) {
        // The three bits of k choose min or max per axis: k = 5 takes max x, min y and max z.
        // Eight values give the eight corners.
        Vector3 c{k & 1 ? all.max().x : all.min().x, k & 2 ? all.max().y : all.min().y, k & 4 ? all.max().z : all.min().z};
        Vector3 p = lightView.MultiplyPoint(c);
        // The first corner sets the range; starting from zero would pull the origin into it.
        lo = k ? Vector3::Min(lo, p) : p;
        hi = k ? Vector3::Max(hi, p) : p;
    }
    // Half a unit of room in depth keeps casters from touching the near and far planes.
    Matrix4x4 lightViewProjection = Matrix4x4::Orthographic(lo.x, hi.x, lo.y, hi.y, lo.z - 0.5f, hi.z + 0.5f) * lightView;

    // Storage and sampling settings are redone only for a new size, that is after a change of
    // quality level.
    if (size != shadowSize_) {
        if (!shadowFramebuffer_) glGenFramebuffers(1, &shadowFramebuffer_);
        if (!shadowTexture_) glGenTextures(1, &shadowTexture_);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        // Up to 1024 texels one texel covers about a pixel of the table, so a plain comparison
        // looks like a filtered one at a quarter of the lookups; the largest map gets filtered taps.
        GLint filter = size >= 2048 ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        // Outside the map nothing is in shadow.
        const float far[4] = {1, 1, 1, 1};
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
        glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, far);
        // Makes a lookup compare the given depth with the stored one and return how much is lit,
        // which is what sampler2DShadow needs.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
        // The framebuffer has depth alone; with a colour buffer still selected for drawing or
        // reading it would count as incomplete.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Error("shadow map of " + std::to_string(size) + " texels can't be drawn into");
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            // shadowSize_ keeps its old value, so the next pass tries again; this pass is drawn
            // without shadows.
            return false;
        }
        shadowSize_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, size, size);
    // The clear below obeys scissor and depth mask, which may still be set from an earlier draw.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);  // thin coins and open meshes cast from both sides
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth away from the light, so lit surfaces don't shade themselves in
    // stripes through rounding.
    glPolygonOffset(2.0f, 4.0f);
    depthProgram_->Use();
    glUniformMatrix4fv(depthProgram_->Uniform("uViewProjection"), 1, GL_FALSE, &lightViewProjection.m[0][0]);
    DrawItems(pass, true);
    glDisable(GL_POLYGON_OFFSET_FILL);
    Matrix4x4 bias;
    // Clip space runs from -1 to 1, texture coordinates and stored depth from 0 to 1. Half plus
    // 0.5 maps -1 to 0, 0 to 0.5 and 1 to 1.
    bias.at(0, 0) = bias.at(1, 1) = bias.at(2, 2) = 0.5f;
    bias.at(0, 3) = bias.at(1, 3) = bias.at(2, 3) = 0.5f;
    shadowMatrix = bias * lightViewProjection;
    return true;
}

void GlRenderer::DrawCameraPass(const CameraPass& pass) {
    if (!Ok()) return;
    const QualityLevel& quality = QualitySettings::Current();
    // A new serial makes each program's stamp stale, so its pass values are set again at first
    // use.
    ++passSerial_;
    cheapPass_ = !quality.richShading;
    shadowedPass_ = false;
    // With exactly one directional light the shader can drop its loop and the choice of light
    // kind.
    sunPass_ = pass.lights.size() == 1 && pass.lights[0].type == LightType::Directional;

    // Blobs under small shadow casters resting near the ground, on levels without a shadow map.
    blobItems_.clear();
    // Levels with a shadow map need no blobs, so the list stays empty there.
    if (quality.shadowMapSize <= 0) {
        const float ground = RenderSettings::ShadowPlane();
        for (const Bounds& b : pass.casters) {
            Vector3 size = b.size();
            float height = b.min().y - ground;
            // Leaves out casters more than 2 units across, sunk more than 0.05 into the ground or
            // floating more than 3 above it.
            if (std::max(size.x, size.z) > 2.0f || height < -0.05f || height > 3.0f) continue;
            // The disc grows with height: a caster 0.5 wide gets 0.65 when it rests on the ground
            // and 0.8 one unit up.
            float across = std::max(size.x, size.z) * (1.3f + height * 0.3f);
            Matrix4x4 model = Matrix4x4::TRS({b.center.x, ground + 0.003f, b.center.z}, Quaternion::identity(),
                                             {across, 1, across});
            blobItems_.push_back({blobMesh_.get(), blobMesh_->SubMeshes()[0], blobMaterial_.get(), model, 0,
                                  RenderQueues::Transparent, false});
        }
    }
    std::vector<DrawItem> all;
    // Points at the pass's own list, so items are copied only when blobs have to be added.
    const std::vector<DrawItem>* upload = &pass.items;
    if (!blobItems_.empty()) {
        all.reserve(pass.items.size() + blobItems_.size());
        all = pass.items;
        // Blobs go at the end, so the item indices used by DrawItems() still fit the instance
        // data.
        all.insert(all.end(), blobItems_.begin(), blobItems_.end());
        upload = &all;
    }
    // Comes before the shadow map, which already draws from this data.
    UploadInstances(*upload);

    // The tests run from left to right, so RenderShadowMap() is reached only with a directional
    // first light. Its result decides whether materials use the shadowed variants. It must run
    // before the target is bound, since it switches framebuffer and viewport.
    shadowedPass_ = quality.richShading && quality.shadowMapSize > 0 && !pass.lights.empty() &&
                    pass.lights[0].type == LightType::Directional &&
                    RenderShadowMap(pass, quality.shadowMapSize, shadowMatrix_);

    int targetW = width_, targetH = height_;
    if (pass.target) {
        // Leaves the target's framebuffer bound, as the other branch does for the window.
        Prepare(*pass.target);
        targetW = pass.target->Width();
        targetH = pass.target->Height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    // A viewport reaching past the target is cut to the part that exists.
    Rect vp = pass.viewport.Intersect({0, 0, static_cast<float>(targetW), static_cast<float>(targetH)});
    GLint x = static_cast<GLint>(vp.x), y = static_cast<GLint>(vp.y);
    GLsizei w = static_cast<GLsizei>(vp.width), h = static_cast<GLsizei>(vp.height);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    // glClear ignores the viewport; the scissor keeps it from wiping the parts that belong to
    // other cameras.
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    GLbitfield clear = 0;
    bool fresh = pass.target && pass.target->Discarded();
    // Skybox is treated like a solid colour. A target that reports its contents as discarded is
    // cleared whatever the camera's flags say, because there is nothing to keep.
    if (pass.clear == CameraClearFlags::SolidColor || pass.clear == CameraClearFlags::Skybox || fresh) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        clear |= GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT;
    } else if (pass.clear == CameraClearFlags::Depth) {
        clear |= GL_DEPTH_BUFFER_BIT;
    }
    if (clear) glClear(clear);
    if (pass.target) pass.target->MarkRendered();

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);  // the left-handed world's front faces wind clockwise on screen

    // Uses the UI sampler, which clamps at the edges; repeating would blend opposite rims of the
    // sphere map.
    Bind(*environment_, false, 3);
    if (shadowedPass_) {
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, shadowTexture_);
        // Takes any sampler object off the unit, so the shadow texture's own compare mode and
        // border apply.
        glBindSampler(2, 0);
        glActiveTexture(GL_TEXTURE0);
    }
    DrawItems(pass, false);

    // Unbound so that later buffer calls can't alter the last mesh's vertex array. The lines after
    // it undo what a see-through material or the viewport scissor left behind.
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    if (pass.target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        // Back to the window's full size for whatever is drawn next.
        glViewport(0, 0, width_, height_);
    }
}

void GlRenderer::DrawUiPass(const UiDrawList& list, int width, int height) {
    if (!Ok() || list.Batches().empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // UI has no depth: batches cover each other in list order. Culling is off too, so the winding
    // of the quads doesn't matter.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The window keeps an opaque alpha, so screenshots don't come out see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    uiProgram_->Use();
    glUniform1i(uiProgram_->Uniform("uTexture"), 0);
    // At least 1, because the shader divides by the screen size.
    glUniform2f(uiProgram_->Uniform("uScreen"), static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    // One upload for the whole pass, then a draw per batch.
    std::vector<UiVertex> all;
    // Two triangles per quad, so six vertices.
    all.reserve(list.QuadCount() * 6);
    for (const auto& b : list.Batches()) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    glBindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, all.size() * sizeof(UiVertex), all.data(), GL_STREAM_DRAW);
    GLint first = 0;
    for (const auto& b : list.Batches()) {
        auto n = static_cast<GLsizei>(b.vertices.size());
        if (n > 0) {
            // Clip and texture are what can differ between batches; the vertices are already in
            // the shared buffer.
            setClip(b.clip, width, height);
            Bind(b.texture ? *b.texture : *Texture::White(), false);
            glDrawArrays(GL_TRIANGLES, first, n);
        }
        // Counts the vertices passed so far, which is where the next batch starts in the buffer.
        first += n;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawOverlay() { DebugOverlay::Draw(); }

std::shared_ptr<Texture> GlRenderer::ReadScreen() { return Read(0, width_, height_); }

std::shared_ptr<Texture> GlRenderer::ReadTarget(const RenderTexture& target) {
    // A target that hasn't been drawn into with this context has no pixels to read, so the result
    // is null.
    if (!target.gpuFramebuffer || target.gpuContext != context_) return nullptr;
    return Read(target.gpuFramebuffer, target.Width(), target.Height());
}

// Copies a framebuffer's pixels into a new texture with rows from the top. glReadPixels waits
// until earlier drawing is finished, so this is slow within a frame. Leaves the window's
// framebuffer bound, whichever one was read.
std::shared_ptr<Texture> GlRenderer::Read(unsigned framebuffer, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<uint8_t> top = flipRows(pixels.data(), width, height);
    // Saved pictures are opaque.
    for (size_t i = 3; i < top.size(); i += 4) top[i] = 255;
    return std::make_shared<Texture>("screen", width, height, std::move(top));
}

}  // namespace engine
