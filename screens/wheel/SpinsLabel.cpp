/*
 * Writes the player's spin count into a label at start and again whenever a change notice names
 * the Spins field. OnDestroy releases the subscription because its callback captures this
 * component.
 */
#include "screens/wheel/SpinsLabel.h"

#include <algorithm>
#include <string>

#include "game_core/player/Player.h"
#include "platform/ui/UILabel.h"

void SpinsLabel::Start() {
    player = Player::Instance();
    if (!player) return;
    changed_ = player->EntitiesChanged.Subscribe([this](const std::vector<Player::PlayerField>& fields) {
        if (std::find(fields.begin(), fields.end(), Player::PlayerField::Spins) != fields.end()) UpdateView();
    });
    UpdateView();
}

void SpinsLabel::OnDestroy() { changed_.Reset(); }

void SpinsLabel::UpdateView() {
    if (auto* label = spinsLabel.Get(); label && player && player->Info) label->SetText(std::to_string(player->Spins()));
}
