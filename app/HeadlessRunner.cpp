/*
 * Runs the game without a window on a simulated clock: each pass of the loop gives the engine the
 * same 1/60 second, so game time follows the number of frames and not the machine's speed.
 * BeginRun sets the run up and EndRun takes it down. The run report is built after that and
 * printed to standard output.
 */
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/Runner.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RunReport.h"
#include "platform/engine/Time.h"
#include "platform/render/NullRenderer.h"

int RunHeadless(const Options& options) {
    engine::Application::SetHeadless(true);
    engine::Renderer::Use(std::make_unique<engine::NullRenderer>());
    if (options.screenshot) engine::Log::Warning("--screenshot needs a window; a headless run writes none");
    BeginRun(options);
    constexpr double kDelta = 1.0 / 60.0;
    long long maxFrames = options.frames ? *options.frames : -1;
    if (!options.frames && !options.seconds) maxFrames = 600;  // a bounded smoke run by default
    double maxSeconds = options.seconds ? *options.seconds : -1;
    auto start = std::chrono::steady_clock::now();
    long long frame = 0;
    double simulated = 0;
    while (!engine::Application::IsQuitting()) {
        if (maxFrames >= 0 && frame >= maxFrames) break;
        // The margin absorbs rounding: with --seconds 1, sixty steps of 1/60 may add up to just
        // under 1, which would cost a 61st frame.
        if (maxSeconds >= 0 && simulated + 1e-9 >= maxSeconds) break;
        engine::Engine::Frame(kDelta);
        ++frame;
        simulated += kDelta;
        if (options.realtime) {
            // Due times count from the start of the run, so one late frame doesn't push back the
            // later ones.
            auto due = start + std::chrono::duration<double>(simulated);
            std::this_thread::sleep_until(due);
        }
    }
    EndRun();
    std::string line = engine::RunReport::Build().dump();
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
    return 0;
}
