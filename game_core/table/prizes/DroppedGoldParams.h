#pragma once
// A collected gold bar and what it is worth; the bar's own Amount wins while a bar is set.
#include "platform/engine/Object.h"

namespace Tollgrove::Entity {
class GoldBar;
}

namespace Tollgrove::Logics {

class DroppedGoldParams {
public:
    DroppedGoldParams() = default;
    DroppedGoldParams(Entity::GoldBar* goldBar, int amount);

    Entity::GoldBar* GetGoldBar() const { return goldBar_.Get(); }
    int GetAmount() const;
    void SetAmount(int amount) { amount_ = amount; }
    void SetGoldBar(Entity::GoldBar* goldBar);

private:
    engine::Ref<Entity::GoldBar> goldBar_;
    int amount_ = 0;
};

}  // namespace Tollgrove::Logics
