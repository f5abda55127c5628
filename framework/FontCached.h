#pragma once
// Asks the font renderer for every printable character of the game's fonts at the sizes the
// interface uses, one character per frame, so no frame pays for a whole font.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"

class FontCached : public engine::Behaviour {
public:
    enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
    struct CacheFont {
        std::string font;
        int size = 0;
        FontStyle style = FontStyle::Normal;
    };

    // The 95 printable ASCII characters, space last.
    static const std::string kPrecacheFontGlyphsString;
    static const std::vector<CacheFont>& Fonts();

protected:
    void Awake() override;

private:
    static engine::Routine PrecacheFontGlyphs(CacheFont font);
};
