/*
 * Switches the sliding sound by the fastest body's squared speed, with the playing flag held by
 * the caller.
 */
#include "game_core/table/SlidingSound.h"

#include <algorithm>

#include "game_core/audio/AudioManager.h"

float SlidingSound::MaxSpeed(const std::vector<engine::Ref<engine::Rigidbody>>& bodies) {
    // Bodies that are gone are skipped and an empty list gives 0; the 0.3 threshold is about 0.55
    // in plain speed.
    float best = 0;
    for (const auto& ref : bodies)
        if (engine::Rigidbody* body = ref.Get()) best = std::max(best, body->Velocity().SqrMagnitude());
    return best;
}

void SlidingSound::Step(bool coinPresent, float maxSpeed, bool& isPlaying) {
    if (maxSpeed >= Threshold && coinPresent) {
        if (!isPlaying) {
            AudioManager::PlaySound(Sound, 1.0f);
            isPlaying = true;
        }
        return;
    }
    if (isPlaying) Stop(isPlaying);
}

void SlidingSound::Stop(bool& isPlaying) {
    AudioManager::StopAllOfSound(Sound);
    isPlaying = false;
}
