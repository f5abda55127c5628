#include "platform/render/GlRenderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstddef>
#include <vector>

#include "platform/core/Log.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/QualitySettings.h"

namespace engine {

namespace {

const char* kMeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uTextureST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv * uTextureST.xy + uTextureST.zw;
    gl_Position = uViewProjection * world;
}
)";

const char* kMeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture;
uniform vec4 uColor;
uniform int uLit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform vec4 uLightPosition[8];  // w = 0: a direction the light shines along; 1: a point
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
out vec4 fragColor;
void main() {
    vec4 base = texture(uTexture, vUv) * uColor;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i) {
            vec3 toLight;
            float attenuation = 1.0;
            if (uLightPosition[i].w == 0.0) {
                toLight = -uLightPosition[i].xyz;
            } else {
                vec3 d = uLightPosition[i].xyz - vWorld;
                float distance = length(d);
                toLight = d / max(distance, 1e-4);
                float x = clamp(distance / max(uLightRange[i], 1e-4), 0.0, 1.0);
                attenuation = (1.0 - x * x) * (1.0 - x * x);
            }
            light += uLightColor[i] * max(dot(n, normalize(toLight)), 0.0) * attenuation;
        }
        base.rgb *= light;
    }
    fragColor = base;
}
)";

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
unsigned contextCount = 0;

void collect() {
    Garbage& g = garbage();
    if (!g.textures.empty()) glDeleteTextures(static_cast<GLsizei>(g.textures.size()), g.textures.data());
    if (!g.vertexArrays.empty()) glDeleteVertexArrays(static_cast<GLsizei>(g.vertexArrays.size()), g.vertexArrays.data());
    if (!g.buffers.empty()) glDeleteBuffers(static_cast<GLsizei>(g.buffers.size()), g.buffers.data());
    if (!g.framebuffers.empty()) glDeleteFramebuffers(static_cast<GLsizei>(g.framebuffers.size()), g.framebuffers.data());
    if (!g.renderbuffers.empty())
        glDeleteRenderbuffers(static_cast<GLsizei>(g.renderbuffers.size()), g.renderbuffers.data());
    g = {};
}

// Pictures keep rows from the top, GL from the bottom.
std::vector<uint8_t> flipRows(const uint8_t* pixels, int width, int height) {
    size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> out(row * height);
    for (int y = 0; y < height; ++y) std::copy_n(pixels + (height - 1 - y) * row, row, out.data() + y * row);
    return out;
}

void setClip(const Rect& clip, int width, int height) {
    if (clip.width <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    Rect r = clip.Intersect({0, 0, static_cast<float>(width), static_cast<float>(height)});
    glEnable(GL_SCISSOR_TEST);
    glScissor(static_cast<GLint>(std::floor(r.x)), static_cast<GLint>(std::floor(r.y)),
              static_cast<GLsizei>(std::max(0.0f, std::ceil(r.width))), static_cast<GLsizei>(std::max(0.0f, std::ceil(r.height))));
}

}  // namespace

GlRenderer::GlRenderer(SDL_Window* window) : window_(window), context_(++contextCount) {
    liveContext = context_;
    meshProgram_ = std::make_unique<GlProgram>(kMeshVertex, kMeshFragment, "mesh");
    uiProgram_ = std::make_unique<GlProgram>(kUiVertex, kUiFragment, "ui");

    glGenVertexArrays(1, &uiVertexArray_);
    glGenBuffers(1, &uiVertexBuffer_);
    glBindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);

    glGenSamplers(1, &uiSampler_);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(uiSampler_, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenSamplers(1, &meshSampler_);
    glSamplerParameteri(meshSampler_, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(meshSampler_, GL_TEXTURE_WRAP_T, GL_REPEAT);

    // Names of another (gone) context must not be deleted here: this context may reuse them.
    Texture::onReleaseGpu = [](unsigned name, unsigned context) {
        if (context == liveContext) garbage().textures.push_back(name);
    };
    Mesh::onReleaseGpu = [](const Mesh& m) {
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
    collect();
    liveContext = 0;
    glDeleteVertexArrays(1, &uiVertexArray_);
    glDeleteBuffers(1, &uiVertexBuffer_);
    glDeleteSamplers(1, &uiSampler_);
    glDeleteSamplers(1, &meshSampler_);
}

bool GlRenderer::Ok() const { return meshProgram_->Ok() && uiProgram_->Ok(); }

std::string GlRenderer::DeviceName() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "OpenGL";
}

void GlRenderer::BeginFrame(int width, int height) {
    width_ = width;
    height_ = height;
    collect();
    const QualityLevel& q = QualitySettings::Current();
    int quality = QualitySettings::GetQualityLevel();
    if (quality != meshSamplerQuality_) {
        meshSamplerQuality_ = quality;
        GLint mag = q.linearFiltering ? GL_LINEAR : GL_NEAREST;
        GLint min = q.mipmaps ? (q.linearFiltering ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST) : mag;
        glSamplerParameteri(meshSampler_, GL_TEXTURE_MIN_FILTER, min);
        glSamplerParameteri(meshSampler_, GL_TEXTURE_MAG_FILTER, mag);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GlRenderer::Bind(const Texture& texture, bool forMesh) {
    auto& t = const_cast<Texture&>(texture);
    if (t.gpuContext != context_) t.gpuName = t.gpuVersion = 0, t.gpuContext = context_;
    if (!t.gpuName) glGenTextures(1, &t.gpuName);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, t.gpuName);
    glBindSampler(0, forMesh ? meshSampler_ : uiSampler_);
    if (t.gpuVersion == t.Version() || t.Width() <= 0 || t.Height() <= 0) return;
    // GL samples v = 0 at the bottom row.
    std::vector<uint8_t> flipped = flipRows(t.Pixels().data(), t.Width(), t.Height());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.Width(), t.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    t.gpuVersion = t.Version();
}

void GlRenderer::Upload(const Mesh& mesh) {
    if (mesh.gpuContext != context_)
        mesh.gpuVertexArray = mesh.gpuVertexBuffer = mesh.gpuIndexBuffer = mesh.gpuVersion = 0, mesh.gpuContext = context_;
    if (mesh.gpuVertexArray && mesh.gpuVersion == mesh.Version()) {
        glBindVertexArray(mesh.gpuVertexArray);
        return;
    }
    if (!mesh.gpuVertexArray) {
        glGenVertexArrays(1, &mesh.gpuVertexArray);
        glGenBuffers(1, &mesh.gpuVertexBuffer);
        glGenBuffers(1, &mesh.gpuIndexBuffer);
    }
    glBindVertexArray(mesh.gpuVertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.gpuVertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, mesh.Vertices().size() * sizeof(MeshVertex), mesh.Vertices().data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.gpuIndexBuffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, mesh.Indices().size() * sizeof(uint32_t), mesh.Indices().data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    mesh.gpuVersion = mesh.Version();
}

void GlRenderer::Prepare(RenderTexture& target) {
    if (target.gpuContext != context_) target.gpuFramebuffer = target.gpuColor = target.gpuDepth = 0, target.gpuContext = context_;
    if (!target.gpuFramebuffer) {
        glGenFramebuffers(1, &target.gpuFramebuffer);
        glGenTextures(1, &target.gpuColor);
        glBindTexture(GL_TEXTURE_2D, target.gpuColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.Width(), target.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glGenRenderbuffers(1, &target.gpuDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, target.gpuDepth);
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

void GlRenderer::SetMaterial(const Material& m, const CameraPass& pass) {
    const Shader& shader = *m.GetShader();
    switch (shader.Blend()) {
        case ShaderBlend::Opaque:
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
            break;
        case ShaderBlend::AlphaBlend:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            break;
        case ShaderBlend::Additive:
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
            glDepthMask(GL_FALSE);
            break;
    }
    Color c = m.GetColor();
    glUniform4f(meshProgram_->Uniform("uColor"), c.r, c.g, c.b, c.a);
    Vector2 s = m.MainTextureScale(), o = m.MainTextureOffset();
    glUniform4f(meshProgram_->Uniform("uTextureST"), s.x, s.y, o.x, o.y);
    glUniform1i(meshProgram_->Uniform("uLit"), shader.Lit() ? 1 : 0);
    Bind(m.MainTexture() ? *m.MainTexture() : *Texture::White(), true);
}

void GlRenderer::DrawCameraPass(const CameraPass& pass) {
    if (!Ok()) return;
    int targetW = width_, targetH = height_;
    if (pass.target) {
        Prepare(*pass.target);
        targetW = pass.target->Width();
        targetH = pass.target->Height();
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    Rect vp = pass.viewport.Intersect({0, 0, static_cast<float>(targetW), static_cast<float>(targetH)});
    GLint x = static_cast<GLint>(vp.x), y = static_cast<GLint>(vp.y);
    GLsizei w = static_cast<GLsizei>(vp.width), h = static_cast<GLsizei>(vp.height);
    if (w <= 0 || h <= 0) return;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    glDepthMask(GL_TRUE);
    GLbitfield clear = 0;
    bool fresh = pass.target && pass.target->Discarded();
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

    meshProgram_->Use();
    glUniform1i(meshProgram_->Uniform("uTexture"), 0);
    Matrix4x4 viewProjection = pass.projection * pass.view;
    glUniformMatrix4fv(meshProgram_->Uniform("uViewProjection"), 1, GL_FALSE, &viewProjection.m[0][0]);
    glUniform3f(meshProgram_->Uniform("uAmbient"), pass.ambient.r, pass.ambient.g, pass.ambient.b);
    int count = static_cast<int>(std::min<size_t>(pass.lights.size(), 8));
    glUniform1i(meshProgram_->Uniform("uLightCount"), count);
    float positions[8][4] = {}, colors[8][3] = {}, ranges[8] = {};
    for (int i = 0; i < count; ++i) {
        const LightInfo& l = pass.lights[i];
        Vector3 p = l.type == LightType::Directional ? l.direction : l.position;
        positions[i][0] = p.x, positions[i][1] = p.y, positions[i][2] = p.z;
        positions[i][3] = l.type == LightType::Directional ? 0.0f : 1.0f;
        colors[i][0] = l.color.r, colors[i][1] = l.color.g, colors[i][2] = l.color.b;
        ranges[i] = l.range;
    }
    glUniform4fv(meshProgram_->Uniform("uLightPosition"), 8, &positions[0][0]);
    glUniform3fv(meshProgram_->Uniform("uLightColor"), 8, &colors[0][0]);
    glUniform1fv(meshProgram_->Uniform("uLightRange"), 8, ranges);

    int modelLoc = meshProgram_->Uniform("uModel"), normalLoc = meshProgram_->Uniform("uNormalMatrix");
    size_t batch = 0;
    for (size_t i = 0; i < pass.items.size(); ++i) {
        const DrawItem& item = pass.items[i];
        if (batch < pass.batchStarts.size() && pass.batchStarts[batch] == i) {
            ++batch;
            SetMaterial(*item.material, pass);
            Upload(*item.mesh);
        }
        glUniformMatrix4fv(modelLoc, 1, GL_FALSE, &item.model.m[0][0]);
        Matrix4x4 inv = item.model.Inverse();
        // Normals take the inverse transpose, so scaled boxes light correctly.
        float normal[9] = {inv.at(0, 0), inv.at(0, 1), inv.at(0, 2), inv.at(1, 0), inv.at(1, 1),
                           inv.at(1, 2), inv.at(2, 0), inv.at(2, 1), inv.at(2, 2)};
        glUniformMatrix3fv(normalLoc, 1, GL_FALSE, normal);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(item.subMesh.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(item.subMesh.firstIndex) * sizeof(uint32_t)));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    if (pass.target) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
    }
}

void GlRenderer::DrawUiPass(const UiDrawList& list, int width, int height) {
    if (!Ok() || list.Batches().empty()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // The window keeps an opaque alpha, so screenshots don't come out see-through.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    uiProgram_->Use();
    glUniform1i(uiProgram_->Uniform("uTexture"), 0);
    glUniform2f(uiProgram_->Uniform("uScreen"), static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)));
    // One upload for the whole pass, then a draw per batch.
    std::vector<UiVertex> all;
    all.reserve(list.QuadCount() * 6);
    for (const auto& b : list.Batches()) all.insert(all.end(), b.vertices.begin(), b.vertices.end());
    glBindVertexArray(uiVertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, uiVertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, all.size() * sizeof(UiVertex), all.data(), GL_STREAM_DRAW);
    GLint first = 0;
    for (const auto& b : list.Batches()) {
        auto n = static_cast<GLsizei>(b.vertices.size());
        if (n > 0) {
            setClip(b.clip, width, height);
            Bind(b.texture ? *b.texture : *Texture::White(), false);
            glDrawArrays(GL_TRIANGLES, first, n);
        }
        first += n;
    }
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
}

void GlRenderer::DrawOverlay() { DebugOverlay::Draw(); }

std::shared_ptr<Texture> GlRenderer::ReadScreen() { return Read(0, width_, height_); }

std::shared_ptr<Texture> GlRenderer::ReadTarget(const RenderTexture& target) {
    if (!target.gpuFramebuffer || target.gpuContext != context_) return nullptr;
    return Read(target.gpuFramebuffer, target.Width(), target.Height());
}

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
