/*
 * Lists the behaviours that react to levels and prizes, then lets the base class create them.
 * FeatureUnlockedWatcher, though second here, subscribes in OnStarted, after the others' creation
 * step.
 */
#include "game_core/features/LevelWatcher.h"

#include "game_core/features/LevelWatchers.h"
#include "game_core/features/PrizeWatchers.h"
#include "services/RatePopupController.h"

void LevelWatcher::OnCreated() {
    AddBehaviour(std::make_unique<Tollgrove::Logics::LevelUpWatcher>());
    AddBehaviour(std::make_unique<FeatureUnlockedWatcher>());
    AddBehaviour(std::make_unique<RatePopupController>());
    AddBehaviour(std::make_unique<Tollgrove::Logics::LevelUnlockWatcher>());
    AddBehaviour(std::make_unique<BagOfPrizes>());
    AddBehaviour(std::make_unique<PuzzlePieceWatcher>());
    Watcher::OnCreated();
}
