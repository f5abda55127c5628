/*
 * Walks the chunks of a RIFF/WAVE file to find its sample format and the size of its audio,
 * without reading the samples. Read fills the fields and Seconds turns them into a duration.
 */
#include "platform/audio/WavInfo.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

// Bytes are little-endian: 0x44, 0xAC, 0, 0 give 44100. The top byte is widened to unsigned first,
// since shifting a value of 128 or more by 24 would not fit a signed int.
uint32_t U32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

double WavInfo::Seconds() const {
    long long frameBytes = static_cast<long long>(channels) * (bitsPerSample / 8);
    if (frameBytes <= 0 || sampleRate <= 0) return 0;
    // The integer division drops a trailing partial frame. For 16-bit stereo at 44100 Hz, 176400
    // bytes make 44100 frames, or 1 second.
    return static_cast<double>(dataBytes / frameBytes) / sampleRate;
}

std::optional<WavInfo> WavInfo::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char riff[12];
    if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) || std::memcmp(riff + 8, "WAVE", 4))
        return std::nullopt;
    WavInfo info;
    bool haveFormat = false;
    unsigned char head[8];
    // Chunks in any order; skip what we don't read (lists, facts), keeping the pad byte rule.
    while (in.read(reinterpret_cast<char*>(head), 8)) {
        uint32_t size = U32(head + 4);
        if (!std::memcmp(head, "fmt ", 4)) {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return std::nullopt;
            if (U16(fmt) != 1) return std::nullopt;  // PCM only
            info.channels = U16(fmt + 2);
            info.sampleRate = static_cast<int>(U32(fmt + 4));
            info.bitsPerSample = U16(fmt + 14);
            haveFormat = info.channels > 0 && info.sampleRate > 0 && info.bitsPerSample % 8 == 0 && info.bitsPerSample > 0;
            // Skips any format extension: a size of 18 leaves 2 bytes to pass over.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (!std::memcmp(head, "data", 4)) {
            // The format must come before the data, because a byte count alone cannot be turned
            // into time.
            if (!haveFormat) return std::nullopt;
            info.dataBytes = size;
            return info;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return std::nullopt;
}

}  // namespace engine
