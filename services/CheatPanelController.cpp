#include "services/CheatPanelController.h"

#include <imgui.h>

#include "platform/render/DebugOverlay.h"
#include "popups/PopupsManager.h"
#include "services/CheatCode.h"
#include "services/CheatPanel.h"

void CheatPanelController::Awake() {
    subscriptions += CheatPanel::FpsChecked.Subscribe([this](bool shown) { fpsCounter = shown; });
    EnableButtons(CheatCode::Unlocked);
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
        ImGui::SetNextWindowPos({8, 8}, ImGuiCond_Always);
        ImGui::Begin("FPS", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
        ImGui::Text("%.0f fps", ImGui::GetIO().Framerate);
        ImGui::End();
    }
    if (!buttonsEnabled) return;
    ImGui::SetNextWindowPos({8, 60}, ImGuiCond_Appearing);
    ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button("Cheat panel")) CheatPanelButton_OnClick();
    ImGui::End();
}
