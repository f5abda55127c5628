/*
 * Typed values live as text in five strings while the popup is open; the overlay window edits
 * them, and nothing reaches the player until the hide animation has finished. Show fills the
 * strings from the current balances and registers the drawing callback; HideAnimationFinished
 * removes it and then applies. Apply compares each number with the live balance and skips those
 * that are equal. The popup's button and the window's checkbox share one handler for the
 * frame-rate switch, and Apply publishes its state last.
 */
#include "services/debug/CheatPanel.h"

#include <imgui.h>

#include <charconv>
#include <cstdio>

#include "framework/SceneObjectUtility.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/PopupTypeExtensions.h"
#include "platform/engine/Templates.h"
#include "platform/render/DebugOverlay.h"
#include "popups/PopupLayout.h"
#include "popups/PopupsManager.h"
#include "screens/hud/XpProgressBar.h"
#include "services/analytics/Analytic.h"

using namespace engine;

namespace {

// A whole decimal number above 0, else nothing to apply.
bool Positive(const std::string& text, int& value) {
    // The end check rejects text that only begins with a number: "12.5" stops at the point and
    // fails. A number too large for int comes back as an error, and "-5" parses but fails the last
    // test.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value > 0;
}

// The buffer holds 15 characters and the terminator, enough for an int; longer text is cut. The
// decimal flag still lets through signs, points and operators, so Positive has to judge the
// result.
void Input(const char* label, std::string& text) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%s", text.c_str());
    if (ImGui::InputText(label, buffer, sizeof buffer, ImGuiInputTextFlags_CharsDecimal)) text = buffer;
}

}  // namespace

void CheatPanel::OnCreated() {
    AnimatorPopup::OnCreated();
    // The flag and the Off trigger are set together, so the button's look and the switch start in
    // agreement.
    fpsQuality = false;
    if (auto* button = FpsQualityButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickFpsQuality(); });
    if (auto* animator = Animator(); animator && animator->HasParameter(OffAnimation)) animator->SetTrigger(OffAnimation);
    if (auto* button = testAdButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { TestAdButton_OnClick(); });
    player = Player::Instance();
}

void CheatPanel::Show() {
    AnimatorPopup::Show();
    // Without a player record the texts keep what they held before.
    if (Player* p = player.Get(); p && p->Info) {
        CoinsInput = std::to_string(p->Coins());
        GoldsInput = std::to_string(p->Gold());
        BottlesInput = std::to_string(p->Bottles());
        LevelInput = std::to_string(p->Level());
        XPInput = std::to_string(p->Xp());
    }
    // A handle of 0 means no callback is registered; the test keeps a second Show from drawing the
    // window twice.
    if (!overlay_) overlay_ = DebugOverlay::Add([this] { Draw(); });
}

void CheatPanel::OnClickFpsQuality() {
    fpsQuality = !fpsQuality;
    const char* trigger = fpsQuality ? OnAnimation : OffAnimation;
    if (auto* animator = Animator(); animator && animator->HasParameter(trigger)) animator->SetTrigger(trigger);
}

void CheatPanel::TestAdButton_OnClick() {
    Hide();
    if (auto* popups = PopupsManager::Instance()) popups->Show(PopupType::TestAd);
}

void CheatPanel::Draw() {
    // The callback stays registered until the hide animation ends, so this stops the drawing, and
    // with it the editing, as soon as closing begins.
    if (!IsShowing() || IsHiding()) return;
    ImGui::SetNextWindowPos({20, 120}, ImGuiCond_Appearing);
    ImGui::Begin("Cheat panel", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    Input("Coins", CoinsInput);
    Input("Gold bars", GoldsInput);
    Input("Bottles", BottlesInput);
    Input("Level", LevelInput);
    Input("Experience", XPInput);
    if (ImGui::Checkbox("Frame-rate counter", &fpsQuality)) {
        fpsQuality = !fpsQuality;  // the click handler switches it, with its animation
        OnClickFpsQuality();
    }
    if (ImGui::Button("Test ads")) TestAdButton_OnClick();
    ImGui::SameLine();
    // Hide only starts the closing; the values are applied when its animation is done. The test
    // ads button hides the panel too, so it applies them as well.
    if (ImGui::Button("Apply and close")) Hide();
    ImGui::End();
}

void CheatPanel::HideAnimationFinished() {
    AnimatorPopup::HideAnimationFinished();
    DebugOverlay::Remove(overlay_);
    overlay_ = 0;
    Apply();
}

// The callback captures this object and must not outlive it. A panel destroyed before its hide
// animation finishes applies nothing.
void CheatPanel::OnDestroy() {
    DebugOverlay::Remove(overlay_);
    overlay_ = 0;
    AnimatorPopup::OnDestroy();
}

void CheatPanel::Apply() {
    Player* p = player.Get();
    if (p && p->Info) {
        // Each step reads the balances as the steps before it left them.
        int value = 0;
        if (Positive(CoinsInput, value) && value != p->Coins()) {
            p->SetCoins(value);
            GameEventHandler::RiseSetCoins(value);
        }
        if (Positive(GoldsInput, value) && value != p->Gold()) {
            // Taken before SetGold replaces the balance. Typing 100 over 70 gives 30, which is
            // also reported to analytics; 50 over 70 gives -20, which only goes out with the
            // event.
            int difference = value - p->Gold();
            p->SetGold(value);
            if (difference > 0)
                Analytic::ItemAcquired(AcquisitionType::Soft, "CheatPanel", static_cast<float>(difference), "GoldBars",
                                       static_cast<float>(value));
            GameEventHandler::RiseAddedGolds(difference);
        }
        if (Positive(BottlesInput, value) && value != p->Bottles()) p->SetBottles(value);
        if (Positive(LevelInput, value) && value != p->Level()) XpProgressBar::RiseChangedLevel(value);
        // Experience travels as a difference: 500 typed over 320 sends 180, and 300 typed over 320
        // sends -20.
        if (Positive(XPInput, value) && value != p->Xp()) GameEventHandler::RiseAddXp(value - p->Xp());
    }
    // Raised on each finished close, even without a player or a change, so listeners must accept
    // the same value again.
    Utiltity::EventUtility::Rise(FpsChecked, fpsQuality);
}

void CheatPanel::RegisterTemplate() {
    Templates::Register(PopupTypeExtensions::AsString(PopupType::CheatPanel), [](GameObject& root) {
        const Color header{0.78f, 0.33f, 0.05f, 1};
        auto* popup = root.AddComponent<CheatPanel>();
        const Vector2 size{460, 300};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "CHEAT PANEL", {-200, 60, 400, 60}, 38, header, true);
        popup->FpsQualityButton = PopupLayout::Button(content, "FpsQualityButton", "FPS", {-200, -90, 190, 70});
        popup->testAdButton = PopupLayout::Button(content, "TestAdButton", "TEST ADS", {10, -90, 190, 70});
        PopupLayout::CloseButton(content, *popup, size);
    });
}
