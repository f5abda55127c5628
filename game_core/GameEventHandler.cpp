/*
 * Raises the static balance events with the given amount, only while they have subscribers.
 */
#include "game_core/GameEventHandler.h"

void GameEventHandler::RiseSetCoins(int amount) {
    if (AddedCoins.HasSubscribers()) AddedCoins.Raise(AddedCoinsParams(amount, SourceNewCoins::CheatPanel));
}

void GameEventHandler::RiseAddedGolds(int amount) {
    if (AddGolds.HasSubscribers()) AddGolds.Raise(amount);
}
