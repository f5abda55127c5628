#pragma once
// One sector of the bonus wheel, from the tag "wheel": what it pays and how much.
#include <optional>
#include <string>
#include <vector>

#include "platform/data/Json.h"

enum class RewardType { Coin = 0, GoldBar = 1, MegaCoin = 2, CoinShower = 3 };

struct SectorData {
    RewardType Type = RewardType::Coin;
    int Amount = 0;

    engine::Json ToJson() const;
    // None for a record that is not an object with a known reward type and a whole amount.
    static std::optional<SectorData> FromJson(const engine::Json& record);
    // The wheel's sectors; none (with the reason) when the tag is missing, malformed or short.
    static std::optional<std::vector<SectorData>> FromTag(const engine::Json* tag, size_t sectors, std::string* error);
};
