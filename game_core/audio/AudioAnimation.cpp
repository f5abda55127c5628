/*
 * Registers two message handlers in Awake and passes their text on to AudioManager. Preload is
 * read at each call, so clearing it later lets sounds through.
 */
#include "game_core/audio/AudioAnimation.h"

#include "game_core/audio/AudioManager.h"

void AudioAnimation::Awake() {
    OnMessage("PlayAudio", [this](const engine::MessageArg& a) {
        // The pointer form of any_cast gives null for another type, so a message whose argument is
        // not a std::string is ignored.
        if (auto* s = std::any_cast<std::string>(&a)) PlayAudio(*s);
    });
    OnMessage("StopSound", [this](const engine::MessageArg& a) {
        if (auto* s = std::any_cast<std::string>(&a)) StopSound(*s);
    });
}

void AudioAnimation::PlayAudio(const std::string& soundGroup) {
    if (!Preload) AudioManager::PlaySound(soundGroup, 1.0f);
}

void AudioAnimation::StopSound(const std::string& soundGroup) {
    if (!Preload) AudioManager::StopSound(soundGroup);
}
