#pragma once
// The format and length of a PCM WAV file, read from its header alone.
#include <filesystem>
#include <optional>

namespace engine {

struct WavInfo {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    long long dataBytes = 0;

    double Seconds() const;
    // Nothing when the file is missing or not a PCM WAV.
    static std::optional<WavInfo> Read(const std::filesystem::path& file);
};

}  // namespace engine
