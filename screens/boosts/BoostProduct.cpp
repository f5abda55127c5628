/*
 * Takes one boost from its price tag to its delivery. Refresh, Click and the final purchase step
 * each look the entry up again through Allow and stop when there is none. An affordable click
 * subscribes to the popup's hidden event and then hides it, and the purchase is completed in that
 * callback. A click that is too dear brings up the out-of-gold popup and hides this one without
 * subscribing.
 */
#include "screens/boosts/BoostProduct.h"

#include <string>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/audio/AudioManager.h"
#include "game_core/economy/BoostAllow.h"
#include "framework/EnumNames.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "game_core/table/Collector.h"
#include "game_core/table/Spawner.h"
#include "popups/PopupsManager.h"
#include "services/analytics/Analytic.h"

using Tollgrove::Enums::PopupType;

const Tollgrove::Config::GameSettings* BoostProduct::Settings() { return GameContext::GameSettings().get(); }

const Tollgrove::Store::BoostAllow* BoostProduct::Allow() const {
    const auto* settings = Settings();
    return settings ? settings->GetBoostAllow(Category, Sort) : nullptr;
}

void BoostProduct::Awake() {
    player_ = Player::Instance();
    if (auto* b = Button.Get()) b->onClick.Set([this] { Click(); });
}

void BoostProduct::Refresh() {
    const auto* allow = Allow();
    Player* player = player_ ? player_.Get() : Player::Instance();
    if (!allow || !player || !player->Info) return;
    // Reaching the level is enough: with an entry level of 5, level 5 shows the price and level 4
    // the frozen look.
    bool locked = player->Level() < allow->Level;
    if (auto* a = Active.Get()) a->SetActive(!locked);
    if (!locked)
        if (auto* l = ButtonLabel.Get()) l->SetText(std::to_string(allow->Gold));
    if (auto* f = Frozen.Get()) f->SetActive(locked);
    if (locked)
        if (auto* l = FrozenLevel.Get()) l->SetText(REACH_LEVEL + std::to_string(allow->Level));
}

void BoostProduct::Click() {
    const auto* allow = Allow();
    Player* player = Player::Instance();
    if (!allow || !player || !player->Info) return;
    Analytic::StoreItemClick(StoreType::Soft, std::string(EnumText::Of(allow->Boost.Sort)), "");
    if (player->Gold() >= allow->Gold) {
        HideBoosts(true);
        return;
    }
    if (PopupsManager* popups = PopupsManager::Instance()) popups->ShowOnTop(popups->Spawn(PopupType::OutOfGoldBars), true);
    HideBoosts(false);
}

void BoostProduct::HideBoosts(bool isNeedToBuyItem) {
    PopupsManager* popups = PopupsManager::Instance();
    auto* popup = popups ? popups->GetPopup(PopupType::Boosts) : nullptr;
    // With no boosts popup to hide, no subscription is made, so nothing is bought.
    if (!popup) return;
    if (isNeedToBuyItem) {
        AudioManager::PlaySound(BOOSTS_CLICK_BUY_SOUND, 1.0f);
        // Subscribed before Hide below, so the event cannot be missed even if hiding finishes at
        // once.
        hided_ = popup->Hided().Subscribe([this](Tollgrove::Popups::IPopup* sender, PopupType) { HideBoostPopup(sender); });
    }
    popup->DisableColliders();
    popup->Hide();
}

void BoostProduct::HideBoostPopup(Tollgrove::Popups::IPopup*) {
    // One subscription pays for one purchase: dropping it first keeps a later hiding from charging
    // again.
    hided_.Reset();
    const auto* allow = Allow();
    if (!allow) {
        // The settings changed under the open popup: nothing to charge, so nothing is given.
        Logger::LogErrorFormat("Boost {0} {1} is no longer sold", LoggerGroups::UI, Category, EnumText::Of(Sort));
        return;
    }
    // No gold is taken here directly; the price goes out with the event.
    Utiltity::EventUtility::Rise(PurchasedProduct, PurchasedProductParams(0, allow->Gold));
    using Tollgrove::Spawners::Spawner;
    // Straight into the collector, so its collection runs at once.
    Spawner::SpawnCoin(Category == "PuzzlePiece" ? Category : std::string("Coin"), Sort,
                       Tollgrove::Manager::Collector::GetPosition(), true);
}
