#include "screens/collections/CollectionRewards.h"

#include "framework/ScenesManager.h"
#include "game_core/AudioManager.h"
#include "game_core/Game.h"
#include "game_core/GameEventHandler.h"
#include "game_core/Player.h"
#include "popups/MessageDefault.h"
#include "popups/PopupsManager.h"
#include "services/AcquisitionType.h"

using Tollgrove::Popups::Reward;

void CollectionRewards::Pay(const Reward& reward) {
    Player* player = Player::Instance();
    if (!player || !player->Info) return;
    if (reward.Coins != 0) GameEventHandler::AddCoin(SourceNewCoins::Reward, reward.Coins);
    if (reward.Golds != 0) GameEventHandler::AddGold(reward.Golds, "RewardedVideo", AcquisitionType::Soft);
    if (reward.Experience > 0) GameEventHandler::RiseAddXp(reward.Experience);
    // Boosters wait at the collector of the room played last, to fall in when it loads.
    if (reward.Boosts > 0 && reward.Booster != Tollgrove::Enums::Sort::None)
        if (auto* scenes = ScenesManager::Instance())
            if (auto game = scenes->GetLastGame()) player->AddCoinsData(game->Name, "Coin", reward.Booster, reward.Boosts);
}

std::string CollectionRewards::Describe(const Reward& reward) {
    std::string text;
    auto add = [&](int amount, const char* what) {
        if (amount <= 0) return;
        if (!text.empty()) text += "\n";
        text += std::to_string(amount) + " " + what;
    };
    add(reward.Coins, "coins");
    add(reward.Golds, "gold bars");
    add(reward.Experience, "XP");
    add(reward.Boosts, "boosters");
    return text;
}

void CollectionRewards::PayAndShow(const Reward& reward, const std::string& header, const std::string& sound) {
    Pay(reward);
    PopupsManager* manager = PopupsManager::Instance();
    if (!manager) return;
    auto* popup = dynamic_cast<MessageDefault*>(manager->Spawn(Tollgrove::Enums::PopupType::MessageDefault));
    if (!popup) return;
    popup->SetHeader(header);
    popup->SetMessage(Describe(reward));
    if (!sound.empty()) AudioManager::PlaySound(sound, 1);
    manager->ShowOnTop(popup, false);
}
