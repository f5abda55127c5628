#pragma once
// Composite formatting as the game's texts are written: "{0}", "{1:F2}", "{{" for a brace.
// Numbers are formatted in the invariant form ("." separator) whatever the process locale.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace StringFormat {

// A formatted argument: its text, or for numbers the value so that format specs can apply.
struct Arg {
    enum class Kind { Text, Integer, Real } kind = Kind::Text;
    std::string text;
    long long integer = 0;
    double real = 0;
    bool isFloat = false;  // a 32-bit float: seven significant digits by default

    Arg(const std::string& s) : text(s) {}
    Arg(std::string_view s) : text(s) {}
    Arg(const char* s) : text(s ? s : "") {}
    Arg(bool b) : text(b ? "True" : "False") {}
    Arg(char c) : text(1, c) {}
    template <class I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>, int> = 0>
    Arg(I v) : kind(Kind::Integer), integer(static_cast<long long>(v)) {}
    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    Arg(E v) : kind(Kind::Integer), integer(static_cast<long long>(v)) {}
    Arg(float v) : kind(Kind::Real), real(v), isFloat(true) {}
    Arg(double v) : kind(Kind::Real), real(v) {}
};

// The text of a number as the phone runtime prints it by default (float: up to 7 significant
// digits; double: up to 15), with "E+XX" exponents for very large or small values.
std::string Invariant(double value, int significantDigits);
std::string Invariant(float value);
std::string Invariant(double value);

std::string Format(std::string_view format, const std::vector<Arg>& args);

template <class... A>
std::string Format(std::string_view format, const A&... args) {
    return Format(format, std::vector<Arg>{Arg(args)...});
}

}  // namespace StringFormat
