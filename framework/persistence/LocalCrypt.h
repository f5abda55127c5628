#pragma once
// Scrambles the texts the game stores about the player and its configuration: the UTF-8 bytes are
// shifted by a repeating built-in key and Base64-encoded. Obfuscation, not protection: no check value.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class LocalCrypt {
public:
    static constexpr const char* p = "Tg7Qm2Xp9Lr4Vb8N";

    static std::string Crypt(const std::string& text);
    // The text back; none for an empty text or one that isn't Base64. Invalid UTF-8 decodes to U+FFFD.
    static std::optional<std::string> Decrypt(const std::optional<std::string>& config);

    // In place over a whole byte stream.
    static void Crypt(std::vector<uint8_t>& stream);
    static void Decrypt(std::vector<uint8_t>& stream);
};
