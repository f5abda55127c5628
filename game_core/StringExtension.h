#pragma once
// Text helpers: readable names from member names, and members from texts.
#include <cctype>
#include <charconv>
#include <string>
#include <string_view>

#include "framework/EnumNames.h"

class StringExtension {
public:
    // "MegaThrongleCoins" -> "Mega Throngle Coins"; texts shorter than three characters as they are.
    static std::string SplitWordsWithSpaces(const std::string& value);

    // The member named by the text ignoring case, or by its number; anything else gives the
    // enumeration's default (the member of value 0).
    template <class E>
    static E AsEnum(std::string_view value) {
        if (auto named = EnumText::Parse<E>(value, true)) return *named;
        long long number = 0;
        auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
        if (ec == std::errc() && ptr == value.data() + value.size() && number >= 0 &&
            number < static_cast<long long>(EnumText::Count<E>()))
            return static_cast<E>(number);
        return E{};
    }
};
