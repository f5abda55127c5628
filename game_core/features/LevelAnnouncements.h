#pragma once
// Hands a level announcement popup what it announces, as the popup's object receives it:
// "SetLevelUp" (LevelUpData), "SetData" (the room), "SetFeature" (the feature) and
// "ActivatePuzzle" (the description text).
#include <memory>
#include <string>

#include "game_core/features/Feature.h"
#include "game_core/flow/Game.h"
#include "game_core/player/LevelUp.h"
#include "popups/IPopup.h"

class LevelAnnouncements {
public:
    struct LevelUpData {
        std::shared_ptr<Tollgrove::Config::LevelUp> entry;
        int level = 0;
    };

    static void SetLevelUp(Tollgrove::Popups::IPopup* popup, const std::shared_ptr<Tollgrove::Config::LevelUp>& entry,
                           int level);
    static void SetRoom(Tollgrove::Popups::IPopup* popup, const std::shared_ptr<Game>& room);
    static void SetFeature(Tollgrove::Popups::IPopup* popup, const Feature& feature);
    static void SetPuzzles(Tollgrove::Popups::IPopup* popup, const std::string& description);
};
