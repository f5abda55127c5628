/*
 * Starts one routine for each font and size pair, eleven in all. They run side by side, so a frame
 * requests up to eleven characters, one per pair.
 */
#include "framework/FontCached.h"

#include "platform/render/Font.h"

const std::string FontCached::kPrecacheFontGlyphsString =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789!@#$%^&*()-_+=~`[]{}|\\:;\"'<>,.?/ ";

const std::vector<FontCached::CacheFont>& FontCached::Fonts() {
    static const std::vector<CacheFont> fonts = [] {
        std::vector<CacheFont> list;
        auto add = [&list](const char* font, std::initializer_list<int> sizes) {
            for (int size : sizes) list.push_back({font, size, FontStyle::Normal});
        };
        add("Fonts/OpenSans/OpenSans-ExtraBold", {55, 42, 40, 35});
        add("Fonts/OpenSans/OpenSans-Bold", {70, 40, 32});
        add("Fonts/Friz Quadrata/Friz Quadrata Bold", {98, 85, 48, 60});
        return list;
    }();
    return fonts;
}

void FontCached::Awake() {
    for (const CacheFont& font : Fonts()) StartRoutine(PrecacheFontGlyphs(font));
}

// Taking the font by value gives the coroutine its own copy, which lives across the suspensions.
engine::Routine FontCached::PrecacheFontGlyphs(CacheFont font) {
    auto face = engine::Font::Get(font.font, font.size);
    for (char c : kPrecacheFontGlyphsString) {
        // A font that was not found requests nothing, yet its routine still waits through all 95
        // frames.
        if (face) face->RequestCharacters(std::string(1, c));
        co_await engine::NextFrame();
    }
}
