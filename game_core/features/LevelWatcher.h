#pragma once
// The room's reactions to a new level (announcement, rooms and features unlocked, the rate
// prompt) and to prizes falling into the collector (the prize bag, the puzzle pieces).
#include "game_core/features/Watcher.h"

class LevelWatcher : public Watcher {
protected:
    void OnCreated() override;
};
