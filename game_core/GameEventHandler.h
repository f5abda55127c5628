#pragma once
// The economy hub's static balance events, which the HUD counters follow, and the operations that
// raise them for balances set from outside. The hub's table and reward handling builds on these.
#include "game_core/AddedCoinsParams.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

class GameEventHandler : public engine::Behaviour {
public:
    inline static engine::Event<int> OnRemovedCoins;
    inline static engine::Event<> OnCoinsEnded;
    inline static engine::Event<const AddedCoinsParams&> AddedCoins;
    inline static engine::Event<int> AddGolds;
    inline static engine::Event<int> RemoveGolds;

    // Shows a new coin balance (source CheatPanel); no balance changes.
    static void RiseSetCoins(int amount);
    // Shows a gold-bar change; no balance changes.
    static void RiseAddedGolds(int amount);
};
