#include "popups/widgets/PrizePresenterLabel.h"

#include "game_core/Player.h"

int PrizePresenterLabel::GetAmount() const {
    Player* player = Player::Instance();
    return player && player->Info ? player->Info->GetAmountOfPrize(Present) : 0;
}
