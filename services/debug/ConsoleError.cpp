/*
 * Gathers log lines through a listener and draws them over the upper half of the screen. The
 * listener and the drawing callback exist only while the component is enabled, each held by a
 * handle where 0 means none. HandleLog may run on another thread, so it, Output and Draw take the
 * same mutex around the shared text. Lines are gathered while the console is hidden too.
 */
#include "services/debug/ConsoleError.h"

#include <imgui.h>

#include "platform/engine/Input.h"
#include "platform/render/DebugOverlay.h"

namespace {
const char* TypeName(engine::Log::Level level) {
    switch (level) {
        case engine::Log::Level::Info: return "Log";
        case engine::Log::Level::Warning: return "Warning";
        default: return "Error";
    }
}
}  // namespace

// The default of true becomes false here, so the console starts closed.
void ConsoleError::Start() { consoleishidden = !consoleishidden; }

void ConsoleError::OnEnable() {
    if (!listener_)
        listener_ = engine::Log::AddListener(
            [this](engine::Log::Level level, const std::string& message) { HandleLog(message, "", level); });
    if (!overlay_) overlay_ = engine::DebugOverlay::Add([this] { Draw(); });
}

void ConsoleError::OnDisable() {
    if (listener_) engine::Log::RemoveListener(listener_);
    listener_ = 0;
    engine::DebugOverlay::Remove(overlay_);
    overlay_ = 0;
}

void ConsoleError::OnDestroy() { OnDisable(); }

void ConsoleError::Update() {
    if (engine::Input::GetKeyDown(tilda) && engine::Input::GetKey(LeftCtrl)) ShowHideConsole();
}

void ConsoleError::Append(std::string& text, const std::string& line) {
    text += line;
    if (text.size() <= kMaxText) return;
    // Drop the oldest whole lines.
    size_t cut = text.find('\n', text.size() - kMaxText);
    // With 65,600 bytes and a cap of 65,536 the search starts at byte 64; a line break at 90
    // removes 91 bytes and leaves 65,509. Without a break the cut falls exactly at the cap.
    text.erase(0, cut == std::string::npos ? text.size() - kMaxText : cut + 1);
}

void ConsoleError::HandleLog(const std::string& text, const std::string& stackTrace, engine::Log::Level type) {
    std::lock_guard lock(mutex);
    Append(output, std::string(TypeName(type)) + ": " + text + "\n");
    if (!stackTrace.empty()) Append(stack, stackTrace + "\n");
    scrollToEnd = true;
}

std::string ConsoleError::Output() const {
    std::lock_guard lock(mutex);
    return output;
}

void ConsoleError::Draw() {
    // Returning here leaves scrollToEnd set, so the console reopens at its newest line.
    if (!consoleishidden) return;
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({0, 5}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({screen.x, static_cast<float>(static_cast<int>(screen.y) / 2)}, ImGuiCond_Always);
    ImGui::Begin("Console", nullptr, ImGuiWindowFlags_NoDecoration);
    std::lock_guard lock(mutex);
    ImGui::TextUnformatted(output.c_str(), output.c_str() + output.size());
    // Scrolls only after new text, so a reader can look back between log lines.
    if (scrollToEnd) ImGui::SetScrollHereY(1.0f);
    scrollToEnd = false;
    ImGui::End();
}
