/*
 * Converts bytes to padded Base64 text and back. The public Encode overloads both hand their bytes
 * to the pointer version, which turns each three bytes into four characters. Decode drops
 * whitespace, checks length and padding, then packs six bits per character and unpacks full groups
 * as three bytes. It works in a local vector that reaches the caller only on success.
 */
#include "platform/data/Base64.h"

namespace engine {
namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int SextetOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string Base64::Encode(const uint8_t* data, size_t size) {
    std::string out;
    // Rounds up to whole groups, so 4 bytes reserve 8 characters.
    out.reserve((size + 2) / 3 * 4);
    for (size_t i = 0; i < size; i += 3) {
        uint32_t n = uint32_t(data[i]) << 16;
        if (i + 1 < size) n |= uint32_t(data[i + 1]) << 8;
        if (i + 2 < size) n |= data[i + 2];
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += i + 1 < size ? kAlphabet[(n >> 6) & 63] : '=';
        out += i + 2 < size ? kAlphabet[n & 63] : '=';
    }
    return out;
}

std::string Base64::Encode(const std::vector<uint8_t>& bytes) { return Encode(bytes.data(), bytes.size()); }

std::string Base64::Encode(std::string_view bytes) {
    return Encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

bool Base64::Decode(std::string_view text, std::vector<uint8_t>& out) {
    out.clear();
    std::string chars;
    chars.reserve(text.size());
    for (char c : text)
        if (!IsSpace(c)) chars += c;
    if (chars.size() % 4 != 0) return false;

    // Counting runs to 3 rather than 2, so that "====" is seen as too much padding and refused.
    size_t padding = 0;
    while (padding < chars.size() && padding < 3 && chars[chars.size() - 1 - padding] == '=') ++padding;
    if (padding > 2) return false;

    std::vector<uint8_t> bytes;
    bytes.reserve(chars.size() / 4 * 3);
    uint32_t bits = 0;
    int count = 0;
    for (size_t i = 0; i < chars.size() - padding; ++i) {
        int v = SextetOf(chars[i]);
        if (v < 0) return false;  // also catches '=' before the end
        bits = (bits << 6) | uint32_t(v);
        if (++count == 4) {
            bytes.push_back(uint8_t(bits >> 16));
            bytes.push_back(uint8_t(bits >> 8));
            bytes.push_back(uint8_t(bits));
            bits = 0;
            count = 0;
        }
    }
    // Three characters carry 18 bits, of which the low 2 are filler: "TWE=" gathers 79236, giving
    // 77 and 97, "Ma". A count of 1 can't occur, given the length and padding checks above.
    if (count == 3) {  // one '='
        bytes.push_back(uint8_t(bits >> 10));
        bytes.push_back(uint8_t(bits >> 2));
    } else if (count == 2) {  // two '='
        // Two characters carry 12 bits with 4 of filler: "TQ==" gathers 1232, and 1232 >> 4 is 77,
        // "M".
        bytes.push_back(uint8_t(bits >> 4));
    }
    out = std::move(bytes);
    return true;
}

}  // namespace engine
