#pragma once
// The room's chance watchers: gift-coin batches, coin mutation, special coins, puzzle pieces,
// gold bars, secret boxes, gift coins, prizes and bonus-wheel coins.
#include "game_core/features/Watcher.h"

class FeaturesController : public Watcher {
protected:
    void OnCreated() override;
};
