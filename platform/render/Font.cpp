/*
 * Finds font files, opens them through SDL_ttf and turns lines of UTF-8 text into textured quads.
 * Font::Get resolves a name to a path and caches either a TtfFont or, when nothing opens, a
 * MissingFont that measures but draws nothing. A TtfFont looks up metrics on demand and rasterises
 * a glyph the first time it is laid out, into a pixel buffer that is then handed to its texture.
 * Measuring and layout share the same glyph table and pen arithmetic, so their widths agree.
 */
#include "platform/render/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/storage/Paths.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr const char* kOpenSansDir = "/usr/share/fonts/truetype/open-sans";
constexpr const char* kDisplayFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
constexpr const char* kPlainFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

// Next code point of UTF-8 text; malformed bytes read as U+FFFD one byte at a time.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = byte(i);
    // The lead byte's top bits tell how many bytes follow: 0xC3 >> 5 is 6, so one; 0xE2 >> 4 is
    // 14, so two; 0xF0 >> 3 is 30, so three. A stray continuation byte such as 0x80 gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // A sequence cut off by the end of the text counts as malformed: 0xE2 at index 0 of a two-byte
    // string gives 0 + 2 >= 2. The extra 1 lets plain ASCII pass on the last byte.
    if (extra < 0 || i + extra >= s.size() + (extra == 0 ? 1 : 0)) {
        ++i;
        return extra == 0 ? c : 0xFFFD;
    }
    // The mask keeps the lead byte's payload, 5, 4 or 3 bits for 1, 2 or 3 following bytes. For C3
    // A9: 0x03, then (0x03 << 6) | 0x29 = 0xE9.
    uint32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            // Skips just the lead byte, so a good character right after a broken one is still
            // read.
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    i += extra + 1;
    return cp;
}

// A file in `dir` whose stem matches `stem` ignoring case (content says "SemiBold", Debian "Semibold").
std::string findByStem(const fs::path& dir, const std::string& stem) {
    std::error_code ec;
    // The error code makes a missing directory an empty result instead of an exception.
    if (!fs::is_directory(dir, ec)) return {};
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        auto ext = lower(entry.path().extension().string());
        if ((ext == ".ttf" || ext == ".otf") && lower(entry.path().stem().string()) == lower(stem))
            return entry.path().string();
    }
    return {};
}

bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && fs::is_regular_file(path, ec);
}

class TtfFont : public Font {
public:
    TtfFont(TTF_Font* font, int size) : font_(font), size_(size) {
        // Starts fully transparent. pixels_ is a separate working copy that raster() writes to;
        // the texture sees changes when LayoutLine() calls SetPixels.
        texture_ = std::make_shared<Texture>("glyphs", texW_, texH_, std::vector<uint8_t>(static_cast<size_t>(texW_) * texH_ * 4, 0));
        pixels_ = texture_->Pixels();
    }
    ~TtfFont() override {
        // A font may be closed only while the library runs, and one held by the static cache can
        // be destroyed later than that.
        if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
    }

    int PixelSize() const override { return size_; }
    float LineHeight() const override { return static_cast<float>(TTF_FontLineSkip(font_)); }
    float Ascent() const override { return static_cast<float>(TTF_FontAscent(font_)); }

    float MeasureWidth(const std::string& utf8) const override {
        float pen = 0;
        uint32_t previous = 0;
        for (size_t i = 0; i < utf8.size();) {
            uint32_t cp = nextCodePoint(utf8, i);
            // Same steps as in LayoutLine(), but without rasterising, so measuring doesn't fill
            // the glyph texture.
            pen += kerning(previous, cp) + metrics(cp).advance;
            previous = cp;
        }
        return pen;
    }

    std::vector<GlyphQuad> LayoutLine(const std::string& utf8) override {
        std::vector<GlyphQuad> quads;
        float pen = 0;
        uint32_t previous = 0;
        bool added = false;
        std::vector<std::pair<uint32_t, float>> placed;
        for (size_t i = 0; i < utf8.size();) {
            uint32_t cp = nextCodePoint(utf8, i);
            pen += kerning(previous, cp);
            Glyph& g = metrics(cp);
            if (!g.rastered) added |= raster(cp, g);
            placed.emplace_back(cp, pen);
            pen += g.advance;
            previous = cp;
        }
        // One update for the line, however many glyphs it added.
        if (added) texture_->SetPixels(texW_, texH_, pixels_);
        // Uvs are taken after every glyph is in, so one line never mixes texture sizes.
        float ascent = Ascent();
        for (auto [cp, x] : placed) {
            const Glyph& g = glyphs_.at(cp);
            // Blank glyphs and those that found no room have no cell: they move the pen but give
            // no quad.
            if (g.cell.width <= 0) continue;
            // The cell's top edge sits at the ascent. With an ascent of 20 and a cell 26 high, y
            // is -6, so the quad reaches 6 pixels below the baseline.
            Rect position{x + g.offsetX, ascent - g.cell.height, g.cell.width, g.cell.height};
            float tw = static_cast<float>(texW_), th = static_cast<float>(texH_);
            // Cells count rows from the top, v from the bottom: a cell at y = 1, 26 high, in a 256
            // high texture starts at v = 1 - 27 / 256 = 0.895.
            Rect uv{g.cell.x / tw, 1.0f - (g.cell.y + g.cell.height) / th, g.cell.width / tw, g.cell.height / th};
            quads.push_back({position, uv});
        }
        return quads;
    }

    std::shared_ptr<Texture> GlyphTexture() const override { return texture_; }
    unsigned TextureGeneration() const override { return generation_; }

private:
    struct Glyph {
        float advance = 0;
        float offsetX = 0;
        bool rastered = false;
        Rect cell;  // pixels in the glyph texture, origin top left; empty for blank glyphs
    };

    float kerning(uint32_t a, uint32_t b) const {
        // A previous code point of 0 marks the start of the line, where there is no pair to kern.
        return a ? static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font_, a, b)) : 0.0f;
    }

    // Looks the glyph up once and remembers it, even when the font has no metrics for it; it then
    // keeps a zero advance.
    Glyph& metrics(uint32_t cp) const {
        auto [it, fresh] = glyphs_.try_emplace(cp);
        if (fresh) {
            int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
            if (TTF_GlyphMetrics32(font_, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
                it->second.advance = static_cast<float>(advance);
                // A negative left bearing moves the quad left of the pen: minx = -2 gives -2,
                // while minx = 3 gives 0.
                it->second.offsetX = static_cast<float>(std::min(0, minx));
            }
        }
        return it->second;
    }

    // Renders one glyph into the texture; returns whether pixels changed.
    bool raster(uint32_t cp, Glyph& g) {
        // Set before anything can fail, so blank or failing glyphs aren't rendered again with each
        // layout.
        g.rastered = true;
        SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, cp, SDL_Color{255, 255, 255, 255});
        if (!rendered) return false;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!s) return false;
        int w = s->w, h = s->h;
        // The ink test comes before reserve(), so spaces take no room in the texture.
        if (w > 0 && h > 0 && hasInk(s) && reserve(w, h, g.cell)) {
            int cx = static_cast<int>(g.cell.x), cy = static_cast<int>(g.cell.y);
            for (int y = 0; y < h; ++y) {
                // Surface rows may be padded, so they are stepped by pitch, not by width.
                const auto* src = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
                uint8_t* dst = pixels_.data() + (static_cast<size_t>(cy + y) * texW_ + cx) * 4;
                for (int x = 0; x < w; ++x) {
                    // White with the coverage in alpha, so multiplying by a vertex colour tints
                    // the text.
                    dst[x * 4 + 0] = dst[x * 4 + 1] = dst[x * 4 + 2] = 255;
                    dst[x * 4 + 3] = src[x * 4 + 3];
                }
            }
        }
        SDL_FreeSurface(s);
        return g.cell.width > 0;
    }

    static bool hasInk(const SDL_Surface* s) {
        for (int y = 0; y < s->h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
            for (int x = 0; x < s->w; ++x)
                if (row[x * 4 + 3]) return true;
        }
        return false;
    }

    // Shelf packing with a pixel of air; the texture doubles in height when it runs out.
    bool reserve(int w, int h, Rect& cell) {
        constexpr int kPad = 1;
        if (w + 2 * kPad > texW_) return false;
        if (shelfX_ + w + kPad > texW_) {
            // The shelf is full: with shelfX_ = 500 a glyph 20 wide needs 521 of 512, so a new
            // shelf starts below the tallest glyph of this one.
            shelfY_ += shelfHeight_ + kPad;
            shelfX_ = kPad;
            shelfHeight_ = 0;
        }
        while (shelfY_ + h + kPad > texH_) {
            // At the height limit the glyph stays without a cell and is laid out as blank.
            if (texH_ >= 4096) return false;
            texH_ *= 2;
            // Growing in height alone leaves the row length as it was, so existing pixels stay in
            // place and empty rows follow. The cells stay valid, but the v values of earlier
            // layouts don't, hence the new generation.
            pixels_.resize(static_cast<size_t>(texW_) * texH_ * 4, 0);
            ++generation_;
        }
        cell = Rect(static_cast<float>(shelfX_), static_cast<float>(shelfY_), static_cast<float>(w),
                    static_cast<float>(h));
        shelfX_ += w + kPad;
        shelfHeight_ = std::max(shelfHeight_, h);
        return true;
    }

    TTF_Font* font_;
    int size_;
    // Mutable because const measuring fills it on demand.
    mutable std::unordered_map<uint32_t, Glyph> glyphs_;
    std::shared_ptr<Texture> texture_;
    std::vector<uint8_t> pixels_;
    int texW_ = 512, texH_ = 256;
    int shelfX_ = 1, shelfY_ = 1, shelfHeight_ = 0;
    unsigned generation_ = 0;
};

// Used when no font file can be opened: text keeps a plausible width and simply doesn't show.
class MissingFont : public Font {
public:
    explicit MissingFont(int size) : size_(size) {}
    int PixelSize() const override { return size_; }
    float LineHeight() const override { return size_ * 1.2f; }
    float Ascent() const override { return size_ * 0.9f; }
    float MeasureWidth(const std::string& utf8) const override {
        float n = 0;
        // Counts code points, not bytes: ten characters at size 20 measure 110.
        for (size_t i = 0; i < utf8.size();) nextCodePoint(utf8, i), ++n;
        return n * size_ * 0.55f;
    }
    std::vector<GlyphQuad> LayoutLine(const std::string&) override { return {}; }
    std::shared_ptr<Texture> GlyphTexture() const override { return Texture::White(); }

private:
    int size_;
};

std::map<std::pair<std::string, int>, std::shared_ptr<Font>>& cache() {
    static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> fonts;
    return fonts;
}

}  // namespace

std::string Font::ResolvePath(const std::string& name) {
    fs::path asked(name);
    std::string stem = asked.stem().string();
    // A font shipped with the game wins.
    fs::path content = Paths::PackageDir();
    // The empty extension comes first, for names that already carry their own.
    for (const char* ext : {"", ".ttf", ".otf"}) {
        std::string candidate = (content / (name + ext)).string();
        if (exists(candidate)) return candidate;
    }
    if (auto shipped = findByStem(content / asked.parent_path(), stem); !shipped.empty()) return shipped;
    if (lower(name).find("opensans") != std::string::npos) {
        // First the weight asked for, then the regular face, before falling back to another
        // family.
        if (auto found = findByStem(kOpenSansDir, stem); !found.empty()) return found;
        if (auto regular = findByStem(kOpenSansDir, "OpenSans-Regular"); !regular.empty()) return regular;
    }
    for (const char* fallback : {kDisplayFace, kPlainFace})
        if (exists(fallback)) return fallback;
    return {};
}

std::shared_ptr<Font> Font::Get(const std::string& name, int pixelSize) {
    // Clamped before the key is made, so sizes 0 and 1 share one entry.
    pixelSize = std::clamp(pixelSize, 1, 512);
    auto key = std::make_pair(name, pixelSize);
    if (auto it = cache().find(key); it != cache().end()) return it->second;
    std::shared_ptr<Font> font;
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(std::string("can't start the font library: ") + TTF_GetError());
    std::string path = ResolvePath(name);
    TTF_Font* ttf = TTF_WasInit() && !path.empty() ? TTF_OpenFont(path.c_str(), pixelSize) : nullptr;
    if (ttf) {
        TTF_SetFontKerning(ttf, 1);
        font = std::make_shared<TtfFont>(ttf, pixelSize);
    } else {
        Log::Error("no font file for '" + name + "'" + (path.empty() ? "" : " (" + path + ": " + TTF_GetError() + ")"));
        font = std::make_shared<MissingFont>(pixelSize);
    }
    // A MissingFont is cached too: the error is logged once per name and size, and a file added
    // later goes unseen until ClearCache().
    cache()[key] = font;
    return font;
}

void Font::ClearCache() { cache().clear(); }

}  // namespace engine
