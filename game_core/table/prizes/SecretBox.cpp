/*
 * Completes the normal collection of a gift, then opens a popup with a reward generated for the
 * player's current level.
 */
#include "game_core/table/prizes/SecretBox.h"

#include "framework/log/Logger.h"
#include "game_core/features/FeatureService.h"
#include "game_core/player/Player.h"
#include "game_core/table/TablePopups.h"

namespace Tollgrove::Entity {

void SecretBox::DroppedBasket() {
    Gift::DroppedBasket();
    // ShowSecretBox is a replaceable callable; while it is empty, no reward is generated.
    if (!TablePopups::ShowSecretBox) {
        Logger::LogError("No popup manager for the secret box", "THRONGLE");
        return;
    }
    TablePopups::ShowSecretBox(FeatureService::GenerateReward(Player::Instance()->Level()));
}

}  // namespace Tollgrove::Entity
