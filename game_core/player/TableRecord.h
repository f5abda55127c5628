#pragma once
// One object lying on a room's table as the saved record keeps it: seven texts, the sort's
// number, the position x, y, z and the Euler angles x, y, z in degrees. The numbers are 32-bit
// floats in the invariant form ("." separator, at most seven significant digits, "E+XX" for
// exponents from 7 up or -5 down), so a save reads back the same on any device.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game_core/catalog/Sort.h"
#include "platform/core/Math.h"

class TableRecord {
public:
    static constexpr int DATA_LENGTH = 7;

    Tollgrove::Enums::Sort Sort = Tollgrove::Enums::Sort::Simple;
    engine::Vector3 Position;
    engine::Vector3 Euler;

    // Fills `data` with the seven texts, reusing its strings.
    void WriteTo(std::vector<std::string>& data) const;
    std::vector<std::string> ToData() const;
    // Empty for a record of another length, a sort that is no member, or a number that doesn't parse.
    static std::optional<TableRecord> Decode(const std::vector<std::string>& data);

    static std::string FloatText(float value);
    // The invariant form and plain decimals; no locale, no blanks, no trailing characters.
    static std::optional<float> ParseFloat(std::string_view text);
};
