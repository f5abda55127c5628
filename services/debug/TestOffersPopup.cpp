/*
 * Shows the offers as numbered ImGui buttons. Show refills items through Setup and hooks Draw into
 * the debug overlay; a tapped button passes its offer's name to the offers manager. The hook lasts
 * until the hide animation ends or the object is destroyed.
 */
#include "services/debug/TestOffersPopup.h"

#include <imgui.h>

#include "game_core/PopupTypeExtensions.h"
#include "offers/OffersManager.h"
#include "platform/engine/Templates.h"
#include "platform/render/DebugOverlay.h"
#include "popups/PopupLayout.h"

using namespace engine;

void TestOffersPopup::TestOfferButton::ShowOffer() const {
    if (auto* offers = OffersManager::Instance()) offers->ShowTestOfferByName(offerName);
}

void TestOffersPopup::Show() {
    AnimatorPopup::Show();
    Setup(OffersManager::Instance());
    if (!overlay_) overlay_ = DebugOverlay::Add([this] { Draw(); });
}

void TestOffersPopup::Setup(OffersManager* offersManager) {
    items.clear();
    // The old items are already gone here, so without a manager the list is empty, not stale.
    if (!offersManager) return;
    int index = 1;
    for (const auto& offer : offersManager->GetAllOffers()) items.push_back({offer, index++});
}

void TestOffersPopup::Draw() {
    // Still called during the hide animation, when the window must no longer show.
    if (!IsShowing() || IsHiding()) return;
    ImGui::SetNextWindowPos({20, 160}, ImGuiCond_Appearing);
    ImGui::Begin("Offer test", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    for (const auto& item : items) {
        // The index is unique in the list, so two offers with the same name stay separate buttons.
        ImGui::PushID(item.index);
        if (ImGui::Button((std::to_string(item.index) + " " + item.offerName).c_str())) item.ShowOffer();
        ImGui::PopID();
    }
    if (ImGui::Button("Close")) Hide();
    ImGui::End();
}

void TestOffersPopup::HideAnimationFinished() {
    AnimatorPopup::HideAnimationFinished();
    DebugOverlay::Remove(overlay_);
    overlay_ = 0;
}

void TestOffersPopup::OnDestroy() {
    // The hook captures this and must not outlive the popup.
    DebugOverlay::Remove(overlay_);
    overlay_ = 0;
    AnimatorPopup::OnDestroy();
}

void TestOffersPopup::RegisterTemplate() {
    Templates::Register(PopupTypeExtensions::AsString(PopupType::TestOffers), [](GameObject& root) {
        auto* popup = root.AddComponent<TestOffersPopup>();
        const Vector2 size{460, 200};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "OFFER TEST", {-200, 20, 400, 60}, 38, {0.78f, 0.33f, 0.05f, 1}, true);
        PopupLayout::CloseButton(content, *popup, size);
    });
}
