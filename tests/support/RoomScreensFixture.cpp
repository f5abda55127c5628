/*
 * Adds the room's own objects on top of the base fixture: the player, then the popup manager, the
 * event handler and the HUD. The closing wait lets them start before a test acts.
 */
#include "RoomScreensFixture.h"

#include "game_core/economy/GameEventHandler.h"
#include "popups/PopupTemplates.h"
#include "popups/PopupsManager.h"
#include "screens/hud/HudBuilder.h"

void RoomScreensFixture::SetUp() {
    ScreensFixture::SetUp();
    CreatePlayer();
    PopupTemplates::CreateManager();
    engine::GameObject::Create("Room")->AddComponent<GameEventHandler>();
    hud_ = HudBuilder::Build();
    Seconds(0.5);  // past the first 100 ms, in which objects get no message
}

void RoomScreensFixture::TearDown() { ScreensFixture::TearDown(); }

void RoomScreensFixture::ShowAPopup() {
    PopupsManager::Instance()->Show(Tollgrove::Enums::PopupType::MessageDefault);
}
