#pragma once
// Coins added (or a new balance to show), with the collected object when there is one.
#include "game_core/economy/SourceNewCoins.h"
#include "game_core/table/coins/Gift.h"
#include "platform/engine/Object.h"

class AddedCoinsParams {
public:
    int Coins = 0;
    engine::Ref<Tollgrove::Entity::Gift> Entity;
    SourceNewCoins Source = SourceNewCoins::ElapsedTime;

    AddedCoinsParams(int coins, SourceNewCoins source) : Coins(coins), Source(source) {}
    AddedCoinsParams(Tollgrove::Entity::Gift* entity, SourceNewCoins source)
        : Coins(entity ? entity->Amount : 0), Entity(entity), Source(source) {}
};
