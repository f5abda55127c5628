#pragma once
// Immediate-mode debug drawing (Dear ImGui) over the window, after the UI pass.
// Callbacks may be added at any time; headless runs never call them.
#include <functional>

struct SDL_Window;
union SDL_Event;

namespace engine {

class DebugOverlay {
public:
    // `drawImGui` runs once per drawn frame between ImGui's NewFrame and Render; returns an id.
    static int Add(std::function<void()> drawImGui);
    static void Remove(int id);
    static size_t Count();

    // The window runner: set up with the GL context current, feed events, tear down before the context goes.
    static bool Init(SDL_Window* window, void* glContext);
    static void Shutdown();
    static bool Active();
    // True when the overlay takes the event (the pointer is over one of its windows, or it has the keyboard).
    static bool ProcessEvent(const SDL_Event& event);
    // Draws every callback; the GL renderer calls it.
    static void Draw();
};

}  // namespace engine
