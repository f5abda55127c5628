#pragma once
// A button in a scene or popup that opens one offer location (free coins from a video, say) and
// shows whether that location has something to offer now, asking again every 30 s of game time.
#include "offers/ScenarioLocation.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIButton.h"

class AnimatedButton;

class OfferButton : public engine::Behaviour {
public:
    static constexpr float OFFER_CHECK_TIME_INTERVAL = 30;

    ScenarioLocation offerLocation = ScenarioLocation::ShopFreeCoins;
    // Each optional: shown while the location has an offer, shown while it has none.
    engine::Ref<engine::GameObject> enableState;
    engine::Ref<engine::GameObject> disabledState;
    engine::Ref<engine::UIButton> uiButton;
    engine::Ref<AnimatedButton> button;

    void Check();

protected:
    void Awake() override;
    void OnEnable() override { Check(); }
    void Update() override;

private:
    void Clicked();

    float lastCheckTime = 0;
    engine::Subscription clicked_;
};
