/*
 * Registers builders for the general popups and for the object that carries PopupsManager, then
 * makes sure the popup pool exists. A builder gets a root object, adds the popup's component, lets
 * PopupLayout make the view, and stores in the component's fields the labels and buttons it has to
 * reach later. PopupsManager::Spawn asks the pool for the same names, so both sides go through
 * PopupTypeExtensions::AsString. CreateManager is the entry that registers everything and then
 * puts the manager into the scene.
 */
#include "popups/PopupTemplates.h"

#include <functional>
#include <type_traits>

#include "game_core/PopupTypeExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/pool/PoolManager.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "popups/system/ActionConfirmationPopup.h"
#include "popups/rewards/CoinRegenerationRates.h"
#include "popups/ESCHandler.h"
#include "popups/system/ErrorPopup.h"
#include "popups/system/ExitConfirmationPopup.h"
#include "popups/system/MessageDefault.h"
#include "popups/PopupLayout.h"
#include "popups/PopupsManager.h"
#include "popups/rewards/RewardPopupTemplates.h"
#include "popups/system/SettingsTemplates.h"
#include "popups/system/UpdateAvailablePopup.h"
#include "popups/system/VerifyYourAgePopup.h"
#include "screens/score/ScoreMessages.h"
#include "popups/layout/CameraUI.h"

using namespace engine;
using Tollgrove::Enums::PopupType;

namespace {
// Ink colours the body texts; the orange below it is for headers and for the large values of the
// coin rates.
const Color kInk{0.36f, 0.2f, 0.08f, 1};
const Color kHeader{0.78f, 0.33f, 0.05f, 1};

// The key must equal the string Spawn builds from the same type, or the pool finds no template for
// the popup.
void Add(PopupType type, std::function<void(GameObject&)> builder) {
    Templates::Register(PopupTypeExtensions::AsString(type), std::move(builder));
}

// Header, message and the box's size shared by the message boxes.
template <class P> P* MessageBox(GameObject& root, const char* header, const char* message, float height) {
    auto* popup = root.AddComponent<P>();
    const Vector2 size{460, height};
    GameObject* content = PopupLayout::Frame(root, *popup, size);
    // The header hangs from the top edge, so it moves with the box: height 420 puts it at y = 420
    // / 2 - 90 = 120, height 340 at 80. The message keeps its fixed place around the middle.
    UILabel* headerLabel = PopupLayout::Text(content, "Header", header, {-200, height / 2 - 90, 400, 60}, 40, kHeader, true);
    UILabel* messageLabel = PopupLayout::Text(content, "Message", message, {-190, -40, 380, 150}, 28, kInk);
    // Only popups derived from MessagePopup have these two fields. The check is made at compile
    // time, so other component types can use this helper too, and their texts then stay as given
    // here.
    if constexpr (std::is_base_of_v<MessagePopup, P>) {
        popup->HeaderLabel = headerLabel;
        popup->MessageLabel = messageLabel;
    }
    PopupLayout::CloseButton(content, *popup, size);
    return popup;
}

void RegisterPopups() {
    Add(PopupType::MessageDefault, [](GameObject& root) {
        auto* popup = MessageBox<MessageDefault>(root, "Warning", "", 420);
        // MessageBox answers the popup and not its content box, so the box is looked up again by
        // name under the view. Renaming "Content" in PopupLayout::Frame would break this lookup.
        popup->ButtonOK = PopupLayout::Button(popup->view->transform()->Find("Content")->gameObject(), "ButtonOK", "OK",
                                              {-100, -180, 200, 80});
    });
    Add(PopupType::Error, [](GameObject& root) {
        MessageBox<ErrorPopup>(root, "ATTENTION!", "Something went wrong.\nTry again a little later", 380);
    });
    Add(PopupType::ActionConfirmation, [](GameObject& root) {
        MessageBox<ActionConfirmationPopup>(root, "THANK YOU!", "Your message was sent.", 340);
    });
    Add(PopupType::ExitConfirmation, [](GameObject& root) {
        auto* popup = root.AddComponent<ExitConfirmationPopup>();
        const Vector2 size{460, 480};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "LEAVING?", {-200, 150, 400, 60}, 42, kHeader, true);
        popup->Message1 = PopupLayout::Text(content, "Message1", "COME BACK SOON!", {-200, 50, 400, 50}, 30, kInk, true);
        popup->Message2 = PopupLayout::Text(content, "Message2", "", {-200, -10, 400, 50}, 28, kInk);
        popup->YesButton = PopupLayout::Button(content, "YesButton", "YES", {-190, -200, 170, 80}, true);
        // The handler holds a Ref instead of the raw pointer, so a click after the popup is gone
        // does nothing.
        PopupLayout::Button(content, "NoButton", "NO", {20, -200, 170, 80})->onClick.Set([p = Ref<ExitConfirmationPopup>(popup)] {
            if (auto* exit = p.Get()) exit->Hide();
        });
        PopupLayout::CloseButton(content, *popup, size);
    });
    Add(PopupType::CoinRegenerationRates, [](GameObject& root) {
        auto* popup = root.AddComponent<CoinRegenerationRates>();
        const Vector2 size{460, 520};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "COIN REGENERATION", {-200, 170, 400, 60}, 36, kHeader, true);
        const char* captions[] = {"Seconds per coin in play", "Minutes per coin while away", "Regeneration limit"};
        // Same order as the captions: the i-th label made below is stored in the i-th field, so
        // both arrays have to be changed together.
        Ref<UILabel>* targets[] = {&popup->OnlineLimitLabel, &popup->OfflineLimitLabel, &popup->CoinRegenLimitLabel};
        for (int i = 0; i < 3; ++i) {
            // Rows are 110 apart with the value 50 below its caption: captions at 80, -30 and
            // -140, values at 30, -80 and -190.
            float y = 80 - i * 110.0f;
            PopupLayout::Text(content, std::string("Caption") + char('1' + i), captions[i], {-200, y, 400, 40}, 24, kInk);
            *targets[i] = PopupLayout::Text(content, std::string("Value") + char('1' + i), "0", {-200, y - 50, 400, 50}, 40, kHeader, true);
        }
        PopupLayout::CloseButton(content, *popup, size);
    });
    Add(PopupType::UpdateAvailable, [](GameObject& root) {
        auto* popup = root.AddComponent<UpdateAvailablePopup>();
        const Vector2 size{460, 420};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "NEW VERSION", {-200, 120, 400, 60}, 38, kHeader, true);
        PopupLayout::Text(content, "Message", "A newer version of the game\nis waiting in the store.", {-190, 0, 380, 100}, 26, kInk);
        popup->updateButton = PopupLayout::Button(content, "UpdateButton", "UPDATE", {-110, -160, 220, 80});
        PopupLayout::CloseButton(content, *popup, size);
    });
    Add(PopupType::VerifyYourAge, [](GameObject& root) {
        auto* popup = root.AddComponent<VerifyYourAgePopup>();
        const Vector2 size{460, 420};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "HOW OLD ARE YOU?", {-200, 120, 400, 60}, 36, kHeader, true);
        PopupLayout::Text(content, "Message", "Are you 16 or older?", {-190, 20, 380, 60}, 28, kInk);
        popup->okButton = PopupLayout::Button(content, "OkButton", "YES", {-190, -150, 170, 80});
        // This box gets no corner close button; NO takes the closeButton field, so the popup
        // offers just the two answers.
        popup->closeButton = PopupLayout::Button(content, "CancelButton", "NO", {20, -150, 170, 80}, true);
    });
}

void RegisterManager() {
    Templates::Register(PopupTemplates::ManagerTemplate, [](GameObject& root) {
        root.SetLayer(PopupLayout::Layer);
        auto* uiRoot = root.AddComponent<UIRoot>();
        // Popup sizes are chosen against this width: a box of 460 leaves (540 - 460) / 2 = 40
        // units on either side.
        uiRoot->manualWidth = 540;
        uiRoot->manualHeight = 960;
        root.AddComponent<UIPanel>()->SetDepth(50);
        auto* camera = GameObject::Create("PopupsCamera", root.transform());
        camera->SetLayer(PopupLayout::Layer);
        auto* ui = camera->AddComponent<UICamera>();
        // The mask has one bit per layer; 1 << 5 = 32 lets this camera send events to the popup
        // layer alone. Objects of a popup left on another layer would get no touches from it.
        ui->eventReceiverMask = 1u << PopupLayout::Layer;
        ui->depth = 10;
        camera->AddComponent<CameraUI>();
        auto* popups = GameObject::Create("Popups", root.transform());
        popups->SetLayer(PopupLayout::Layer);
        // PopupsManager::GetScoreMessages searches the manager's children, so this has to hang
        // under the same root.
        ScoreMessages::Create(root.transform());  // the score popups' and messages' anchors
        auto* manager = root.AddComponent<PopupsManager>();
        // UniqueAwake copies this into the parent that Spawn puts popups under, so it must be set
        // before that runs.
        manager->Popups = popups->transform();
        root.AddComponent<ESCHandler>();
    });
}
}  // namespace

void PopupTemplates::Register() {
    RegisterPopups();
    RewardPopupTemplates::Register();
    SettingsTemplates::Register();
    RegisterManager();
    // Spawn fails with a logged error when this pool is missing. An existing pool is kept, so
    // registering again makes no second one.
    if (!PoolManager::GetPool(PopupsManager::PoolName)) PoolManager::CreatePool(PopupsManager::PoolName);
}

// Registration comes first because Instantiate needs the manager's template by name. A repeated
// call registers again but leaves the living manager in place.
void PopupTemplates::CreateManager() {
    Register();
    if (!PopupsManager::Instance()) Templates::Instantiate(ManagerTemplate);
}
