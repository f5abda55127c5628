/*
 * Runs the follow-up once something has landed on the prizes button: both executors open the same
 * popup on different tabs. Each path that ends without a further animation gives input back, while
 * the potion path leaves input alone once its flight has started.
 */
#include "game_core/features/Executors.h"

#include "game_core/player/Player.h"
#include "game_core/features/ScoreMagicPotion.h"
#include "game_core/table/Spawner.h"
#include "platform/engine/Transform.h"
#include "popups/PopupsManager.h"
#include "screens/collections/TreasurePrizesPopup.h"

using Tollgrove::Enums::PopupType;

void PotionExecutor::Execute() {
    PopupsManager* popups = PopupsManager::Instance();
    auto* popup = popups ? dynamic_cast<TreasurePrizesPopup*>(popups->Spawn(PopupType::TreasurePrizesPuzzles)) : nullptr;
    if (!popup) {
        if (popups) popups->EnableInput();
        return;
    }
    // Subscribed before the popup is shown, so that the event cannot be missed. The handler drops
    // its own subscription first, which makes the flight start once per Execute.
    showed_ = popup->OnShowed.Subscribe([this](AnimatorPopup*) {
        showed_.Reset();
        engine::Transform* t = Tollgrove::Spawners::Spawner::Spawn(PopupsManager::PoolName, ScoreMagicPotion::SCORE_MAGIC_POTION_ANIM);
        auto* potion = t ? t->gameObject()->GetComponent<ScoreMagicPotion>() : nullptr;
        if (!potion) {
            // No potion will fly, so input is returned here instead.
            if (PopupsManager* m = PopupsManager::Instance()) m->EnableInput();
            return;
        }
        potion->InitPosition(0);
        potion->Show("FlyMagicPotion");
    });
    popups->ShowOnTop(popup, false);
    popup->SelectTab(TreasurePrizesPopup::Tab::Upgrades);
}

void TreasureExecutor::Execute() {
    PopupsManager* popups = PopupsManager::Instance();
    if (!popups) return;
    // The popup opens only when the player's record asks for it; the request is then switched off
    // so that the next landing does not open it again.
    if (player && player->Info && player->Info->IsShowTreasurePopup()) {
        if (auto* popup = dynamic_cast<TreasurePrizesPopup*>(popups->Spawn(PopupType::TreasurePrizesPuzzles))) {
            popups->ShowOnTop(popup, false);
            popup->SelectTab(TreasurePrizesPopup::Tab::Treasure);
        }
        popups->EnableInput();
        player->Info->ShowTreasurePopupOff();
        return;
    }
    popups->EnableInput();
}
