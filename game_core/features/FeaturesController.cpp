/*
 * Fills the behaviour list with one watcher per chance feature, and the base class then drives
 * them all through creation, start and destruction.
 */
#include "game_core/features/FeaturesController.h"

#include "game_core/features/CoinGiftWatcher.h"
#include "game_core/features/MoreOftenWatcher.h"

void FeaturesController::OnCreated() {
    AddBehaviour(std::make_unique<CoinGiftWatcher>());
    AddBehaviour(std::make_unique<SimpleToSpecialCoinMoreOften>());
    AddBehaviour(std::make_unique<SpecialCoinMoreOften>());
    AddBehaviour(std::make_unique<PuzzleMoreOften>());
    AddBehaviour(std::make_unique<GoldBarMoreOften>());
    AddBehaviour(std::make_unique<SecretBoxMoreOften>());
    AddBehaviour(std::make_unique<CoinGiftMoreOften>());
    AddBehaviour(std::make_unique<PrizesMoreOften>());
    AddBehaviour(std::make_unique<BonusWheelCoinMoreOften>());
    // Has to come last: the base step reaches just the behaviours already in the list.
    Watcher::OnCreated();
}
