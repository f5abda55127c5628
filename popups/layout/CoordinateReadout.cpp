/*
 * Draws one line of text through the debug overlay for as long as the component is enabled. Draw
 * asks Line for the text, which formats the derived class's Point, and puts the window at its
 * Area.
 */
#include "popups/layout/CoordinateReadout.h"

#include <imgui.h>

#include <cstdio>

#include "platform/render/DebugOverlay.h"

std::string CoordinateReadout::Line() {
    std::optional<engine::Vector2> p = Point();
    if (!p) return {};
    char text[64];
    std::snprintf(text, sizeof text, "(%.4f, %.4f)", p->x, p->y);
    return text;
}

void CoordinateReadout::OnEnable() {
    // A nonzero handle means the drawer is already registered; OnDisable zeroes it so that
    // enabling can add it again.
    if (!overlay_) overlay_ = engine::DebugOverlay::Add([this] { Draw(); });
}

void CoordinateReadout::OnDisable() {
    engine::DebugOverlay::Remove(overlay_);
    overlay_ = 0;
}

void CoordinateReadout::Draw() {
    const std::string line = Line();
    if (line.empty()) return;
    const engine::Rect area = Area();
    ImGui::SetNextWindowPos({area.x, area.y});
    ImGui::SetNextWindowSize({area.width, area.height});
    // ImGui tells windows apart by name, so the handle keeps several readouts from sharing one
    // window.
    const std::string id = "##readout" + std::to_string(overlay_);
    ImGui::Begin(id.c_str(), nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoInputs | ImGuiWindowFlags_NoBackground);
    ImGui::TextUnformatted(line.c_str());
    ImGui::End();
}
