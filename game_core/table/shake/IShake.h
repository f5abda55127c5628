#pragma once
// Direction and strength of a shake's impulses, by what shook the table.
#include "platform/core/Math.h"

namespace Tollgrove::Infrastructure::Interface {

class IShake {
public:
    virtual ~IShake() = default;
    virtual engine::Vector3 GetDirection(float force) = 0;
    virtual float GetAdditionalForce() = 0;
};

}  // namespace Tollgrove::Infrastructure::Interface

namespace Tollgrove::Infrastructure {

// The player's shake from the HUD: toward the collector with a sideways lean.
class ShakeWidgetImpl : public Interface::IShake {
public:
    engine::Vector3 GetDirection(float force) override;
    float GetAdditionalForce() override;
};

// The gold mega coin landing: the same with a lift.
class CoinGoldMegaShakeImpl : public Interface::IShake {
public:
    engine::Vector3 GetDirection(float force) override;
    float GetAdditionalForce() override;
};

}  // namespace Tollgrove::Infrastructure

namespace Tollgrove::Utility {

class ShakeUtility {
public:
    // How much an object on the layer trembles, against the shake's amount.
    static float GetFactorByLayer(int layer);
};

}  // namespace Tollgrove::Utility
