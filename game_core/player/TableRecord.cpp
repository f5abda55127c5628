/*
 * Converts a table object between its typed values and the seven texts of the saved record.
 * Writing puts the sort's number at index 0 and the six floats at 1 to 6; Decode expects the same
 * layout and fills a record only after every text has parsed, so a caller never gets a half-read
 * one.
 */
#include "game_core/player/TableRecord.h"

#include <charconv>
#include <cmath>

#include "framework/StringFormat.h"

std::string TableRecord::FloatText(float value) { return StringFormat::Invariant(value); }

std::optional<float> TableRecord::ParseFloat(std::string_view text) {
    if (text.empty()) return {};
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a minus sign but no plus, so "+1.5" is read from the 1.
    if (*begin == '+') ++begin;  // the invariant reader takes a leading sign
    float value = 0;
    auto res = std::from_chars(begin, end, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) return {};
    // The pointer test rejects trailing text such as "1.5x"; the finite test rejects "inf" and
    // "nan", which from_chars would accept.
    if (res.ec != std::errc() || res.ptr != end || !std::isfinite(value)) return {};
    return value;
}

void TableRecord::WriteTo(std::vector<std::string>& data) const {
    data.resize(DATA_LENGTH);
    data[0] = std::to_string(static_cast<int>(Sort));
    const float numbers[] = {Position.x, Position.y, Position.z, Euler.x, Euler.y, Euler.z};
    for (int i = 0; i < 6; ++i) data[static_cast<size_t>(i) + 1] = FloatText(numbers[i]);
}

std::vector<std::string> TableRecord::ToData() const {
    std::vector<std::string> data;
    WriteTo(data);
    return data;
}

std::optional<TableRecord> TableRecord::Decode(const std::vector<std::string>& data) {
    if (data.size() != DATA_LENGTH) return {};
    int sort = -1;
    const std::string& s = data[0];
    auto res = std::from_chars(s.data(), s.data() + s.size(), sort);
    // The sort is looked up only after the whole text has parsed, so "3x" fails before the cast.
    if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !EnumText::IsDefined(static_cast<Tollgrove::Enums::Sort>(sort)))
        return {};
    float numbers[6];
    for (int i = 0; i < 6; ++i) {
        auto v = ParseFloat(data[static_cast<size_t>(i) + 1]);
        if (!v) return {};
        numbers[i] = *v;
    }
    TableRecord r;
    r.Sort = static_cast<Tollgrove::Enums::Sort>(sort);
    r.Position = {numbers[0], numbers[1], numbers[2]};
    r.Euler = {numbers[3], numbers[4], numbers[5]};
    return r;
}
