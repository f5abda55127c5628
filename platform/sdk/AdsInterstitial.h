#pragma once
// A full-screen ad of one ad unit.
#include "platform/sdk/AdsAd.h"

namespace engine {

class AdsInterstitial : public AdsAd {
public:
    explicit AdsInterstitial(std::string adUnitId) : AdsAd(false), adUnitId(std::move(adUnitId)) {}
    void LoadAd() { Load(adUnitId); }

private:
    std::string adUnitId;
};

}  // namespace engine
