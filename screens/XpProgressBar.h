#pragma once
// The HUD's XP bar, where the level rises in play. This holds its two static events and the
// level change that push commands and the cheat panel make without a bar; the bar's fill and
// level-up rule come with the HUD.
#include <memory>

#include "game_core/LevelUp.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"

class XpProgressBar : public engine::Behaviour {
public:
    // (the entry of the level just reached, the new level, the experience within it)
    inline static engine::Event<const std::shared_ptr<Tollgrove::Config::LevelUp>&, int, int> ChangedLevel;
    // The experience within the current level after a change.
    inline static engine::Event<int> OnChangedBar;

    // Sets the player's level and announces it with that level's entry and the current experience.
    static void RiseChangedLevel(int newLevel);
};
