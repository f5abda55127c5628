/*
 * Counts the experience within the current level against the next level's threshold and turns the
 * result into a bar fill, player updates and events. Start takes over the player's state through
 * Initialize, then two events deliver amounts, and both end in AddXp. xp_ is the bar's own count;
 * a level-up copies it into the player, and ScoreXpAnimationTrigger updates the player's record
 * separately.
 */
#include "screens/hud/XpProgressBar.h"

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/Utiltity/EventUtility.h"
#include "game_core/economy/AddXpParams.h"
#include "game_core/flow/GameContext.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/flow/GameSettings.h"
#include "game_core/player/Player.h"
#include "platform/ui/UIProgressBar.h"
#include "screens/score/ScoreLeftXpPopup.h"
#include "framework/MathUtility.h"

using Utiltity::EventUtility;

void XpProgressBar::RiseChangedLevel(int newLevel) {
    if (newLevel < 1) {
        Logger::LogErrorFormat("Level {0} refused: levels start at 1", LoggerGroups::XP, newLevel);
        return;
    }
    Player* player = Player::Instance();
    if (!player || !player->Info) return;
    // The level is stored before the event, so listeners that ask the player see the new one.
    player->SetLevel(newLevel);
    EventUtility::Rise(ChangedLevel, GameContext::GameSettings()->GetLevelUp(newLevel), newLevel, player->Xp());
}

void XpProgressBar::Awake() { bar_ = GetComponent<engine::UIProgressBar>(); }

void XpProgressBar::Start() {
    // Comes before the subscriptions, so the first amount already finds a player and a threshold.
    Initialize(Player::Instance());
    subscriptions_ += ScoreLeftXpPopup::ScoreXpAnimationTrigger.Subscribe(
        [this](const ScoreXpAnimationTriggerParams& p) { ScoreXpAnimationTrigger(p); });
    subscriptions_ += GameEventHandler::OnAddedXp.Subscribe([this](const AddXpParams& p) { LevelEventHandler_OnAddedXp(p); });
}

void XpProgressBar::OnDestroy() { subscriptions_.Clear(); }

void XpProgressBar::Initialize(Player* player) {
    player_ = player;
    xp_ = player->Xp();
    gameSettings_ = GameContext::GameSettings();
    nextLevelUp_ = GetNextLevelUp();
    // Adding nothing still sets the bar and announces the starting value; it also takes a level if
    // the stored experience already reaches the threshold.
    AddXp(0);
}

std::shared_ptr<XpProgressBar::LevelUp> XpProgressBar::GetLevelUp() const {
    return gameSettings_->GetLevelUp(player_->Level());
}

std::shared_ptr<XpProgressBar::LevelUp> XpProgressBar::GetNextLevelUp() const {
    return gameSettings_->GetLevelUp(MathUtility::AddClamped(player_->Level(), 1));
}

void XpProgressBar::AddXp(int value) {
    Player* player = player_.Get();
    if (!player || !nextLevelUp_) return;  // not started yet: nothing to count against
    xp_ = MathUtility::AddClamped(xp_, value, 0);
    // A threshold of 0 or less (a broken level table) would level up on every call: refused.
    bool thresholdValid = nextLevelUp_->Xp > 0;
    if (!thresholdValid && !refusedThreshold_) {
        refusedThreshold_ = true;
        Logger::LogErrorFormat("Level-up to {0} refused: its experience threshold {1} is not positive", LoggerGroups::XP,
                               MathUtility::AddClamped(player->Level(), 1), nextLevelUp_->Xp);
    }
    // With a threshold of 100, 90 plus 30 makes 120: the level rises and 20 remain.
    if (thresholdValid && xp_ >= nextLevelUp_->Xp) {
        // One level per call however far xp_ reaches; the next call takes the next one.
        xp_ -= nextLevelUp_->Xp;
        // Level and remainder are written before the event because its arguments are read back
        // from the player: GetLevelUp then returns the entry of the level just reached.
        player->SetLevel(MathUtility::AddClamped(player->Level(), 1));
        player->SetXp(xp_);
        EventUtility::Rise(ChangedLevel, GetLevelUp(), player->Level(), player->Xp());
        // Read after the level rose, so the fill below is measured against the new threshold.
        nextLevelUp_ = GetNextLevelUp();
        // A new threshold gets its own error line if it is refused too.
        refusedThreshold_ = false;
    }
    float needed = static_cast<float>(nextLevelUp_->Xp);
    // A threshold that is not positive shows a full bar and avoids a division by zero.
    float fill = needed > 0 ? static_cast<float>(xp_) / needed : 1.0f;
    if (auto* bar = bar_.Get()) bar->SetValue(fill);
    EventUtility::Rise(OnChangedBar, xp_);
}

void XpProgressBar::LevelEventHandler_OnAddedXp(const AddXpParams& params) { AddXp(params.GetExperience()); }

void XpProgressBar::ScoreXpAnimationTrigger(const ScoreXpAnimationTriggerParams& params) {
    // The record must take the amount before AddXp, which overwrites it with the remainder on a
    // level-up. With 90 plus 30 and a threshold of 100, it goes to 120 and then 20; in the other
    // order it would end at 50.
    if (Player* player = player_.Get()) player->SetXp(MathUtility::AddClamped(player->Xp(), params.Amount, 0));
    AddXp(params.Amount);
}
