#pragma once
// Fonts through SDL2_ttf, usable without a window: measuring and laying out text for labels,
// with glyphs rasterised into one texture per font and size.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

struct GlyphQuad {
    Rect position;  // pixels relative to the pen origin on the baseline, y up
    Rect uv;        // in the font's glyph texture
};

class Font {
public:
    // Looks a font up by the name content uses ("Fonts/OpenSans/OpenSans-Bold", a display face ...);
    // falls back to a Debian font so text always shows. Cached per name and pixel size.
    static std::shared_ptr<Font> Get(const std::string& name, int pixelSize);

    virtual ~Font() = default;
    virtual int PixelSize() const = 0;
    virtual float LineHeight() const = 0;
    virtual float Ascent() const = 0;
    // Width of one line of UTF-8 text in pixels.
    virtual float MeasureWidth(const std::string& utf8) const = 0;
    // Quads for one line of UTF-8 text starting at the pen origin; glyphs are cached as needed.
    virtual std::vector<GlyphQuad> LayoutLine(const std::string& utf8) = 0;
    // The texture the quads' uvs refer to (it grows as glyphs are added).
    virtual std::shared_ptr<Texture> GlyphTexture() const = 0;
    // Rasterises the characters ahead of use (the glyph warm-up asks one per frame).
    virtual void RequestCharacters(const std::string& utf8) { LayoutLine(utf8); }
    // Rises when the glyph texture is enlarged: uvs from earlier layouts are stale after that.
    virtual unsigned TextureGeneration() const { return 0; }

    // The font file a name maps to (a file under content/Fonts/ wins), empty when none is found.
    static std::string ResolvePath(const std::string& name);
    // Forgets every cached font (tests).
    static void ClearCache();
};

}  // namespace engine
