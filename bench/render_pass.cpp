// Frame cost of the 3D pass with 500 coins on a table: the null renderer's bookkeeping (culling,
// sorting, batching) always, and the OpenGL renderer when a context can be made (run under
// `xvfb-run -a` without a display), once with instanced draws and once with a draw per coin.
// Figures are printed, nothing is judged.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "bench/GlWindow.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/NullRenderer.h"
#include "platform/render/QualitySettings.h"

using namespace engine;

namespace {

constexpr int kCoins = 500;

// A pusher table seen from above and in front, with a pile of coins in two materials.
void BuildTable() {
    Engine::Reset();
    Screen::SetSize(540, 960);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 9, -7});
    cam->transform()->LookAt({0, 0, 1});
    cam->AddComponent<Camera>();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->SetEulerAngles({50, -30, 0});
    sun->AddComponent<Light>(LightType::Directional);

    auto table = std::make_shared<Material>();
    table->SetColor({0.2f, 0.35f, 0.5f});
    GameObject* bed = GameObject::Create("Table");
    bed->transform()->SetPosition({0, -0.5f, 2});
    bed->AddComponent<MeshRenderer>(Mesh::Box({7, 1, 10}), table);

    auto coin = Mesh::Cylinder(0.3f, 0.06f, 24);
    auto gold = std::make_shared<Material>(), silver = std::make_shared<Material>();
    gold->SetColor({1.0f, 0.8f, 0.25f});
    silver->SetColor({0.8f, 0.8f, 0.85f});
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> x(-3.2f, 3.2f), z(-2.5f, 6.5f), tilt(-20, 20), layer(0, 0.4f);
    for (int i = 0; i < kCoins; ++i) {
        GameObject* c = GameObject::Create("Coin");
        c->transform()->SetPosition({x(rng), 0.03f + layer(rng), z(rng)});
        c->transform()->SetEulerAngles({tilt(rng), tilt(rng) * 9, tilt(rng)});
        c->AddComponent<MeshRenderer>(coin, i % 5 ? gold : silver);
    }
}

void Report(benchmark::State& state) {
    const RenderStats& s = Renderer::Current().LastFrame();
    state.counters["draws"] = s.drawCalls;
    state.counters["batches"] = s.batches;
    state.counters["visible"] = s.visibleRenderers;
    state.counters["triangles"] = static_cast<double>(s.triangles);
}

void BM_NullRendererFrame(benchmark::State& state) {
    Renderer::Use(std::make_unique<NullRenderer>());
    BuildTable();
    for (auto _ : state) Renderer::Current().RenderFrame(540, 960);
    Report(state);
}

void BM_NullRendererBuildPass(benchmark::State& state) {
    Renderer::Use(std::make_unique<NullRenderer>());
    BuildTable();
    Camera* cam = Camera::Main();
    for (auto _ : state) benchmark::DoNotOptimize(Renderer::Current().BuildPass(*cam));
}

SDL_Window* window = nullptr;

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

struct FrameCost {
    double wall = 0, cpu = 0, submit = 0;  // ms per frame: elapsed, all threads, the submitting thread
};

// What a frame costs on the GPU path given, averaged over frames after a warm-up. On llvmpipe the
// submitting thread runs the vertex work and the triangle set-up, and its threads the pixels: on a
// busy machine the CPU times say more than the wall time.
FrameCost GlFrame(bool instancing) {
    auto renderer = std::make_unique<GlRenderer>(window);
    renderer->SetInstancing(instancing);
    Renderer::Use(std::move(renderer));
    BuildTable();
    // The default level unless told (RENDER_PASS_QUALITY=0..9).
    if (const char* q = std::getenv("RENDER_PASS_QUALITY")) QualitySettings::SetQualityLevel(std::atoi(q));
    for (int i = 0; i < 5; ++i) Renderer::Current().RenderFrame(540, 960);
    glFinish();
    constexpr int frames = 40;
    double cpu0 = CpuMs(CLOCK_PROCESS_CPUTIME_ID), submit0 = CpuMs(CLOCK_THREAD_CPUTIME_ID);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        Renderer::Current().RenderFrame(540, 960);
        glFinish();  // count the GPU's work, not only the submission
    }
    std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    return {took.count() / frames, (CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpu0) / frames,
            (CpuMs(CLOCK_THREAD_CPUTIME_ID) - submit0) / frames};
}

}  // namespace

BENCHMARK(BM_NullRendererFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NullRendererBuildPass)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    window = MakeGlWindow();
    bool gl = window != nullptr;
    if (gl) {
        std::printf("render_pass: OpenGL on %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
        FrameCost instanced = GlFrame(true), perObject = GlFrame(false);
        std::printf("render_pass coins=%d path=instanced ms=%.2f\n", kCoins, instanced.wall);
        std::printf("render_pass coins=%d path=per_object ms=%.2f\n", kCoins, perObject.wall);
        std::printf("render_pass ratio=%.3f\n", perObject.wall > 0 ? instanced.wall / perObject.wall : 0.0);
        for (auto [path, cost] : {std::pair{"instanced", instanced}, std::pair{"per_object", perObject}})
            std::printf("render_pass path=%s cpu_ms=%.2f submit_thread_ms=%.2f\n", path, cost.cpu, cost.submit);
    } else {
        std::printf("render_pass: no GL context (%s); run under xvfb-run -a for the OpenGL figures\n", SDL_GetError());
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Engine::Reset();
    Renderer::Use(nullptr);
    return 0;
}
