/*
 * Builds texts from a format string and its arguments. Format walks the string once, copies plain
 * characters and hands each valid placeholder to applySpec, which picks a number form by the
 * spec's first letter. F and N go to fixedText, while reals without a usable spec go to Invariant,
 * which trims to significant digits. Digits come from std::to_chars, so the process locale can't
 * change the separator.
 */
#include "framework/StringFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace StringFormat {

namespace {

// Fixed-point digits, optionally grouped by thousands with ","; std::to_chars ignores the C locale.
std::string fixedText(double value, int decimals, bool group) {
    // The largest double has 309 digits before the point, so about 200 decimals still fit. If the
    // text doesn't fit, the result is empty.
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    std::string s(buf, res.ec == std::errc() ? res.ptr : buf);
    if (!group) return s;
    size_t start = s[0] == '-' ? 1 : 0;
    size_t dot = s.find('.');
    if (dot == std::string::npos) dot = s.size();
    std::string out = s.substr(0, start);
    for (size_t i = start; i < dot; ++i) {
        out += s[i];
        // Counts the digits still to come before the point. For 1234567.89 a comma follows the 1
        // (6 left) and the 4 (3 left), giving 1,234,567.89.
        size_t left = dot - i - 1;
        if (left > 0 && left % 3 == 0) out += ',';
    }
    out += s.substr(dot);
    return out;
}

}  // namespace

std::string Invariant(double value, int digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    if (value == 0) return std::signbit(value) ? "-0" : "0";
    // Rounded to the significant digits first, so a carry (9.9999995 -> 1.000000e+01) moves the exponent.
    char buf[64];
    // One digit stands before the point, so digits - 1 decimals give exactly the requested number
    // of significant digits.
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    std::string s(buf, res.ptr);  // [-]d.dddddde[+-]xx, never with a locale's separator
    size_t e = s.find('e');
    int exponent = std::atoi(s.c_str() + e + 1);
    std::string mantissa = s.substr(0, e);
    bool negative = mantissa[0] == '-';
    if (negative) mantissa.erase(0, 1);
    std::string digitsText;
    for (char c : mantissa)
        if (c != '.') digitsText += c;
    while (digitsText.size() > 1 && digitsText.back() == '0') digitsText.pop_back();
    std::string out;
    // With 7 digits, 12345678 has exponent 7 and becomes 1.234568E+07, while 0.00012 has exponent
    // -4 and stays in plain form.
    if (exponent <= -5 || exponent >= digits) {
        out = digitsText.substr(0, 1);
        if (digitsText.size() > 1) out += "." + digitsText.substr(1);
        char ex[16];
        std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += ex;
    } else if (exponent < 0) {
        // For 0.00012 the exponent -4 puts three zeros between the point and the digits "12".
        out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digitsText;
    } else {
        size_t intDigits = static_cast<size_t>(exponent) + 1;
        // The trimmed zeros before the point have to come back: 1500 is held as "15" with four
        // integer digits. 12.5 is held as "125" with two, so it gets a point instead.
        if (digitsText.size() <= intDigits) {
            out = digitsText + std::string(intDigits - digitsText.size(), '0');
        } else {
            out = digitsText.substr(0, intDigits) + "." + digitsText.substr(intDigits);
        }
    }
    return negative ? "-" + out : out;
}

// Seven digits hide the noise of widening: 0.1f prints as 0.1, not as 0.100000001490116.
std::string Invariant(float value) { return Invariant(static_cast<double>(value), 7); }
std::string Invariant(double value) { return Invariant(value, 15); }

namespace {

std::string applySpec(const Arg& a, std::string_view spec) {
    // Text, bool and char arguments ignore any spec.
    if (a.kind == Arg::Kind::Text) return a.text;
    char kind = spec.empty() ? 'G' : static_cast<char>(std::toupper(static_cast<unsigned char>(spec[0])));
    int precision = -1;
    if (spec.size() > 1) precision = std::atoi(std::string(spec.substr(1)).c_str());
    double v = a.kind == Arg::Kind::Integer ? static_cast<double>(a.integer) : a.real;
    switch (kind) {
        case 'D':
            if (a.kind == Arg::Kind::Integer) {
                // The sign is kept out of the padding, so -42 with D5 gives -00042. A real number
                // with D leaves the switch and prints in its default form.
                std::string digits = std::to_string(std::llabs(a.integer));
                if (precision > 0 && static_cast<int>(digits.size()) < precision)
                    digits = std::string(static_cast<size_t>(precision) - digits.size(), '0') + digits;
                return (a.integer < 0 ? "-" : "") + digits;
            }
            break;
        case 'F': return fixedText(v, precision < 0 ? 2 : precision, false);
        case 'N': return fixedText(v, precision < 0 ? 2 : precision, true);
        default: break;
    }
    if (a.kind == Arg::Kind::Integer) return std::to_string(a.integer);
    return a.isFloat ? Invariant(static_cast<float>(a.real)) : Invariant(a.real);
}

}  // namespace

std::string Format(std::string_view format, const std::vector<Arg>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '{') {
            if (i + 1 < format.size() && format[i + 1] == '{') {
                out += '{';
                ++i;
                continue;
            }
            size_t close = format.find('}', i);
            // Without a closing brace, the rest of the string is copied unchanged.
            if (close == std::string_view::npos) {
                out += format.substr(i);
                break;
            }
            std::string_view inside = format.substr(i + 1, close - i - 1);
            std::string_view spec;
            // The spec is cut off before the comma is looked for, so "{0,8:F1}" gives index 0 and
            // spec F1. The width 8 is dropped and no padding is applied.
            if (size_t colon = inside.find(':'); colon != std::string_view::npos) {
                spec = inside.substr(colon + 1);
                inside = inside.substr(0, colon);
            }
            if (size_t comma = inside.find(','); comma != std::string_view::npos) inside = inside.substr(0, comma);
            char* end = nullptr;
            std::string indexText(inside);
            long index = std::strtol(indexText.c_str(), &end, 10);
            if (end && *end == '\0' && index >= 0 && static_cast<size_t>(index) < args.size()) {
                out += applySpec(args[static_cast<size_t>(index)], spec);
            } else {
                out += format.substr(i, close - i + 1);  // leave an unknown placeholder as it stands
            }
            i = close;
        } else if (c == '}' && i + 1 < format.size() && format[i + 1] == '}') {
            out += '}';
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace StringFormat
