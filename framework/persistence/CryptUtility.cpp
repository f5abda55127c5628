/*
 * Scrambling goes straight to LocalCrypt, while unscrambling does its own Base64 step so that
 * malformed text throws instead of giving LocalCrypt's empty optional.
 */
#include "framework/persistence/CryptUtility.h"

#include "framework/persistence/LocalCrypt.h"
#include "platform/data/Base64.h"
#include "platform/data/Utf8.h"

std::string CryptUtility::Crypt(const std::string& text) { return LocalCrypt::Crypt(text); }

std::string CryptUtility::Decrypt(const std::string& text) {
    if (text.empty()) return "";
    std::vector<uint8_t> bytes;
    if (!engine::Base64::Decode(text, bytes))
        throw FormatError("The input is not a valid Base-64 string as it contains a non-base 64 character, more than two padding characters, or an illegal character among the padding characters.");
    // Undoes the key shift in place; this must come before the UTF-8 decoding.
    LocalCrypt::Decrypt(bytes);
    return engine::Utf8::Decode(bytes);
}
