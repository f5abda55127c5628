#pragma once
// The one rewarded video of the ads stand-in, shared by every placement.
#include "platform/sdk/AdsAd.h"

namespace engine {

class AdsRewardedVideo : public AdsAd {
public:
    static AdsRewardedVideo& Instance() {
        static AdsRewardedVideo video;
        return video;
    }
    void LoadAd(const std::string& adUnitId) { Load(adUnitId); }

private:
    AdsRewardedVideo() : AdsAd(true) {}
};

}  // namespace engine
