/*
 * Maps gift names to spawn steps and plays a random selection of them whenever a gift coin drops.
 * OnCreated fills the map and subscribes to the drop event; each event starts a Batch routine,
 * which reads the feature's current state and looks its names up in the map. A name in the
 * settings therefore has to match a key registered here.
 */
#include "game_core/features/CoinGiftWatcher.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "framework/MathUtility.h"
#include "game_core/features/FeatureService.h"
#include "game_core/catalog/SortUtility.h"
#include "game_core/table/coins/CoinGift.h"
#include "game_core/table/Spawner.h"

using Tollgrove::Enums::Sort;
using Tollgrove::Spawners::Spawner;

namespace {

// A step of the batch: it only spawns, and never finishes a chain.
class SpawnAction : public ExecutingAction {
public:
    explicit SpawnAction(std::function<void()> spawn) : spawn_(std::move(spawn)) {}
    void Execute() override { spawn_(); }

private:
    std::function<void()> spawn_;
};

ExecutingActionPtr action(std::function<void()> spawn) { return std::make_shared<SpawnAction>(std::move(spawn)); }

}  // namespace

void CoinGiftWatcher::OnCreated() {
    PlainBehaviourBase::OnCreated();
    actions_["Puzzle"] = action([] { Spawner::SpawnCoinWithAnimation("PuzzlePiece", Sort::None); });
    actions_["SpecialCoin"] = action([] {
        // The list is built on the first run of this step and reused afterwards.
        static const std::vector<Sort> coins = SortUtility::GetAllPossibleSpecialCoinsForGifts();
        Spawner::SpawnCoin(MathUtility::SelectRandomValue(coins), true);
    });
    actions_["GoldBar"] = action([] { Spawner::SpawnCoinWithAnimation("Gold", Sort::Bar); });
    // When no prize can be drawn nothing spawns, yet the step still uses up its turn and its
    // pause.
    actions_["Prize"] = action([] {
        Tollgrove::Store::Present present;
        if (Spawner::TryGetRandomPrize(present)) Spawner::SpawnCoinWithAnimation(present.Category, present.Sort);
    });
    actions_["SecretBox"] = action([] { Spawner::SpawnCoinWithAnimation("SecretBox", Sort::None); });
    actions_["SilverCoin"] = action([] { Spawner::SpawnCoin(Sort::Silver, true); });
    actions_["SimpleCoin"] = action([] { Spawner::CoinShower(1); });
    dropped_ = Tollgrove::Entity::CoinGift::CoinGiftDropped.Subscribe([this] { CoinGiftDropped(); });
}

void CoinGiftWatcher::OnDestroyed() {
    PlainBehaviourBase::OnDestroyed();
    dropped_.Reset();
}

// Each drop starts its own routine, so batches can overlap when coins drop in quick succession.
void CoinGiftWatcher::CoinGiftDropped() { StartRoutine(Batch()); }

engine::Routine CoinGiftWatcher::Batch() {
    const FeatureState& state = FeatureService::GetFeatureState(FeatureType::CoinGiftMoreOften);
    const int n = state.Amount;
    // The count and names are copied because the routine suspends between steps, and the feature
    // table behind the reference may be rebuilt meanwhile.
    std::vector<std::string> names = state.Gift;
    for (int i = 0; i < n; ++i) {
        if (names.empty()) co_return;
        const std::string name = MathUtility::SelectRandomValue(names);
        // Special coins and prizes may repeat; other names are used up once drawn. With the names
        // Puzzle and GoldBar and an Amount of 5, two steps run and the third pass finds the list
        // empty and ends.
        if (name != "SpecialCoin" && name != "Prize") names.erase(std::find(names.begin(), names.end(), name));
        auto step = actions_.find(name);
        // A name without a step ends the whole batch, not just this turn.
        if (step == actions_.end()) co_return;
        step->second->Execute();
        co_await engine::WaitForSeconds(STEP);
    }
}
