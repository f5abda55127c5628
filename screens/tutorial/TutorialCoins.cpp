/*
 * Writes the current coin balance into the welcome popup's label on showing, after the base Show
 * has run.
 */
#include "screens/tutorial/TutorialCoins.h"

#include "framework/StringFormat.h"
#include "game_core/player/Player.h"
#include "platform/ui/UILabel.h"

void TutorialCoins::Show() {
    TutorialPopup::Show();
    Player* player = Player::Instance();
    if (auto* label = textLabel.Get(); label && player && player->Info) label->SetText(StringFormat::Format(Text, player->Coins()));
}
