#pragma once
// Touch (mouse) and key state for the current frame, filled by the runner from window events.
#include <string>
#include <unordered_set>

#include "platform/core/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended };

// The primary touch (the left mouse button) as one finger.
struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Stationary;
};

class Input {
public:
    // Screen position in pixels, origin at the bottom left.
    static Vector2 MousePosition() { return mouse_; }
    static bool GetMouseButton(int button) { return button >= 0 && button < 3 && held_[button]; }
    static bool GetMouseButtonDown(int button) { return button >= 0 && button < 3 && down_[button]; }
    static bool GetMouseButtonUp(int button) { return button >= 0 && button < 3 && up_[button]; }
    static int TouchCount() { return held_[0] || up_[0] ? 1 : 0; }
    // Pointer movement since the previous frame.
    static Vector2 MouseDelta() { return mouse_ - lastMouse_; }
    // Index 0 while TouchCount() is 1: Began on the press frame, Ended on the release frame
    // (also when both fall in one frame), Moved while held and moving, else Stationary.
    static Touch GetTouch(int index);
    static Vector2 ScrollDelta() { return scroll_; }

    // Keys by lower-case name: "escape" (the device's back key), "left ctrl", "`", "a", "f1" ...
    static bool GetKey(const std::string& name) { return keysHeld_.count(name) > 0; }
    static bool GetKeyDown(const std::string& name) { return keysDown_.count(name) > 0; }
    static bool GetKeyUp(const std::string& name) { return keysUp_.count(name) > 0; }
    static const std::string& InputString() { return text_; }

    // Fed by the runner (or tests) before the frame runs.
    static void FeedMouseMove(Vector2 screenPosition) { mouse_ = screenPosition; }
    static void FeedMouseButton(int button, bool pressed, Vector2 screenPosition);
    static void FeedScroll(Vector2 delta) { scroll_ += delta; }
    static void FeedKey(const std::string& name, bool pressed);
    static void FeedText(const std::string& text) { text_ += text; }
    // Clears the per-frame edges; the engine calls it at the end of each frame.
    static void EndFrame();
    static void Reset();

private:
    inline static Vector2 mouse_{};
    inline static Vector2 lastMouse_{};
    inline static Vector2 scroll_{};
    inline static bool held_[3] = {false, false, false};
    inline static bool down_[3] = {false, false, false};
    inline static bool up_[3] = {false, false, false};
    inline static std::unordered_set<std::string> keysHeld_, keysDown_, keysUp_;
    inline static std::string text_;
};

class Screen {
public:
    static int Width() { return width_; }
    static int Height() { return height_; }
    static float Dpi() { return dpi_; }
    static void SetSize(int w, int h) { width_ = w; height_ = h; }
    static void SetDpi(float dpi) { dpi_ = dpi; }

private:
    inline static int width_ = 540;
    inline static int height_ = 960;
    inline static float dpi_ = 160.0f;
};

}  // namespace engine
