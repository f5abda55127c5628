#pragma once
// The HUD's level number, following the XP bar's level-ups.
#include <memory>

#include "game_core/player/LevelUp.h"
#include "screens/hud/HudNumberLabel.h"

class LevelLabel : public HudNumberLabel {
public:
    void XpProgressBar_ChangedLevel(const std::shared_ptr<Tollgrove::Config::LevelUp>& levelUp, int newLevel, int xp);

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Subscription changedLevel_;
};
