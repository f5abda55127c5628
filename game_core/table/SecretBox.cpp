/*
 * Answers a secret box's fall into the basket with a reward popup, after the base gift's own
 * handling.
 */
#include "game_core/table/SecretBox.h"

#include "framework/Logger.h"
#include "game_core/FeatureService.h"
#include "game_core/Player.h"
#include "game_core/table/TablePopups.h"

namespace Tollgrove::Entity {

void SecretBox::DroppedBasket() {
    Gift::DroppedBasket();
    // Without the hook no reward is generated.
    if (!TablePopups::ShowSecretBox) {
        Logger::LogError("No popup manager for the secret box", "THRONGLE");
        return;
    }
    TablePopups::ShowSecretBox(FeatureService::GenerateReward(Player::Instance()->Level()));
}

}  // namespace Tollgrove::Entity
