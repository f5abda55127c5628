/*
 * Initialises the tweens in Awake, then starts the playlist in Start.
 */
#include "framework/FirstSetUp.h"

#include "game_core/AudioManager.h"
#include "platform/tween/Tweens.h"

void FirstSetUp::Awake() { engine::Tweens::Init(); }

void FirstSetUp::Start() { AudioManager::ChangePlaylist(Playlist); }
