#pragma once
// The looping "Coin_Move" of the coin zone and the edge surfaces, shared by both.
#include <vector>

#include "platform/engine/Object.h"
#include "platform/physics/Rigidbody.h"

struct SlidingSound {
    static constexpr const char* Sound = "Coin_Move";
    static constexpr float Threshold = 0.3f;  // squared speed

    static float MaxSpeed(const std::vector<engine::Ref<engine::Rigidbody>>& bodies);
    // Starts the sound when a coin is present and fast enough, else stops every voice of it.
    static void Step(bool coinPresent, float maxSpeed, bool& isPlaying);
    static void Stop(bool& isPlaying);
};
