#include "framework/startup/FirstSetUp.h"

#include "game_core/audio/AudioManager.h"
#include "game_core/player/Player.h"
#include "platform/tween/Tweens.h"

void FirstSetUp::Awake() { engine::Tweens::Init(); }

void FirstSetUp::Start() { StartRoutine(StartMusic()); }

engine::Routine FirstSetUp::StartMusic() {
    // The music honours the player's switches, which exist only once the gate has let the game start.
    co_await engine::WaitUntil([] { return Player::Instance() && Player::Instance()->Info; });
    AudioManager::ChangePlaylist(Playlist);
}
