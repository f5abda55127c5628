/*
 * Listens to sequence coins from Start to OnDestroy and asks the spawner for a random prize
 * presentation at one combo step.
 */
#include "game_core/table/prizes/PrizeSpawnerWatcher.h"

#include "game_core/table/coins/SequenceCoin.h"
#include "game_core/table/Spawner.h"

namespace Tollgrove::Logics {

void PrizeSpawnerWatcher::Start() {
    dropped_ = SequenceCoin::SequenceCoinDropped.Subscribe([](const SequenceCoinDroppedParams& step) {
        // This tests equality, not a minimum, so step 5 brings no further prize.
        if (step.NumberCoinInCombo != 4) return;
        Store::Present present;
        if (Spawners::Spawner::TryGetRandomPrize(present))
            Spawners::Spawner::SpawnCoinWithAnimation(present.Category, present.Sort);
    });
}

void PrizeSpawnerWatcher::OnDestroy() { dropped_.Reset(); }

}  // namespace Tollgrove::Logics
