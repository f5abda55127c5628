// Frame times of the first room in the OpenGL renderer with a full table: the game boots as a
// headless run would (popups answer themselves), the autoplay driver plays it from the lobby at
// three taps a second, 150 plain coins are poured onto the table, and once they settle every
// frame (input, physics, game, render, finished on the GPU) is timed.
// Run under `xvfb-run -a`; ROOM_FRAMES_COINS, ROOM_FRAMES_QUALITY and ROOM_FRAMES_FRAMES change
// the defaults. cpu_ms is the CPU time of all threads per frame.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <vector>

#include "app/Autoplay.h"
#include "bench/GlWindow.h"
#include "app/GameBoot.h"
#include "game_core/table/TapZone.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/physics/Physics.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/Paths.h"
#include "platform/storage/Preferences.h"

using namespace engine;

int main() {
    SDL_Window* window = MakeGlWindow();
    if (!window) {
        std::printf("room_frames: no GL context (%s); run under xvfb-run -a\n", SDL_GetError());
        return 0;
    }
    int coins = std::getenv("ROOM_FRAMES_COINS") ? std::atoi(std::getenv("ROOM_FRAMES_COINS")) : 150;
    auto dir = std::filesystem::temp_directory_path() / ("room_frames_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    Application::SetHeadless(true);
    Screen::SetSize(540, 960);
    Renderer::Use(std::make_unique<GlRenderer>(window));
    Paths::SetDataDir(dir);
    Preferences::Load();
    Physics::Install();
    GameBoot::Start();
    Autoplay::Install(3, 1);
    auto frame = [] {
        Engine::Frame(1.0 / 60.0);
        glFinish();
    };
    for (int i = 0; i < 60 * 120 && !Engine::FindObjectOfType<TapZone>(); ++i) frame();
    if (!Engine::FindObjectOfType<TapZone>()) {
        std::printf("room_frames: no room after two minutes of game time\n");
        return 1;
    }
    if (const char* q = std::getenv("ROOM_FRAMES_QUALITY")) QualitySettings::SetQualityLevel(std::atoi(q));
    // Pour the coins in layers over the field, then let them settle.
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(-2.6f, 2.6f), z(-6.0f, -2.0f), turn(0, 360);
    for (int i = 0; i < coins; ++i) {
        Templates::Instantiate("CoinSimple", {x(random), 0.3f + (i / 40) * 0.25f, z(random)},
                               Quaternion::Euler(0, turn(random), 0));
        if (i % 40 == 39) for (int k = 0; k < 20; ++k) frame();
    }
    for (int i = 0; i < 180; ++i) frame();

    // CPU time of the whole process (every rasteriser thread) per frame: on a shared machine the
    // wall time says how busy the others were, this says how much work a frame is.
    auto cpuMs = [] {
        timespec t;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
    };
    double cpuStart = cpuMs();
    std::vector<double> ms;
    int frames = std::getenv("ROOM_FRAMES_FRAMES") ? std::max(1, std::atoi(std::getenv("ROOM_FRAMES_FRAMES"))) : 600;
    for (int i = 0; i < frames; ++i) {
        auto start = std::chrono::steady_clock::now();
        frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    double cpuPerFrame = (cpuMs() - cpuStart) / ms.size();
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double mean = 0;
    for (double v : ms) mean += v;
    mean /= ms.size();
    const RenderStats& s = Renderer::Current().LastFrame();
    std::printf("room_frames coins=%d quality=%s frames=%zu mean_ms=%.2f median_ms=%.2f p95_ms=%.2f max_ms=%.2f "
                "cpu_ms=%.1f draws=%d batches=%d triangles=%lld\n",
                coins, QualitySettings::Names()[QualitySettings::GetQualityLevel()].c_str(), ms.size(), mean,
                sorted[sorted.size() / 2], sorted[sorted.size() * 95 / 100], sorted.back(), cpuPerFrame, s.drawCalls, s.batches,
                s.triangles);
    Engine::Shutdown();
    Renderer::Use(nullptr);
    std::filesystem::remove_all(dir);
    return 0;
}
