#pragma once
// What the table asks of the popup manager, installed by it when it wakes: until then the
// table sees no input block and the popups it would open are skipped with an error line.
#include <functional>
#include <optional>

#include "popups/rewards/Reward.h"

class TablePopups {
public:
    inline static std::function<bool()> IsInputDisabled;
    inline static std::function<void()> ShowOutOfCoins;
    inline static std::function<void(const std::optional<Tollgrove::Popups::Reward>&)> ShowSecretBox;

    static bool InputDisabled() { return IsInputDisabled && IsInputDisabled(); }
};
