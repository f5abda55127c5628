/*
 * Holds what landed on the button until the reaction animation ends, then acts on it. The landing
 * handlers pack an entity or an executor with a category into args_ and fire the trigger; the
 * animation's "AnimationFinished" message then chooses the action from args_. Prizes go on to
 * PrizeDropped, which announces a complete set and takes it from the player's record.
 */
#include "screens/hud/PrizesButton.h"

#include <algorithm>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "game_core/catalog/Category.h"
#include "game_core/features/Executors.h"
#include "game_core/flow/GameContext.h"
#include "game_core/flow/GameFlow.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/features/IExecutor.h"
#include "game_core/player/Player.h"
#include "game_core/catalog/PrizesData.h"
#include "game_core/features/ScoreMagicPotion.h"
#include "game_core/table/coins/Gift.h"
#include "platform/anim/Animator.h"
#include "popups/PopupsManager.h"
#include "screens/score/ScorePrizeMessage.h"
#include "screens/collections/TreasureChest.h"
#include "screens/collections/TreasurePrizesPopup.h"

using Tollgrove::Enums::PopupType;

void PrizesButton::OnCreated() {
    // A button that was already created leaves here, so the message handler is not registered
    // twice.
    if (wasCreated) return;
    Button::OnCreated();
    OnMessage("AnimationFinished", [this] { AnimationFinished(); });
}

void PrizesButton::Start() {
    if (Center) CenterOfButton = Center;  // the HUD sets Center after creation
    subscriptions_ += ScorePrizeMessage::PrizeAnimationFinished.Subscribe(
        [this](Tollgrove::Entity::Gift* prize) { PrizeAnimationFinished(prize); });
    subscriptions_ += ScoreMagicPotion::PotionAnimationFinished.Subscribe([this] { PotionAnimationFinished(); });
    subscriptions_ += TreasureChest::TreasureAnimationFinished.Subscribe([this] { TreasureAnimationFinished(); });
}

// The handlers capture this button, so they must not outlive it.
void PrizesButton::OnDestroy() { subscriptions_.Clear(); }

void PrizesButton::Landed(AnimationAddingFinishedParams args) {
    // Stored first, because AnimationFinished reads args_ and may run directly from this method
    // when there is no animator.
    args_ = std::move(args);
    if (auto* a = anim.Get())
        a->SetTrigger(ADD_ITEM_TRIGGER);
    else
        AnimationFinished();  // no reaction to wait for
}

void PrizesButton::PrizeAnimationFinished(Tollgrove::Entity::Gift* prize) { Landed({prize, "Prize"}); }

// The executor is only stored at this point; AnimationFinished runs it.
void PrizesButton::PotionAnimationFinished() { ExecutorLanded(std::make_shared<PotionExecutor>(), Tollgrove::Entity::Category::MagicPotion); }

void PrizesButton::TreasureAnimationFinished() { ExecutorLanded(std::make_shared<TreasureExecutor>(Player::Instance()), std::string()); }

void PrizesButton::ExecutorLanded(std::shared_ptr<IExecutor> executor, const std::string& category) {
    Landed({std::move(executor), category});
}

void PrizesButton::AnimationFinished() {
    Tollgrove::Entity::Gift* entity = args_.Entity.Get();
    // An entity takes precedence: the executor runs only when the landing has none.
    if (!entity && args_.Executor) {
        args_.Executor->Execute();
        return;
    }
    PopupsManager* popups = PopupsManager::Instance();
    if (entity && entity->Category == "PuzzlePiece") {
        if (!TreasurePrizesPopup::Open(TreasurePrizesPopup::Tab::Puzzles, false) && popups) {
            // The puzzle tab would release the input the piece's flight took.
            Logger::LogError("No collections popup for the landed puzzle piece", LoggerGroups::UI);
            popups->EnableInput();
        }
        // Puzzle pieces arrive through PrizeAnimationFinished too and so carry the "Prize"
        // category; without this return they would go on to PrizeDropped.
        return;
    }
    if (args_.Category == "Prize") PrizeDropped(entity);
}

void PrizesButton::PrizeDropped(Tollgrove::Entity::Gift* prize) {
    Player* player = Player::Instance();
    if (!prize || !player || !player->Info) return;
    auto it = player->Info->Prizes.find(prize->Category);
    // A category without a complete set ends here, with the button's reaction as the only
    // response.
    if (it == player->Info->Prizes.end() || !it->second.HasSet()) return;
    // Serves only as a check: a category that neither the standard prizes nor a game lists is not
    // announced, and its set stays in the record.
    auto data = GetPrizeDataByCategory(prize->Category);
    if (!data) return;
    PopupsManager* popups = PopupsManager::Instance();
    auto* popup = popups ? popups->Spawn(PopupType::PrizeSetComplete) : nullptr;
    if (!popup) return;  // the set stays for a landing that can announce it
    popups->ShowOnTop(popup, true);
    // One landing uses up one set, and only after its popup was shown. With two sets ready, the
    // second waits for another landing.
    it->second.RemoveOneSet();
}

std::shared_ptr<PrizesData> PrizesButton::GetPrizeDataByCategory(const std::string& category) {
    // Absent prize data counts as not containing the category, so callers can pass null pointers.
    auto contains = [&](const std::shared_ptr<PrizesData>& d) {
        if (!d) return false;
        const auto& names = d->Names();
        return std::find(names.begin(), names.end(), category) != names.end();
    };
    // The standard prizes win over those of the games, and among the games the first match in list
    // order is taken.
    if (auto settings = GameContext::GameSettings(); settings && contains(settings->StandardPrizes))
        return settings->StandardPrizes;
    if (const auto& flow = GameContext::GameFlow())
        for (const auto& game : flow->Games())
            if (game && contains(game->Prizes)) return game->Prizes;
    return nullptr;
}

void PrizesButton::Click() {
    Button::Click();
    TreasurePrizesPopup::Open(TreasurePrizesPopup::Tab::Prizes, true);
}
