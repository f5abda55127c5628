#pragma once
// A coin worth 15 to 24 experience (plus the special-coin extra), written on its labels.
#include <vector>

#include "game_core/table/coins/SpecialCoin.h"

namespace engine {
class UILabel;
}

namespace Tollgrove::Entity {

class CoinXp : public SpecialCoin {
public:
    void Initialize() override;
    void RefreshUI();

protected:
    void OnCreated() override;

private:
    std::vector<engine::Ref<engine::UILabel>> labels_;
};

}  // namespace Tollgrove::Entity
