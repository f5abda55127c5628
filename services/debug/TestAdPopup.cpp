/*
 * Runs an ImGui window for trying out ads while the popup is up. Show rebuilds the labels and
 * provider rows through Setup, then hooks Draw into the debug overlay; the buttons in Draw call
 * the row and configuration methods. Each row points to its provider and holds a subscription to
 * the provider's load event, which refreshes the row's state text. The hook is removed when the
 * hide animation ends or the object is destroyed.
 */
#include "services/debug/TestAdPopup.h"

#include <imgui.h>

#include "framework/config/Configuration.h"
#include "framework/ResourcesManager.h"
#include "game_core/PopupTypeExtensions.h"
#include "offers/OffersManager.h"
#include "platform/engine/CommandLine.h"
#include "platform/engine/Templates.h"
#include "platform/render/DebugOverlay.h"
#include "popups/PopupLayout.h"
#include "popups/PopupsManager.h"

using namespace engine;

// The provider's answer is not kept; the window shows only the row's state and the provider's own
// message.
void TestAdPopup::AdChecker::Check() {
    if (adType == "Interstitial") adProvider->CanShowInterstitial(placement);
    else if (adType == "RewardedVideo") adProvider->CanShowRewardedVideo(placement);
    else if (adType == "OfferWall") adProvider->CanShowOfferWall(placement);
}

void TestAdPopup::AdChecker::ShowAd() {
    if (adType == "Interstitial") adProvider->ShowInterstitial(placement);
    else if (adType == "RewardedVideo") adProvider->ShowRewardedVideo(placement);
    else if (adType == "OfferWall") adProvider->ShowOfferWall(placement);
}

// An OfferWall row has no branch here, so its Load button does nothing.
void TestAdPopup::AdChecker::Load() {
    if (adType == "Interstitial") adProvider->CacheInterstitial(placement);
    else if (adType == "RewardedVideo") adProvider->CacheRewarded(placement);
}

void TestAdPopup::Show() {
    AnimatorPopup::Show();
    Setup(OffersManager::Instance());
    // A nonzero overlay_ means Draw is still hooked, so a second Show before the hide has finished
    // adds no second window.
    if (!overlay_) overlay_ = DebugOverlay::Add([this] { Draw(); });
}

void TestAdPopup::Setup(OffersManager* offersManager) {
    // The fields come first: UpdateLabels compares the server in use with debugServer. Without an
    // offers manager the provider map is empty and the window has no rows.
    InitializeFields();
    UpdateLabels();
    CreateProviders(offersManager ? offersManager->AdProvidersWithoutTimeFilters() : std::map<std::string, IAdProvider*>{});
}

void TestAdPopup::InitializeFields() {
    const Configuration* configuration = Configuration::Instance();
    // The release server is the one this run started with: a command-line server replaces the
    // build's, and switching back must return to it.
    server = engine::CommandLine::Get("config-server").value_or(configuration ? configuration->configServer : "");
    debugServer = configuration ? configuration->debugConfigServer : "";
    tagsProvider = ResourcesManager::Instance();
}

void TestAdPopup::UpdateLabels() {
    std::string current = tagsProvider ? tagsProvider->ConfigServer() : "";
    // The label names where the button leads, not where the game is: on the debug server it reads
    // "To Release".
    changeConfigLabel = current == debugServer ? "To Release" : "To Debug";
    configPathLabel = current;
}

void TestAdPopup::CreateProviders(const std::map<std::string, IAdProvider*>& adProviders) {
    // A fresh set of rows each showing: the views of an earlier showing would repeat every provider.
    providers.clear();
    for (const auto& [name, provider] : adProviders) {
        if (!provider) continue;
        auto view = std::make_unique<AdProviderView>();
        view->providerName = name;
        view->provider = provider;
        for (const auto& placement : provider->Placements()) {
            if (!placement) continue;
            // One row per ad type: a placement with an interstitial and a rewarded video gives two
            // rows.
            for (const auto& adType : placement->AdTypes) {
                auto checker = std::make_unique<AdChecker>();
                checker->adType = adType;
                checker->placement = placement->Name;
                checker->tag = placement->Tag;
                checker->adProvider = provider;
                checker->rewarded = adType == "RewardedVideo";
                checker->state = provider->GetPlacementState(checker->placement, checker->rewarded);
                // The row lives on the heap, so this address stays good when its unique_ptr moves
                // into the vector. The subscription is kept in the very row that its callback
                // uses.
                AdChecker* row = checker.get();
                checker->loaded = provider->AdLoaded().Subscribe([row](const AdLoadedEventArgs& args) {
                    // An event that names a placement refreshes only that placement's rows; one
                    // without a name refreshes each row of the provider.
                    if (args.Placement && *args.Placement != row->placement) return;
                    row->state = row->adProvider->GetPlacementState(row->placement, row->rewarded);
                });
                view->checkers.push_back(std::move(checker));
            }
        }
        providers.push_back(std::move(view));
    }
}

void TestAdPopup::ChangeConfigButton_OnClick() {
    if (!tagsProvider) return;
    // Lasts for the run: the next start uses the build's server again.
    tagsProvider->SetConfigServer(tagsProvider->ConfigServer() == debugServer ? server : debugServer);
    UpdateLabels();
}

void TestAdPopup::TestOffersButton_OnClick() {
    if (auto* popups = PopupsManager::Instance()) popups->Show(PopupType::TestOffers);
}

void TestAdPopup::Draw() {
    // The overlay keeps calling Draw until HideAnimationFinished removes it, so the window has to
    // vanish here as soon as hiding begins.
    if (!IsShowing() || IsHiding()) return;
    // Placed only when the window appears, so a tester can drag it elsewhere afterwards.
    ImGui::SetNextWindowPos({20, 120}, ImGuiCond_Appearing);
    ImGui::Begin("Ad test", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    if (ImGui::Button(changeConfigLabel.c_str())) ChangeConfigButton_OnClick();
    ImGui::SameLine();
    ImGui::TextUnformatted(configPathLabel.c_str());
    if (ImGui::Button("Offers")) TestOffersButton_OnClick();
    for (auto& view : providers) {
        if (view->provider->StateMassage() != view->lastMessage) view->lastMessage = view->provider->StateMassage();
        ImGui::Separator();
        ImGui::Text("%s: %s", view->providerName.c_str(), view->lastMessage.c_str());
        for (auto& row : view->checkers) {
            // ImGui tells widgets apart by label and ID stack. "Check", "Show" and "Load" repeat
            // in each row, so without the row's address as ID they would clash.
            ImGui::PushID(row.get());
            ImGui::Text("%s %s %s: %s", row->placement.c_str(), row->adType.c_str(), row->tag.c_str(), row->state.c_str());
            if (ImGui::Button("Check")) row->Check();
            ImGui::SameLine();
            if (ImGui::Button("Show")) row->ShowAd();
            ImGui::SameLine();
            if (ImGui::Button("Load")) row->Load();
            ImGui::PopID();
        }
    }
    if (ImGui::Button("Close")) Hide();
    ImGui::End();
}

void TestAdPopup::HideAnimationFinished() {
    AnimatorPopup::HideAnimationFinished();
    DebugOverlay::Remove(overlay_);
    // Back to 0, so that the next Show hooks Draw again.
    overlay_ = 0;
}

void TestAdPopup::OnDestroy() {
    // The hook captures this, so it must go before the object does, even when no hide animation
    // ran.
    DebugOverlay::Remove(overlay_);
    overlay_ = 0;
    providers.clear();
    AnimatorPopup::OnDestroy();
}

// The template holds just the frame, header and close button; the provider rows are drawn by Draw.
void TestAdPopup::RegisterTemplate() {
    Templates::Register(PopupTypeExtensions::AsString(PopupType::TestAd), [](GameObject& root) {
        auto* popup = root.AddComponent<TestAdPopup>();
        const Vector2 size{460, 200};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "AD TEST", {-200, 20, 400, 60}, 38, {0.78f, 0.33f, 0.05f, 1}, true);
        PopupLayout::CloseButton(content, *popup, size);
    });
}
