/*
 * Passes reads and writes of level, coins and gold to the shared Player. Each setter stores the
 * new balance first and then raises the GameEventHandler event for it, so listeners read the new
 * value.
 */
#include "game_core/RulecoreAdapter.h"

#include "game_core/GameEventHandler.h"
#include "game_core/Player.h"

int RulecoreAdapter::CurrentLevel() { return Player::Instance()->Level(); }

std::int64_t RulecoreAdapter::GameBalance() { return Player::Instance()->Coins(); }

void RulecoreAdapter::SetGolds(int golds) {
    Player* player = Player::Instance();
    int old = player->Gold();
    player->SetGold(golds);
    // The gold event carries the change, not the balance: going from 10 to 25 raises 15.
    GameEventHandler::RiseAddedGolds(golds - old);
}

void RulecoreAdapter::SetCoins(int coins) {
    Player* player = Player::Instance();
    player->SetCoins(coins);
    GameEventHandler::RiseSetCoins(player->Coins());
}
