/*
 * Reads the prize count from the player's info, or 0 without one.
 */
#include "popups/widgets/PrizePresenterLabel.h"

#include "game_core/player/Player.h"

int PrizePresenterLabel::GetAmount() const {
    Player* player = Player::Instance();
    return player && player->Info ? player->Info->GetAmountOfPrize(Present) : 0;
}
