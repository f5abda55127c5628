#include "platform/data/Utf8.h"

namespace engine {
namespace {

constexpr uint32_t kReplacement = 0xFFFD;

void Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The WHATWG decoder: the lead byte narrows the range of the first continuation byte, which
// rules out overlongs, surrogates and code points above U+10FFFF without a second pass.
// Calls emit(code point) for every decoded or replaced character; returns false on the first
// error when stopOnError is set.
template <class Emit>
bool Walk(const uint8_t* p, size_t size, bool stopOnError, Emit emit) {
    uint32_t cp = 0;
    int needed = 0, seen = 0;
    uint8_t lower = 0x80, upper = 0xBF;
    for (size_t i = 0; i < size;) {
        uint8_t b = p[i];
        if (needed == 0) {
            ++i;
            if (b < 0x80) {
                emit(b);
            } else if (b >= 0xC2 && b <= 0xDF) {
                needed = 1;
                cp = b & 0x1F;
            } else if (b >= 0xE0 && b <= 0xEF) {
                if (b == 0xE0) lower = 0xA0;
                if (b == 0xED) upper = 0x9F;
                needed = 2;
                cp = b & 0x0F;
            } else if (b >= 0xF0 && b <= 0xF4) {
                if (b == 0xF0) lower = 0x90;
                if (b == 0xF4) upper = 0x8F;
                needed = 3;
                cp = b & 0x07;
            } else {
                if (stopOnError) return false;
                emit(kReplacement);
            }
            continue;
        }
        if (b < lower || b > upper) {
            // The bytes so far are one invalid subpart; b is looked at again as a fresh start.
            if (stopOnError) return false;
            emit(kReplacement);
            needed = seen = 0;
            lower = 0x80;
            upper = 0xBF;
            continue;
        }
        ++i;
        lower = 0x80;
        upper = 0xBF;
        cp = (cp << 6) | (b & 0x3F);
        if (++seen == needed) {
            emit(cp);
            needed = seen = 0;
        }
    }
    if (needed != 0) {
        if (stopOnError) return false;
        emit(kReplacement);
    }
    return true;
}

}  // namespace

std::string Utf8::Decode(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    Walk(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), false,
         [&](uint32_t cp) { Append(out, cp); });
    return out;
}

std::string Utf8::Decode(const std::vector<uint8_t>& bytes) {
    return Decode(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool Utf8::IsValid(std::string_view text) {
    return Walk(reinterpret_cast<const uint8_t*>(text.data()), text.size(), true, [](uint32_t) {});
}

}  // namespace engine
