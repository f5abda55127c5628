/*
 * Applies the player's Sound and Music switches to the audio package. Effects ask the Sound switch
 * at every play, while ApplySettings turns both switches into volumes of 0 or 1. Pausing writes
 * zero volumes and leaves the settings alone, so RestoreSound can read them back from the player.
 */
#include "game_core/audio/AudioManager.h"

#include <exception>

#include "framework/log/Logger.h"
#include "game_core/Const.h"
#include "game_core/player/Player.h"
#include "game_core/table/coins/Gift.h"
#include "platform/audio/Audio.h"

namespace {

constexpr const char* AUDIO = "AUDIO";

Player& CurrentPlayer() {
    Player* player = Player::Instance();
    // Turns a missing player or missing Info into an exception, which the two play methods catch
    // and log; RestoreSound and ChangePlaylist let it through to their caller.
    if (!player || !player->Info) throw std::runtime_error("there is no player yet");
    return *player;
}

}  // namespace

bool AudioManager::SoundOn() { return CurrentPlayer().Settings().Sound; }

void AudioManager::PlaySound(const std::string& key, float volumePercentage) {
    try {
        if (!SoundOn()) return;
        engine::Audio::Play(key, volumePercentage);
    } catch (const std::exception& e) {
        Logger::LogError("Failed to play Sound " + key + ", " + e.what(), AUDIO);
    }
}

void AudioManager::StopSound(const std::string& soundKey) { engine::Audio::StopGroup(soundKey); }

void AudioManager::StopAllOfSound(const std::string& key) { engine::Audio::StopGroup(key); }

void AudioManager::ApplySettings(bool sound, bool music) {
    // Music drives the playlist volume and Sound the master volume.
    engine::Audio::SetPlaylistMasterVolume(music ? 1.0f : 0.0f);
    engine::Audio::SetMasterVolume(sound ? 1.0f : 0.0f);
}

void AudioManager::PauseSound() { ApplySettings(false, false); }

void AudioManager::RestoreSound() {
    Player& player = CurrentPlayer();
    ApplySettings(player.Settings().Sound, player.Settings().Music);
}

void AudioManager::ChangePlaylist(const std::string& playlist) {
    engine::Audio::FadePlaylistVolume(0.0f, 1.0f);
    engine::Audio::StartPlaylist(playlist);
    engine::Audio::FadePlaylistVolume(0.5f, 1.0f);
    // Comes last so that the player's switches are applied again to the new playlist: with Music
    // off its master volume is 0 whatever the fades ask for.
    RestoreSound();
}

void AudioManager::PlaySound3DAtTransformAndForget(const Tollgrove::Entity::Gift& entity, ElementEvent evnt,
                                                   engine::Transform* transform) {
    // Guarded like PlaySound: a table object's frame must not end in an exception without a player.
    std::string key;
    // The key is declared outside the try so that the log can name it; it is still empty there
    // when GetSoundForEntity itself throws.
    try {
        key = Const::GetSoundForEntity(entity, evnt);
        if (!SoundOn()) return;
        engine::Audio::PlayFollowing(key, transform, 1.0f);
    } catch (const std::exception& e) {
        Logger::LogError("Failed to play Sound " + key + ", " + e.what(), AUDIO);
    }
}
