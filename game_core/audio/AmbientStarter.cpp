/*
 * Uses the object's name as the sound group key, so renaming the object changes what plays.
 */
#include "game_core/audio/AmbientStarter.h"

#include "framework/log/Logger.h"
#include "platform/audio/Audio.h"

void AmbientStarter::Start() {
    const std::string& name = gameObject()->Name();
    engine::Audio::Play(name, 1.0f);
    Logger::Log("Ambient " + name, "AUDIO");
}
