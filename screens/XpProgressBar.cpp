/*
 * Stores the new level in the player before raising ChangedLevel, so listeners that read the
 * player already see it.
 */
#include "screens/XpProgressBar.h"

#include "framework/Utiltity/EventUtility.h"
#include "game_core/GameContext.h"
#include "game_core/Player.h"

void XpProgressBar::RiseChangedLevel(int newLevel) {
    Player* player = Player::Instance();
    player->SetLevel(newLevel);
    Utiltity::EventUtility::Rise(ChangedLevel, GameContext::GameSettings()->GetLevelUp(newLevel), newLevel, player->Xp());
}
