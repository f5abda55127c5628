/*
 * Passes reads and writes on to the Player singleton; the setters change the player first and then
 * raise the matching event through GameEventHandler.
 */
#include "game_core/flow/RulecoreAdapter.h"

#include "game_core/economy/GameEventHandler.h"
#include "game_core/player/Player.h"
#include "framework/MathUtility.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

int RulecoreAdapter::CurrentLevel() { return Player::Instance()->Level(); }

std::int64_t RulecoreAdapter::GameBalance() { return Player::Instance()->Coins(); }

void RulecoreAdapter::SetGolds(int golds) {
    Player* player = Player::Instance();
    int old = player->Gold();
    player->SetGold(golds);
    // The event carries the change, not the balance: going from 50 to 30 sends -20. The old value
    // is widened before it is negated, since the smallest int has no positive counterpart.
    GameEventHandler::RiseAddedGolds(MathUtility::AddClamped(golds, -static_cast<long long>(old)));
}

void RulecoreAdapter::SetCoins(int coins) {
    Player* player = Player::Instance();
    player->SetCoins(coins);
    // The event carries the balance read back from the player, not the argument.
    GameEventHandler::RiseSetCoins(player->Coins());
}

engine::Vector3 RulecoreAdapter::GetOffersTimerPosition() {
    for (const char* name : {"1.Button (Menu)", "1.Button (menu)"})
        if (engine::GameObject* button = engine::Engine::Find(name)) return button->transform()->Position();
    return {-1.174479f, 0.8294271f, 0};
}
