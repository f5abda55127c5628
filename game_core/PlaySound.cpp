/*
 * Passes its configured sound to AudioManager with the fixed value 1.0.
 */
#include "game_core/PlaySound.h"

#include "game_core/AudioManager.h"

void PlaySound::Play() { AudioManager::PlaySound(sound, 1.0f); }
