#pragma once
// Member names of the game's enumerations. The names are data: saved keys, object-template
// names and popup template names are built from them, so each enum lists them once, by value.
//
// An enum opts in by specialising EnumNames<E> next to its declaration:
//   template <> struct EnumNames<Sort> { static constexpr std::array<std::string_view, 20> Names{...}; };
// where Names[i] is the member of value i (values run 0..N-1 without gaps).
#include <array>
#include <cctype>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

template <class E>
struct EnumNames;

struct EnumText {
    template <class E>
    static constexpr std::size_t Count() {
        return EnumNames<E>::Names.size();
    }

    template <class E>
    static constexpr bool IsDefined(E value) {
        auto i = static_cast<long long>(value);
        return i >= 0 && i < static_cast<long long>(Count<E>());
    }

    // The member's name; a value outside the enumeration is a programming error.
    template <class E>
    static std::string_view Of(E value) {
        if (!IsDefined(value))
            throw std::out_of_range("no member of value " + std::to_string(static_cast<long long>(value)));
        return EnumNames<E>::Names[static_cast<std::size_t>(value)];
    }

    // The member named by the text (exactly, or ignoring ASCII case); empty when none is.
    template <class E>
    static std::optional<E> Parse(std::string_view text, bool ignoreCase = false) {
        const auto& names = EnumNames<E>::Names;
        for (std::size_t i = 0; i < names.size(); ++i)
            if (Same(names[i], text, ignoreCase)) return static_cast<E>(i);
        return std::nullopt;
    }

    template <class E>
    static std::vector<E> Values() {
        std::vector<E> all;
        for (std::size_t i = 0; i < Count<E>(); ++i) all.push_back(static_cast<E>(i));
        return all;
    }

private:
    static bool Same(std::string_view a, std::string_view b, bool ignoreCase) {
        if (a.size() != b.size()) return false;
        if (!ignoreCase) return a == b;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
                return false;
        return true;
    }
};
