/*
 * Checks in Update how long ago the last press was and asks the offers manager once the limit is
 * passed. AddToScene creates the one instance, Awake registers it, and Start loads the tuning,
 * subscribes and switches it on.
 */
#include "ads/IdleAdController.h"

#include <stdexcept>

#include "ads/IdleAdConfig.h"
#include "framework/log/Logger.h"
#include "framework/ResourcesManager.h"
#include "offers/OffersManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/UICamera.h"
#include "popups/PopupsManager.h"
#include "store/ShopPopup.h"

float IdleAdController::Now() { return static_cast<float>(engine::Time::GameTime()); }

void IdleAdController::AddToScene() {
    if (withdrawn || instance) return;
    engine::GameObject::Create("IdleAdController")->AddComponent<IdleAdController>();
}

void IdleAdController::WithdrawConsent() {
    withdrawn = true;
    if (!instance) return;
    // Switched off first, so an Update before the object is gone does nothing.
    instance->isActive = false;
    engine::Destroy(instance->gameObject());
}

void IdleAdController::Awake() { instance = this; }

void IdleAdController::Start() {
    IdleAdConfig config;
    try {
        if (ResourcesManager* tags = ResourcesManager::Instance(); tags && tags->TryGetObjectByTag("idle_ad_config", config)) {
            timeWithoutInput = config.TimeWithoutInput;
            timeBetweenAttempts = config.TimeBetweenAttempts;
        }
    } catch (const std::exception& e) {
        Logger::LogError(std::string("Broken idle_ad_config, the defaults stay: ") + e.what());
    }
    lastPressedTime = Now();
    press = engine::UICamera::onPress.Subscribe([this](engine::GameObject*, bool) { lastPressedTime = Now(); });
    popupShown = PopupsManager::PopupShown.Subscribe([this](Tollgrove::Popups::IPopup* popup) {
        // Popups other than the shop leave the controller running.
        auto* shop = dynamic_cast<ShopPopup*>(popup);
        if (!shop) return;
        isActive = false;
        shopHided = shop->Hided().Subscribe([this](Tollgrove::Popups::IPopup*, Tollgrove::Enums::PopupType) {
            shopHided.Reset();
            // Time spent in the shop does not count as idle: the wait starts over.
            lastPressedTime = Now();
            isActive = true;
        });
    });
    manager = OffersManager::Instance();
    isActive = true;
}

void IdleAdController::Update() {
    if (!isActive || Now() - lastPressedTime <= timeWithoutInput) return;
    OffersManager* offers = manager.Get();
    // A failed try moves the mark by one step. With limits 10 and 1 and a press at 100, a failure
    // just after 110 makes it 101, so the next try comes just after 111.
    if (offers && offers->EnterToOfferLocation(ScenarioLocation::NoInput, nullptr)) lastPressedTime = Now();
    else lastPressedTime += timeBetweenAttempts;
}

void IdleAdController::OnDestroy() {
    // Another controller may have registered since, and its entry must stay.
    if (instance == this) instance = nullptr;
    press.Reset();
    popupShown.Reset();
    shopHided.Reset();
}
