/*
 * Pays a reward object in up to three steps: coins and gold bars first, then a prize dropped on
 * the table, then the treasure chest. ToObject does the numeric part through whole(), which turns
 * bad values into 0 so that one malformed entry does not stop the rest of the payout. The amulet
 * step comes last because it can leave early and takes over the popup input.
 */
#include "game_core/economy/RewardUtility.h"

#include <cmath>
#include <limits>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "game_core/table/Spawner.h"
#include "popups/PopupsManager.h"
#include "popups/rewards/RewardOfVideo.h"

namespace {

// A missing or null key gives 0 silently. 5 and 5.0 both give 5, while 5.5, "5" or 3000000000 fall
// through to the error line and give 0.
int whole(const engine::Json& reward, const char* key) {
    auto it = reward.find(key);
    if (it == reward.end() || it->is_null()) return 0;
    if (it->is_number_integer()) {
        long long v = it->get<long long>();
        if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) return static_cast<int>(v);
    } else if (it->is_number_float()) {
        double v = it->get<double>();
        // The range test has to precede the cast, since converting a double outside int's range is
        // undefined behaviour.
        if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= std::numeric_limits<int>::max())
            return static_cast<int>(v);
    }
    Logger::LogError(std::string("Reward value of ") + key + " is not a whole number: " + it->dump(),
                     LoggerGroups::OFFERS_MANAGER);
    return 0;
}

}  // namespace

Tollgrove::Popups::Reward RewardUtility::ToObject(const engine::Json& rewardDictionary) {
    Tollgrove::Popups::Reward reward;
    if (!rewardDictionary.is_object()) return reward;
    reward.Golds = whole(rewardDictionary, RewardKeys::GoldBars);
    reward.Coins = whole(rewardDictionary, RewardKeys::Coins);
    return reward;
}

void RewardUtility::CollectReward(const engine::Json& rewardDictionary) {
    RewardOfVideo::CollectReward(ToObject(rewardDictionary));
    if (!rewardDictionary.is_object()) return;
    // Only the presence of the key counts here and for the amulet; the value stored under it is
    // not read.
    if (rewardDictionary.contains(RewardKeys::Prize)) {
        Tollgrove::Store::Present prize;
        if (Tollgrove::Spawners::Spawner::TryGetRandomPrize(prize))
            Tollgrove::Spawners::Spawner::SpawnCoinWithAnimation(prize.Category, prize.Sort);
    }
    if (rewardDictionary.contains(RewardKeys::Amulet)) {
        PopupsManager* popups = PopupsManager::Instance();
        if (!popups) return;
        // The chest gives the input back once it shows; it draws its amulet itself.
        popups->DisableInput();
        if (PopupsManager::IPopup* chest = popups->Spawn(Tollgrove::Enums::PopupType::TreasureChest)) {
            chest->Show();
            return;
        }
        Logger::LogError("No treasure chest for an amulet reward", LoggerGroups::OFFERS_MANAGER);
        // Without a chest nobody would undo the DisableInput above, so it is undone here.
        popups->EnableInput();
    }
}
