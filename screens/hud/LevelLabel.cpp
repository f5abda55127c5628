/*
 * Shows the player's level, read once in Start and then replaced on each ChangedLevel event.
 */
#include "screens/hud/LevelLabel.h"

#include "game_core/player/Player.h"
#include "screens/hud/XpProgressBar.h"

void LevelLabel::Awake() {
    HudNumberLabel::Awake();
    changedLevel_ = XpProgressBar::ChangedLevel.Subscribe(
        [this](const std::shared_ptr<Tollgrove::Config::LevelUp>& l, int level, int xp) { XpProgressBar_ChangedLevel(l, level, xp); });
}

void LevelLabel::Start() {
    // Without a player, the 0 from Awake stays.
    if (Player* player = Player::Instance()) SetValueWithUI(player->Level());
}

// The handler captures this, so the subscription must not outlive the object.
void LevelLabel::OnDestroy() { changedLevel_.Reset(); }

void LevelLabel::XpProgressBar_ChangedLevel(const std::shared_ptr<Tollgrove::Config::LevelUp>&, int newLevel, int) {
    SetValueWithUI(newLevel);
}
