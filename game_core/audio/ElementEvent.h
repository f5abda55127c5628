#pragma once
// What happened to a table element; its member name is the second half of the sound name.
#include <cstdint>

#include "framework/EnumNames.h"

enum class ElementEvent : std::int32_t {
    Carry = 0,
    Move = 1,
    Down = 2,
    Drop = 3,
    Score = 4,
};

template <>
struct EnumNames<ElementEvent> {
    static constexpr std::array<std::string_view, 5> Names{"Carry", "Move", "Down", "Drop", "Score"};
};
