/*
 * Plays the sound named like its own game object when it starts, and logs that name.
 */
#include "game_core/AmbientStarter.h"

#include "framework/Logger.h"
#include "platform/audio/Audio.h"

void AmbientStarter::Start() {
    const std::string& name = gameObject()->Name();
    engine::Audio::Play(name, 1.0f);
    Logger::Log("Ambient " + name, "AUDIO");
}
