/*
 * Adds a repeating key to each byte or subtracts it again; the text overloads wrap that in Base64.
 */
#include "framework/persistence/LocalCrypt.h"

#include <cstring>

#include "platform/data/Base64.h"
#include "platform/data/Utf8.h"

void LocalCrypt::Crypt(std::vector<uint8_t>& b) {
    const size_t n = std::strlen(p);
    // Sums wrap modulo 256: byte 200 with key byte 100 gives 44, and taking 100 from 44 gives 200
    // again.
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(static_cast<uint8_t>(p[i % n]) + b[i]);
}

void LocalCrypt::Decrypt(std::vector<uint8_t>& b) {
    const size_t n = std::strlen(p);
    for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(b[i] - static_cast<uint8_t>(p[i % n]));
}

std::string LocalCrypt::Crypt(const std::string& text) {
    std::vector<uint8_t> bytes(text.begin(), text.end());
    Crypt(bytes);
    return engine::Base64::Encode(bytes);
}

// An empty text doesn't round-trip: it comes back as nullopt.
std::optional<std::string> LocalCrypt::Decrypt(const std::optional<std::string>& config) {
    if (!config || config->empty()) return std::nullopt;
    std::vector<uint8_t> bytes;
    if (!engine::Base64::Decode(*config, bytes)) return std::nullopt;
    Decrypt(bytes);
    return engine::Utf8::Decode(bytes);
}
