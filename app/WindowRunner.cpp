#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>

#include "app/Runner.h"
#include "app/Screenshot.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace {

std::string keyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

engine::Vector2 toScreen(int x, int y, SDL_Window* window) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return {static_cast<float>(x), static_cast<float>(h - y)};  // origin at the bottom left
}

void pollEvents(SDL_Window* window) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: engine::Application::Quit(); break;
            case SDL_MOUSEMOTION: engine::Input::FeedMouseMove(toScreen(e.motion.x, e.motion.y, window)); break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                engine::Input::FeedMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, toScreen(e.button.x, e.button.y, window));
                break;
            }
            case SDL_MOUSEWHEEL: engine::Input::FeedScroll({static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)}); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!e.key.repeat) engine::Input::FeedKey(keyName(e.key.keysym.sym), e.type == SDL_KEYDOWN);
                break;
            case SDL_TEXTINPUT: engine::Input::FeedText(e.text.text); break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED: {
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

    BeginRun(options);
    engine::Audio::Start();  // SDL2_mixer on the default device, or silent when there is none
    auto last = std::chrono::steady_clock::now();
    auto begin = last;
    long long frames = 0;
    while (!engine::Application::IsQuitting()) {
        if (options.frames && frames >= *options.frames) break;
        if (options.seconds && std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count() >= *options.seconds)
            break;
        pollEvents(window);
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        glViewport(0, 0, engine::Screen::Width(), engine::Screen::Height());
        glClearColor(0.05f, 0.06f, 0.09f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        engine::Engine::Frame(dt);
        if (options.screenshot) WriteScreenshot(*options.screenshot, engine::Screen::Width(), engine::Screen::Height());
        SDL_GL_SwapWindow(window);
        ++frames;
        int fps = engine::Application::TargetFrameRate();
        if (fps > 0) {
            auto due = now + std::chrono::duration<double>(1.0 / fps);
            std::this_thread::sleep_until(due);
        }
    }
    EndRun();
    engine::Audio::Shutdown();
    SDL_GL_DeleteContext(gl);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
