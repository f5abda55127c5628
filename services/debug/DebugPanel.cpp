/*
 * Holds messages in a fixed array, oldest first, and draws them in the overlay. Awake makes this
 * panel the target of the static Print.
 */
#include "services/debug/DebugPanel.h"

#include <imgui.h>

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/render/DebugOverlay.h"

void DebugPanel::Awake() {
    instance_ = this;
    overlay_ = engine::DebugOverlay::Add([this] { Draw(); });
}

void DebugPanel::OnDestroy() { engine::DebugOverlay::Remove(overlay_); }

void DebugPanel::PrintText(const std::string& message) {
    // The oldest message moves to the last slot, where the new one overwrites it.
    std::rotate(messages.begin(), messages.begin() + 1, messages.end());
    messages.back() = engine::Log::Clip(message, 512);
}

std::string DebugPanel::Text() const {
    std::string text;
    for (const auto& m : messages)
        if (!m.empty()) text += m + "\n";
    return text;
}

void DebugPanel::Draw() {
    // The newest message sits last, so nothing is drawn before the first one.
    if (messages.back().empty()) return;
    ImGui::SetNextWindowPos({8, 400}, ImGuiCond_Appearing);
    ImGui::Begin("Debug messages", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    ImGui::TextUnformatted(Text().c_str());
    ImGui::End();
}
