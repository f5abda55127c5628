/*
 * Draws a debug overlay in two independent parts, a frame-rate readout and a window of buttons.
 * Awake subscribes to the switching events and registers Draw with the overlay; the two flags
 * those events set decide what a Draw call shows. OnDestroy undoes both registrations, because the
 * callbacks capture this object.
 */
#include "services/CheatPanelController.h"

#include <imgui.h>

#include "framework/ScenesManager.h"
#include "platform/render/DebugOverlay.h"
#include "popups/PopupsManager.h"
#include "services/CheatCode.h"
#include "services/DebugButton.h"
#include "services/CheatPanel.h"

void CheatPanelController::Awake() {
    subscriptions += CheatPanel::FpsChecked.Subscribe([this](bool shown) { fpsCounter = shown; });
    EnableButtons(CheatCode::Unlocked);
    // Needed only while still locked; otherwise the line above has already enabled the buttons.
    if (!CheatCode::Unlocked) subscriptions += CheatCode::DebugButtonsUnlocked.Subscribe([this] { EnableButtons(true); });
    overlay_ = engine::DebugOverlay::Add([this] { Draw(); });
}

void CheatPanelController::OnDestroy() {
    subscriptions.Clear();
    engine::DebugOverlay::Remove(overlay_);
}

void CheatPanelController::CheatPanelButton_OnClick() {
    if (!buttonsEnabled) return;
    if (auto* popups = PopupsManager::Instance())
        if (auto* panel = popups->Spawn(Tollgrove::Enums::PopupType::CheatPanel)) popups->ShowOnTop(panel, false);
}

void CheatPanelController::Draw() {
    if (fpsCounter) {
        // Set on every draw, so the readout stays pinned; the Debug window below is placed only
        // when it appears and can then be dragged.
        ImGui::SetNextWindowPos({8, 8}, ImGuiCond_Always);
        ImGui::Begin("FPS", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
        ImGui::Text("%.0f fps", ImGui::GetIO().Framerate);
        ImGui::End();
    }
    if (!buttonsEnabled) return;
    ImGui::SetNextWindowPos({8, 60}, ImGuiCond_Appearing);
    ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button("Cheat panel")) CheatPanelButton_OnClick();
    // Drops into the collector, for trying out what each object pays (rooms only).
    ScenesManager* scenes = ScenesManager::Instance();
    if (scenes && scenes->IsGame() && !scenes->IsLoading()) {
        using Tollgrove::Enums::Sort;
        struct Drop {
            const char* label;
            const char* category;
            Sort sort;
        } drops[] = {{"Silver", "Coin", Sort::Silver}, {"XP", "Coin", Sort::XP}, {"Walls", "Coin", Sort::Walls},
                     {"Mega", "Coin", Sort::MegaCoin}, {"Shower", "Coin", Sort::Shower}, {"Gift", "Coin", Sort::Gift},
                     {"Gold bar", "Gold", Sort::Bar}, {"Secret box", "SecretBox", Sort::None}};
        for (const auto& d : drops) {
            // Lays the buttons out four to a row: indexes 1 to 3 and 5 to 7 continue the line,
            // while 0 and 4 start a new one.
            if (&d != drops && (&d - drops) % 4) ImGui::SameLine();
            if (ImGui::Button(d.label)) DebugButton::DropIntoCollector(d.category, d.sort);
        }
    }
    ImGui::End();
}
