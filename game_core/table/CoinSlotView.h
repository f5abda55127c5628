#pragma once
// One drop slot on the HUD: loaded (active view shown) or empty (inactive view shown).
#include "platform/engine/GameObject.h"

namespace Tollgrove::Manager {

class CoinSlotView : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> activeView;
    engine::Ref<engine::GameObject> inactiveView;

    bool HasCoinToDrop() const { return hasCoinToDrop_; }
    void AddCoin() { Show(true); }
    void RemoveCoin() { Show(false); }

private:
    void Show(bool loaded);
    bool hasCoinToDrop_ = false;
};

}  // namespace Tollgrove::Manager
