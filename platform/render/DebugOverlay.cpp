/*
 * Runs registered drawing callbacks inside a Dear ImGui frame and tells the window loop which
 * input ImGui wants. Callbacks live in one static state and can be added before Init or without
 * it; Draw and ProcessEvent do nothing until Init has succeeded.
 */
#include "platform/render/DebugOverlay.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdarg>
#include <cstdio>
#include <map>

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

namespace engine {

namespace {

struct State {
    std::map<int, std::function<void()>> callbacks;
    int nextId = 1;
    bool active = false;
    Subscription resetting;
};

State& state() {
    static State s;
    return s;
}

void warnUnbalanced(void*, const char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    Log::Warning(std::string("debug overlay: ") + text);
}

}  // namespace

int DebugOverlay::Add(std::function<void()> drawImGui) {
    State& s = state();
    // What was added for a world goes with it.
    if (!s.resetting.Active()) s.resetting = Engine::Resetting.Subscribe([] { state().callbacks.clear(); });
    int id = s.nextId++;
    // An empty function still gets an id but isn't stored, so Count() leaves it out and Remove()
    // finds nothing.
    if (drawImGui) s.callbacks[id] = std::move(drawImGui);
    return id;
}

void DebugOverlay::Remove(int id) { state().callbacks.erase(id); }

size_t DebugOverlay::Count() { return state().callbacks.size(); }

bool DebugOverlay::Init(SDL_Window* window, void* glContext) {
    if (state().active) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr;  // no layout file next to the game
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(window, glContext) || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        Log::Error("the debug overlay can't start");
        ImGui::DestroyContext();
        return false;
    }
    state().active = true;
    return true;
}

void DebugOverlay::Shutdown() {
    if (!state().active) return;
    // The backends go first, since their shutdown still uses the ImGui context.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    state().active = false;
}

bool DebugOverlay::Active() { return state().active; }

bool DebugOverlay::ProcessEvent(const SDL_Event& event) {
    if (!state().active) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // ImGui has seen the event by now, so its picture of mouse and keys stays current, but with
    // nothing to draw the game keeps the input.
    if (state().callbacks.empty()) return false;
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard || io.WantTextInput;
        // Releases and motion still reach the game, so a button pressed there doesn't stay down
        // when the pointer ends over an overlay window.
        default: return false;
    }
}

void DebugOverlay::Draw() {
    State& s = state();
    // Without a new frame ImGui's capture flags keep their last values, which is why
    // ProcessEvent() tests for callbacks before reading them.
    if (!s.active || s.callbacks.empty()) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    // A copy: a callback may add or remove callbacks.
    auto callbacks = s.callbacks;
    for (auto& [id, draw] : callbacks) Engine::Guard("debug overlay", draw);
    // A callback that threw may have left a window open; close what it left.
    ImGui::ErrorCheckEndFrameRecover(warnUnbalanced);
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace engine
