#pragma once
// Which landing sound a hit of a given force (a squared speed) makes.
#include <string>

namespace CoinPusher {

class CoinPusherUtility {
public:
    static std::string GetSoundHit(float force);
    static void PlaySoundHit(float force);
};

}  // namespace CoinPusher
