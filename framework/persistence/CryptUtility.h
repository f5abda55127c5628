#pragma once
// The save file's front to the local scrambler.
#include <stdexcept>
#include <string>

class CryptUtility {
public:
    static std::string Crypt(const std::string& text);
    // "" for an empty text; throws FormatError for text that isn't Base64 (the caller handles it).
    static std::string Decrypt(const std::string& text);

    class FormatError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
};
