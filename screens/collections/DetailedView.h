#pragma once
// The upgrades tab's detail of the selected feature: texts, values, the bottle price of the next
// level and a real-money price; upgrades one level with bottles or through the store.
#include <string>

#include "game_core/features/FeatureType.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Object.h"

namespace engine {
class Animator;
class UIButton;
class UILabel;
class UISprite;
}  // namespace engine
class ItemOfFeature;
class PaymentManager;
class Player;
class StateFeature;

class DetailedView : public engine::Behaviour {
public:
    inline static engine::Event<ItemOfFeature*> FeatureUpgraded;
    static constexpr const char* ClickSound = "Feature_Click";

    engine::Ref<engine::UILabel> realMoneyPriceLabel, Title, Description, Price, Level;
    engine::Ref<StateFeature> StateLocked, StateUnlocked, StateUnlockedMax;
    engine::Ref<engine::UIButton> UpgradeButton, BuyButton;
    engine::Ref<engine::UISprite> Image;
    engine::Ref<engine::Animator> animatorCached;

    void SelectDefaultItem();
    void OnSelectedItem(ItemOfFeature* item);
    void UpgradeButton_OnClick();
    void BuyButton_OnClick();
    void ShowErrorPopup();
    ItemOfFeature* SelectedItem() const { return selectedItem.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void UpgradeFeature(ItemOfFeature* item);
    void ShowRealMoneyPrice();
    void StopListeningToStore();

    engine::Ref<ItemOfFeature> selectedItem;
    Player* player = nullptr;
    engine::Ref<PaymentManager> paymentManager;
    // The purchase in flight: its product and the feature and level chosen when it was bought.
    std::string pendingProduct_;
    FeatureType pendingType_ = FeatureType::Walls;
    int pendingLevel_ = 0;
    engine::Ref<ItemOfFeature> pendingItem_;
    engine::Subscription selected_, storeReady_, purchased_, purchaseFailed_;
};
