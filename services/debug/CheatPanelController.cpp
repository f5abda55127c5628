/*
 * Connects the debug buttons and the frame-rate counter to their events in Awake, and draws the
 * counter and a small debug window in the overlay. The buttons follow the global unlock flag at
 * start or the unlock event later; both go through EnableButtons, whose flag also guards the click
 * handlers and the debug window. The counter follows the cheat panel's event alone. OnDestroy
 * drops the subscriptions and the overlay callback, since they capture this object.
 */
#include "services/debug/CheatPanelController.h"

#include <imgui.h>

#include "framework/SceneObjectUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/render/DebugOverlay.h"
#include "platform/ui/UIButton.h"
#include "popups/PopupsManager.h"
#include "services/debug/CheatCode.h"
#include "services/debug/CheatPanel.h"
#include "services/debug/ConsoleError.h"
#include "services/debug/ViewCoins.h"
#include "services/debug/ViewPrizes.h"

void CheatPanelController::Awake() {
    if (auto* button = cheatPanelButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { CheatPanelButton_OnClick(); });
    if (auto* button = prizesButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { PrizesButton_OnClick(); });
    subscriptions += CheatPanel::FpsChecked.Subscribe([this](bool shown) {
        if (auto* counter = fpsCounter.Get()) counter->SetActive(shown);
    });
    EnableButtons(CheatCode::Unlocked);
    // Only a locked start needs the event; otherwise the line above has already enabled the
    // buttons.
    if (!CheatCode::Unlocked) subscriptions += CheatCode::DebugButtonsUnlocked.Subscribe([this] { EnableButtons(true); });
    overlay_ = engine::DebugOverlay::Add([this] { Draw(); });
}

void CheatPanelController::Update() {
    if (debugCoinsView && engine::Input::GetKeyDown(DropButtonsKey) && engine::Input::GetKey(ConsoleError::LeftCtrl))
        debugCoinsView->Show();
}

void CheatPanelController::OnDestroy() {
    subscriptions.Clear();
    engine::DebugOverlay::Remove(overlay_);
}

void CheatPanelController::EnableButtons(bool enabled) {
    buttonsEnabled = enabled;
    // Either button may be absent from the content, so each is tested before its object is
    // switched.
    for (engine::UIButton* button : {cheatPanelButton.Get(), prizesButton.Get()})
        if (button) button->gameObject()->SetActive(enabled);
}

void CheatPanelController::CheatPanelButton_OnClick() {
    if (!buttonsEnabled) return;
    if (auto* popups = PopupsManager::Instance())
        if (auto* panel = popups->Spawn(Tollgrove::Enums::PopupType::CheatPanel)) popups->ShowOnTop(panel, false);
}

void CheatPanelController::PrizesButton_OnClick() {
    if (!buttonsEnabled) return;
    if (auto* view = debugPrizesView.Get()) view->Show();
}

void CheatPanelController::Draw() {
    // The object serves as the on/off state while the number is drawn here; an inactive parent
    // hides it too.
    if (auto* counter = fpsCounter.Get(); counter && counter->ActiveInHierarchy()) {
        ImGui::SetNextWindowPos({8, 8}, ImGuiCond_Always);
        ImGui::Begin("FPS", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoInputs);
        ImGui::Text("%.0f fps", ImGui::GetIO().Framerate);
        ImGui::End();
    }
    if (!buttonsEnabled || !debugCoinsView) return;
    ImGui::SetNextWindowPos({8, 60}, ImGuiCond_Appearing);
    ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button("Drop buttons")) debugCoinsView->Show();
    ImGui::End();
}
