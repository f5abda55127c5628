/*
 * Plays the game in an SDL window with an OpenGL 3.3 core context. RunWindow opens the window, the
 * context and the renderer in that order; a step that fails releases what the earlier ones opened
 * and returns 1. Each pass of its loop feeds the waiting SDL events to the engine through
 * pollEvents, runs one engine frame with the real time elapsed, and swaps the buffers. After the
 * loop EndRun shuts the game down while the renderer still exists, and the context, the window and
 * SDL go last.
 */
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/Runner.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/render/DebugOverlay.h"
#include "platform/render/GlRenderer.h"

namespace {

std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    // tolower is undefined for negative values, hence the unsigned char. "Left Shift" comes out as
    // "left shift".
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

engine::Vector2 toScreen(int x, int y, SDL_Window* window) {
    // Window points to drawable pixels (they differ on high-density screens), origin at the bottom left.
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    // A 540x960 window with a 1080x1920 drawable gives a factor of 2, so the point (100, 200)
    // becomes (200, 1520). A window of zero size gets a factor of 1 instead of a division by zero.
    float sx = w > 0 ? static_cast<float>(pw) / w : 1.0f, sy = h > 0 ? static_cast<float>(ph) / h : 1.0f;
    return {x * sx, (h - y) * sy};
}

void pollEvents(SDL_Window* window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (engine::DebugOverlay::ProcessEvent(e)) continue;  // the pointer is over a debug window
        switch (e.type) {
            case SDL_QUIT: engine::Application::Quit(); break;
            case SDL_MOUSEMOTION: engine::Input::FeedMouseMove(toScreen(e.motion.x, e.motion.y, window)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                // SDL numbers the middle button before the right one, so the numbers can't be
                // passed through: left is 0, right is 1, and the middle and extra buttons all
                // become 2.
                int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                engine::Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, toScreen(e.button.x, e.button.y, window));
                break;
            }
            case SDL_MOUSEWHEEL: engine::Input::FeedScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Key repeats are dropped, so a held key gives one press and one release.
                if (!e.key.repeat) engine::Input::FeedKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: engine::Input::FeedText(e.text.text); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
                        // The event carries the size in window points, so the size in pixels is
                        // asked for separately.
                        int pw = 0, ph = 0;
                        SDL_GL_GetDrawableSize(window, &pw, &ph);
                        engine::Screen::SetSize(pw, ph);
                        break;
                    }
                    case SDL_WINDOWEVENT_FOCUS_GAINED: engine::Application::SetFocused(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: engine::Application::SetFocused(false); break;
                    case SDL_WINDOWEVENT_MINIMIZED: engine::Application::SetPaused(true); break;
                    case SDL_WINDOWEVENT_RESTORED: engine::Application::SetPaused(false); break;
                    default: break;
                }
                break;
            default: break;
        }
    }
}

}  // namespace

int RunWindow(const Options& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "coinpusher: can't open a window: %s\n(use --headless to run without one)\n", SDL_GetError());
        return 1;
    }
    // The attributes apply to windows and contexts created afterwards, so they are set before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_Window* window = SDL_CreateWindow("Coin Pusher", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::fprintf(stderr, "coinpusher: can't open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_GLContext gl = SDL_GL_CreateContext(window);
    if (!gl) {
        std::fprintf(stderr, "coinpusher: no OpenGL 3.3 context: %s\n", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    SDL_GL_SetSwapInterval(1);
    int pw = 0, ph = 0;
    SDL_GL_GetDrawableSize(window, &pw, &ph);
    engine::Screen::SetSize(pw, ph);
    auto renderer = std::make_unique<engine::GlRenderer>(window);
    if (!renderer->Ok()) {
        std::fprintf(stderr, "coinpusher: the OpenGL renderer can't start (see the log)\n");
        renderer.reset();
        SDL_GL_DeleteContext(gl);
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }
    engine::Renderer::Use(std::move(renderer));
    engine::DebugOverlay::Init(window, gl);

    BeginRun(options);
    engine::Audio::Start();  // SDL2_mixer on the default device, or silent when there is none
    // The clock starts after BeginRun, so the time spent there counts neither in the first frame's
    // dt nor toward --seconds.
    auto last = std::chrono::steady_clock::now();
    auto begin = last;
    long long frames = 0;
    std::shared_ptr<engine::Texture> shot;
    while (!engine::Application::IsQuitting()) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() >= *options.seconds)
            break;
        pollEvents(window);
        auto now = std::chrono::steady_clock::now();
        // Measured from one frame's start to the next, so it includes the swap and the sleep at
        // the end of the loop.
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        engine::Engine::Frame(dt);
        // The back buffer is gone after the swap: keep the picture of each frame until the run ends.
        if (options.screenshot) shot = engine::Renderer::Current().ReadScreen();
        SDL_GL_SwapWindow(window);
        ++frames;
        int fps = engine::Application::TargetFrameRate();
        if (fps > 0) {
            // Counted from the frame's start: at 30 frames a second a frame is due after 33.3 ms,
            // so one that took 20 ms sleeps about 13 ms and one that took 40 ms doesn't sleep.
            auto due = now + std::chrono::duration<double>(1.0 / fps);
            std::this_thread::sleep_until(due);
        }
    }
    EndRun();
    int status = 0;
    if (options.screenshot) {
        if (!shot) engine::Log::Error("no frame was drawn; no screenshot written");
        // A picture that can't be saved makes the exit code 1, and so does --frames 0, which
        // leaves shot empty.
        if (!shot || !shot->SavePng(*options.screenshot)) status = 1;
    }
    engine::DebugOverlay::Shutdown();
    engine::Renderer::Use(nullptr);  // GL objects go before the context
    engine::Audio::Shutdown();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
