#pragma once
// One boost of the boosts popup: locked until the player's level allows it, else priced in gold
// bars. Bought, the popup closes first; once it has hidden the bars are charged and the boost is
// dropped straight into the collector.
#include <string>

#include "game_core/economy/PurchasedProductParams.h"
#include "game_core/catalog/Sort.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "popups/IPopup.h"

namespace Tollgrove::Config {
class GameSettings;
}
namespace Tollgrove::Store {
class BoostAllow;
}
class Player;

class BoostProduct : public engine::Behaviour {
public:
    static constexpr const char* BOOSTS_CLICK_BUY_SOUND = "Boosts_Click_Buy";
    static constexpr const char* REACH_LEVEL = "Reach Level ";

    inline static engine::Event<const PurchasedProductParams&> PurchasedProduct;

    engine::Ref<engine::GameObject> Active;
    engine::Ref<engine::UIButton> Button;
    engine::Ref<engine::UILabel> ButtonLabel;
    std::string Category;
    engine::Ref<engine::GameObject> Frozen;
    engine::Ref<engine::UILabel> FrozenLevel;
    Tollgrove::Enums::Sort Sort = Tollgrove::Enums::Sort::None;

    virtual void Click();
    void HideBoosts(bool isNeedToBuyItem);
    void HideBoostPopup(Tollgrove::Popups::IPopup* sender);
    static const Tollgrove::Config::GameSettings* Settings();
    // Shows the locked or the priced look for the player's level.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override { Refresh(); }
    void OnDestroy() override { hided_.Reset(); }
    const Tollgrove::Store::BoostAllow* Allow() const;

    engine::Ref<Player> player_;

private:
    engine::Subscription hided_;
};
