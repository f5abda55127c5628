/*
 * Converts a wheel sector to and from JSON and reads a whole wheel from a list of such records.
 * FromTag passes the records through FromJson one by one, and a single bad record rejects the
 * list, so the caller gets exactly the requested number of sectors or none.
 */
#include "screens/wheel/SectorData.h"

engine::Json SectorData::ToJson() const { return {{"RewardType", static_cast<int>(Type)}, {"Amount", Amount}}; }

std::optional<SectorData> SectorData::FromJson(const engine::Json& record) {
    if (!record.is_object()) return std::nullopt;
    auto type = record.find("RewardType");
    auto amount = record.find("Amount");
    if (type == record.end() || amount == record.end() || !amount->is_number_integer()) return std::nullopt;
    SectorData data;
    if (type->is_number_integer()) {
        int value = type->get<int>();
        if (value < 0 || value > 3) return std::nullopt;
        data.Type = static_cast<RewardType>(value);
    } else if (type->is_string()) {
        const std::string name = type->get<std::string>();
        // The order must match RewardType, because the index is cast to it: "MegaCoin" is found at
        // 2 and becomes RewardType 2.
        const char* names[] = {"Coin", "GoldBar", "MegaCoin", "CoinShower"};
        int found = -1;
        for (int i = 0; i < 4; ++i)
            if (name == names[i]) found = i;
        if (found < 0) return std::nullopt;
        data.Type = static_cast<RewardType>(found);
    } else {
        return std::nullopt;
    }
    // Read wide and range-checked before narrowing, so 3000000000 is refused instead of being
    // squeezed into an int.
    long long value = amount->get<long long>();
    if (value < 0 || value > 1000000000) return std::nullopt;
    data.Amount = static_cast<int>(value);
    return data;
}

std::optional<std::vector<SectorData>> SectorData::FromTag(const engine::Json* tag, size_t sectors, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<std::vector<SectorData>> {
        if (error) *error = why;
        return std::nullopt;
    };
    if (!tag) return fail("the tag is missing");
    if (!tag->is_array()) return fail("the tag is not a list");
    // Extra entries are ignored: of 14 records read for 12 sectors, the first 12 are used.
    if (tag->size() < sectors)
        return fail("the tag has " + std::to_string(tag->size()) + " sectors of " + std::to_string(sectors));
    std::vector<SectorData> out;
    for (size_t i = 0; i < sectors; ++i) {
        auto sector = FromJson((*tag)[i]);
        if (!sector) return fail("sector " + std::to_string(i + 1) + " is not a reward");
        out.push_back(*sector);
    }
    return out;
}
