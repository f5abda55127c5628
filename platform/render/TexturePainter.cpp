/*
 * Makes textures from functions instead of files. Paint and PaintCell call a colour function at
 * each texel centre, and Normals turns a height function into a normal map; u and v run from 0 to
 * 1, with v upwards while rows are stored from the top. Noise and Fractal give repeatable values
 * to build such functions from, because they depend only on their arguments.
 */
#include "platform/render/TexturePainter.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Clamps first, then rounds to nearest: 0.5 gives 127.5 and so 128.
uint8_t byte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Mixes the cell and seed with unsigned arithmetic, where overflow wraps by definition. The low 24
// bits fit a float exactly, so the result covers 0 to 1 with both ends included.
float hash(int x, int y, unsigned seed) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / static_cast<float>(0xffffff);
}

}  // namespace

std::shared_ptr<Texture> TexturePainter::Paint(const std::string& name, int width, int height, const ColorFn& fn) {
    width = std::max(width, 1), height = std::max(height, 1);
    std::vector<uint8_t> px(static_cast<size_t>(width) * height * 4);
    PaintCell(px, width, 0, 0, width, height, fn);
    return std::make_shared<Texture>(name, width, height, std::move(px));
}

void TexturePainter::PaintCell(std::vector<uint8_t>& rgba, int stride, int x0, int y0, int w, int h, const ColorFn& fn) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t at = (static_cast<size_t>(y0 + y) * stride + x0 + x) * 4;
            // Cells may hang over the edges: texels outside the buffer are skipped before fn is
            // called. The x test matters because a column past the stride would land in the next
            // row.
            if (x0 + x < 0 || x0 + x >= stride || y0 + y < 0 || at + 4 > rgba.size()) continue;
            // Rows are stored from the top; v runs up.
            Color c = fn((x + 0.5f) / w, 1.0f - (y + 0.5f) / h);
            uint8_t* p = &rgba[at];
            p[0] = byte(c.r), p[1] = byte(c.g), p[2] = byte(c.b), p[3] = byte(c.a);
        }
}

std::shared_ptr<Texture> TexturePainter::Normals(const std::string& name, int width, int height, const HeightFn& fn,
                                                 float strength) {
    width = std::max(width, 1), height = std::max(height, 1);
    std::vector<float> h(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) h[static_cast<size_t>(y) * width + x] = fn((x + 0.5f) / width, (y + 0.5f) / height);
    // Neighbours wrap round the edges, -1 to the last column and width to 0, so the normals of a
    // repeating height function tile without a seam.
    auto at = [&](int x, int y) { return h[static_cast<size_t>((y + height) % height) * width + (x + width) % width]; };
    std::vector<uint8_t> px(h.size() * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The two samples lie 2 / width apart, so times half the width gives the slope per
            // unit of u: at width 64 the difference is multiplied by 32. A flat area gives the
            // normal (0, 0, 1), stored as 128, 128, 255.
            float du = (at(x + 1, y) - at(x - 1, y)) * 0.5f * width * strength;
            float dv = (at(x, y + 1) - at(x, y - 1)) * 0.5f * height * strength;
            Vector3 n = Vector3{-du, -dv, 1}.Normalized();
            // Stored from the top: the row sampled at v lands where Paint would put it.
            uint8_t* p = &px[(static_cast<size_t>(height - 1 - y) * width + x) * 4];
            p[0] = byte(n.x * 0.5f + 0.5f), p[1] = byte(n.y * 0.5f + 0.5f), p[2] = byte(n.z * 0.5f + 0.5f), p[3] = 255;
        }
    return std::make_shared<Texture>(name, width, height, std::move(px));
}

std::shared_ptr<Texture> TexturePainter::Glow() {
    static const std::shared_ptr<Texture> glow = Paint("Glow", 64, 64, [](float u, float v) {
        float dx = u * 2 - 1, dy = v * 2 - 1;
        // Capped at 1 so the alpha is 0 from the circle's edge out to the corners; the centre
        // tends to 1, and r2 = 0.5 gives about 0.14.
        float r2 = std::min(1.0f, dx * dx + dy * dy);
        float a = (1 - r2) * (1 - r2);
        return Color{1, 1, 1, a * a * 0.6f + a * 0.4f};
    });
    return glow;
}

float TexturePainter::Noise(float x, float y, unsigned seed, int period) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    // The second remainder handles negative cells: with period 4, -1 becomes 3. A period of 0 or
    // less turns repeating off.
    auto wrap = [period](int v) { return period > 0 ? ((v % period) + period) % period : v; };
    // Smoothstep has zero slope at 0 and 1, so the cell borders don't show as creases.
    auto s = [](float t) { return t * t * (3 - 2 * t); };
    float a = hash(wrap(x0), wrap(y0), seed), b = hash(wrap(x0 + 1), wrap(y0), seed);
    float c = hash(wrap(x0), wrap(y0 + 1), seed), d = hash(wrap(x0 + 1), wrap(y0 + 1), seed);
    float top = a + (b - a) * s(fx), bottom = c + (d - c) * s(fx);
    return top + (bottom - top) * s(fy);
}

float TexturePainter::Fractal(float x, float y, int octaves, unsigned seed, int period) {
    float sum = 0, weight = 0, amplitude = 1;
    for (int i = 0; i < octaves; ++i) {
        sum += Noise(x, y, seed + i * 17u, period) * amplitude;
        weight += amplitude;
        x *= 2, y *= 2, amplitude *= 0.5f;
        // The period doubles along with the coordinates, so each octave still repeats over the
        // same span of the original x and y.
        if (period > 0) period *= 2;
    }
    // Dividing by the summed amplitudes, 1.75 for three octaves, keeps the result within 0 to 1;
    // no octaves give 0.
    return weight > 0 ? sum / weight : 0;
}

}  // namespace engine
