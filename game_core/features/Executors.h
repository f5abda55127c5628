#pragma once
// What the HUD's prizes button runs when the landing of what flew to it ends: the potion's flight
// on into the upgrades tab, or the treasure tab when the record asks for it.
#include "game_core/features/IExecutor.h"
#include "platform/engine/Event.h"

class Player;

class PotionExecutor : public IExecutor {
public:
    void Execute() override;

private:
    engine::Subscription showed_;
};

class TreasureExecutor : public IExecutor {
public:
    explicit TreasureExecutor(Player* player) : player(player) {}
    void Execute() override;

private:
    Player* player;
};
