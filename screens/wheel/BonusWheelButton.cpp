/*
 * Prepares the wheel button in the room. Start settles a reward left over from an earlier spin,
 * then either switches the button off or wires its click and keeps the badge in step with the
 * player's spins through EntitiesChanged. The reward comes before the sector check, so it is paid
 * even when the wheel is off.
 */
#include "screens/wheel/BonusWheelButton.h"

#include <algorithm>
#include <string>

#include "game_core/player/Player.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "screens/wheel/BonusWheelController.h"

void BonusWheelButton::Start() {
    player = Player::Instance();
    BonusWheelController::PayPendingReward();  // spun before a crash: paid in the next room
    if (!BonusWheelController::ReadSectors(false)) {
        gameObject()->SetActive(false);  // no wheel to open
        return;
    }
    if (player)
        changed_ = player->EntitiesChanged.Subscribe([this](const std::vector<Player::PlayerField>& fields) {
            // Other changes to the player are ignored; the badge depends on the spins alone.
            if (std::find(fields.begin(), fields.end(), Player::PlayerField::Spins) != fields.end()) UpdateView();
        });
    if (auto* b = button.Get()) b->onClick.Set([this] { LoadGame(); });
    UpdateView();
}

void BonusWheelButton::OnDestroy() { changed_.Reset(); }

void BonusWheelButton::LoadGame() { BonusWheelController::StartMinigame(); }

void BonusWheelButton::UpdateView() {
    const int spins = player && player->Info ? player->Spins() : 0;
    // With no player or record the count is 0 and the badge is hidden.
    if (auto* view = spinsView.Get()) view->SetActive(spins > 0);
    if (auto* label = spinsLabel.Get(); label && spins > 0) label->SetText(std::to_string(spins));
}
