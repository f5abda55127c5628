/*
 * Hands the configured group to AudioManager at full volume; nothing plays while Sound is off.
 */
#include "game_core/audio/PlaySound.h"

#include "game_core/audio/AudioManager.h"

void PlaySound::Play() { AudioManager::PlaySound(sound, 1.0f); }
