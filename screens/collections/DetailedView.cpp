/*
 * Shows the selected feature and sells its next level, for bottles or through the store. A
 * selection event from the list leads to OnSelectedItem, which redraws everything from
 * FeatureService and the player. Both ways of paying end in a raised level and a save, and a list
 * item that is at hand is told through FeatureUpgraded. A store purchase finishes later, so what
 * was bought is held in the pending fields and not read from the selection.
 */
#include "screens/collections/DetailedView.h"

#include <string>

#include "framework/log/Logger.h"
#include "framework/StringFormat.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/features/Feature.h"
#include "game_core/features/FeatureService.h"
#include "game_core/features/FeatureTypeExtensions.h"
#include "game_core/player/Player.h"
#include "platform/anim/Animator.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISprite.h"
#include "popups/system/ErrorPopup.h"
#include "popups/PopupsManager.h"
#include "screens/collections/ImageOfFeature.h"
#include "screens/collections/ItemOfFeature.h"
#include "screens/collections/SafeText.h"
#include "screens/collections/StateFeature.h"
#include "services/analytics/AcquisitionType.h"
#include "services/analytics/Analytic.h"
#include "store/PaymentManager.h"
#include "store/PurchaseLedger.h"
#include "store/PurchaseArgs.h"
#include "store/PurchaseErrorArgs.h"
#include "framework/MathUtility.h"

namespace {
// Hashed once, so that firing the trigger needs no string lookup by name.
const int kLevelUp = engine::Animator::StringToHash("LevelUp");

// Builds the item name for analytics and the log: the feature's name, an underscore and the level,
// so level 4 ends in "_4".
std::string ItemId(FeatureType type, int level) { return FeatureTypeExtensions::AsString(type) + "_" + std::to_string(level); }
}  // namespace

void DetailedView::Awake() {
    selected_ = ItemOfFeature::Selected.Subscribe([this](ItemOfFeature* item) {
        // This tests the previous selection, before OnSelectedItem replaces it, so the very first
        // selection makes no sound.
        if (selectedItem) AudioManager::PlaySound(ClickSound, 1);
        OnSelectedItem(item);
    });
    if (auto* button = UpgradeButton.Get()) button->onClick.Set([this] { UpgradeButton_OnClick(); });
    if (auto* button = BuyButton.Get()) button->onClick.Set([this] { BuyButton_OnClick(); });
    player = Player::Instance();
    paymentManager = PaymentManager::Instance();
    // Only a store that is not ready yet needs watching: its price replaces the provisional one
    // once it is initialized. With a ready store, OnSelectedItem shows the right price straight
    // away.
    if (auto* store = paymentManager.Get(); store && !store->IsInitialized())
        storeReady_ = store->Initialized.Subscribe([this] { ShowRealMoneyPrice(); });
}

// The handlers capture this object, so each subscription has to go before the object does.
void DetailedView::OnDestroy() {
    selected_.Reset();
    storeReady_.Reset();
    StopListeningToStore();
}

// Success and failure are dropped as a pair, since either one ends the wait for the purchase.
void DetailedView::StopListeningToStore() {
    purchased_.Reset();
    purchaseFailed_.Reset();
}

// Redraws the item already selected, if there is one; it picks none by itself. Calling
// OnSelectedItem directly skips the click sound.
void DetailedView::SelectDefaultItem() {
    if (auto* item = selectedItem.Get()) OnSelectedItem(item);
}

// Redraws the whole view for an item, and also serves as the refresh after an upgrade. A null item
// clears the selection and leaves the widgets as they are.
void DetailedView::OnSelectedItem(ItemOfFeature* item) {
    selectedItem = item;
    if (!item) return;
    if (!player) player = Player::Instance();
    // All three state panels are hidden first, so that just the one chosen below is left showing.
    for (auto* state : {StateLocked.Get(), StateUnlocked.Get(), StateUnlockedMax.Get()})
        if (state) state->SetActive(false);
    const FeatureType type = item->Type;
    const FeatureState& next = FeatureService::GetNextFeatureState(type);
    const bool atMax = FeatureService::IsMaxLevel(type);
    // Needs an unlocked feature below its top level and enough bottles: at a price of 50, 50
    // bottles enable the button and 49 do not.
    if (auto* button = UpgradeButton.Get())
        button->SetIsEnabled(!atMax && !item->IsLock() && player && player->Info && player->Bottles() >= next.Price);
    if (auto* image = Image.Get())
        if (ImageOfFeature* source = item->GetImageOfFeature())
            if (engine::UISprite* sprite = source->GetSprite()) {
                image->SetAtlas(sprite->GetAtlas());
                image->SetSpriteName(sprite->SpriteName());
            }
    // The top level is tested before the lock, so a feature that is both shows the maximum panel.
    StateFeature* shown = atMax ? StateUnlockedMax.Get() : item->IsLock() ? StateLocked.Get() : StateUnlocked.Get();
    if (shown) {
        shown->SetActive(true);
        shown->Refresh(item);
    }
    const Feature* feature = ItemOfFeature::FeatureOf(type);
    if (feature) {
        if (auto* title = Title.Get()) title->SetText(feature->Title);
        // The description is filled with the value of the current level, while the bottle price
        // below belongs to the next one.
        if (auto* description = Description.Get())
            description->SetText(SafeText::Format(feature->Description, {FeatureService::GetFeatureState(type).Value}));
    }
    if (auto* price = Price.Get()) price->SetText(std::to_string(next.Price));
    if (auto* level = Level.Get()) level->SetText(std::to_string(FeatureService::GetLevel(type)));
    if (auto* buy = BuyButton.Get()) buy->SetIsEnabled(!atMax && !item->IsLock());
    ShowRealMoneyPrice();
}

// Called on each selection and once more when the store becomes ready. Until then the label shows
// the configured cost with a dollar sign; afterwards it shows the store's own price text.
void DetailedView::ShowRealMoneyPrice() {
    ItemOfFeature* item = selectedItem.Get();
    if (!item) return;
    const auto& product = FeatureService::GetFeatureState(item->Type).RealMoneyPrice;
    if (product.ProductId.empty()) return;
    auto* label = realMoneyPriceLabel.Get();
    if (!label) return;
    PaymentManager* store = paymentManager.Get();
    if (store && store->IsInitialized())
        label->SetText(store->GetProductPriceById(product.ProductId));
    else
        label->SetText("$" + StringFormat::Invariant(product.Cost));
}

void DetailedView::UpgradeButton_OnClick() {
    ItemOfFeature* item = selectedItem.Get();
    if (!item || !player || !player->Info) return;
    const FeatureType type = item->Type;
    // The button may be reached at the top level or while locked: nothing is sold there.
    if (FeatureService::IsMaxLevel(type) || item->IsLock()) {
        if (auto* button = UpgradeButton.Get()) button->SetIsEnabled(false);
        return;
    }
    // Bottles are checked again at the click, because the count may have changed since the button
    // was enabled.
    const FeatureState& next = FeatureService::GetNextFeatureState(type);
    if (player->Bottles() < next.Price) {
        if (auto* button = UpgradeButton.Get()) button->SetIsEnabled(false);
        return;
    }
    // The price is widened before it is negated, so the subtraction is done in the larger type.
    // Bottles are taken before UpgradeFeature, whose save then covers both the payment and the new
    // level.
    player->SetBottles(MathUtility::AddClamped(player->Bottles(), -static_cast<long long>(next.Price), 0));
    // The level is still the old one here, so one is added to report the level being bought: going
    // from 3 to 4 reports 4.
    const int level = FeatureService::GetLevel(type) + 1;
    Analytic::ItemAcquired(AcquisitionType::Soft, "Bottles", 1, ItemId(type, level), static_cast<float>(level));
    UpgradeFeature(item);
}

// The shared end of both payments; the caller has already checked the top level and settled the
// price.
void DetailedView::UpgradeFeature(ItemOfFeature* item) {
    if (!item) return;
    // The level goes up before the event is raised, because list items read their new level from
    // FeatureService when it reaches them.
    FeatureService::IncreaseLevel(item->Type);
    if (auto* animator = animatorCached.Get()) animator->SetTrigger(kLevelUp);
    FeatureUpgraded.Raise(item);
    if (player) player->Save(true);
    // The selection may have moved on while a store purchase was running; then the view keeps
    // showing the other feature.
    if (selectedItem.Get() == item) OnSelectedItem(item);
}

void DetailedView::BuyButton_OnClick() {
    ItemOfFeature* item = selectedItem.Get();
    // Falls back to the current instance when the store seen in Awake is absent or gone.
    PaymentManager* store = paymentManager ? paymentManager.Get() : PaymentManager::Instance();
    if (!item) return;
    const FeatureType type = item->Type;
    if (FeatureService::IsMaxLevel(type) || item->IsLock()) return;
    const auto& product = FeatureService::GetFeatureState(type).RealMoneyPrice;
    if (product.ProductId.empty() || !store || !store->IsInitialized()) {
        ShowErrorPopup();
        return;
    }
    // Copied now because the player may select another feature before the store answers; the
    // handlers below work from these copies.
    pendingProduct_ = product.ProductId;
    pendingType_ = type;
    pendingLevel_ = FeatureService::GetLevel(type);
    pendingItem_ = item;
    // Drops the handlers of an earlier purchase, so one success does not run two upgrades.
    StopListeningToStore();
    purchased_ = store->PurchaseSucceeded.Subscribe([this](const PurchaseArgs& args) {
        if (args.ProductId != pendingProduct_) return;  // another product, bought elsewhere
        StopListeningToStore();
        auto upgrade = [this](const PurchaseLedger::Entry&) {
            // The top level may have been reached with bottles while the purchase was running.
            // That case is logged and the level is left alone.
            if (FeatureService::IsMaxLevel(pendingType_)) {
                Logger::LogError("An upgrade was bought for a feature already at its top level: " + ItemId(pendingType_, pendingLevel_));
                return;
            }
            const int level = FeatureService::GetLevel(pendingType_) + 1;
            Analytic::ItemAcquired(AcquisitionType::Premium, "Purchase", 1, ItemId(pendingType_, level), static_cast<float>(level));
            // The feature chosen at the purchase, whichever is shown now.
            if (ItemOfFeature* bought = pendingItem_.Get(); bought && bought->Type == pendingType_) {
                UpgradeFeature(bought);
            } else {
                // With the list item gone there is nothing to animate or redraw, but the paid
                // level is still raised and saved.
                FeatureService::IncreaseLevel(pendingType_);
                if (player) player->Save(true);
            }
        };
        // The store's record of the paid upgrade leaves the save with the new level; without
        // one (nothing was recorded) the level is raised all the same.
        if (!PurchaseLedger::Grant(pendingProduct_, upgrade)) upgrade({});
    });
    purchaseFailed_ = store->PurchaseError.Subscribe([this](const PurchaseErrorArgs& args) {
        if (args.ProductId == pendingProduct_) StopListeningToStore();
    });
    // Comes after both subscriptions, so that even an answer given during this call is heard.
    store->Purchase(pendingProduct_, PurchaseSource::Upgrades);
}

void DetailedView::ShowErrorPopup() {
    PopupsManager* manager = PopupsManager::Instance();
    if (!manager) return;
    // The cast gives null both for a failed spawn and for a popup of another type, so one check
    // covers the two.
    auto* popup = dynamic_cast<ErrorPopup*>(manager->Spawn(Tollgrove::Enums::PopupType::Error));
    if (!popup) return;
    popup->SetHeader("ATTENTION!");
    popup->SetMessage("Iternet was lost! \nTry again a little later");
    manager->ShowOnTop(popup, false);
}
