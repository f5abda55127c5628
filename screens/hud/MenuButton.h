#pragma once
// The HUD's menu button: opens the settings popup and shows, as a badge, how many of its offer
// locations have an offer ready, counted when enabled, every 30 s and after the settings close.
#include <vector>

#include "offers/ScenarioLocation.h"
#include "platform/engine/Event.h"
#include "popups/IPopup.h"
#include "platform/engine/Object.h"
#include "platform/ui/UILabel.h"
#include "popups/widgets/Button.h"

class MenuButton : public Tollgrove::UI::Buttons::Button {
public:
    static constexpr float OFFER_CHECK_TIME_INTERVAL = 30.0f;
    engine::Ref<engine::UILabel> notificationLabel;
    engine::Ref<engine::GameObject> notificationIcon;
    std::vector<ScenarioLocation> offerLocations;

    void Click() override;
    void CheckOffer();
    void UpdateNotificationView(int count);
    void Popup_Hided(Tollgrove::Popups::IPopup* popup);

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override { hided_.Reset(); }

private:
    float lastCheckTime_ = 0;
    engine::Subscription hided_;
};
