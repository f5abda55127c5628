#pragma once
// Pictures drawn in code: a colour or height per texel from a function of uv (0..1, v up),
// and the smooth noise that gives painted surfaces their grain.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

class TexturePainter {
public:
    using ColorFn = std::function<Color(float u, float v)>;
    using HeightFn = std::function<float(float u, float v)>;

    // fn is sampled at texel centres; v = 0 is the bottom row, as meshes' uvs read it.
    static std::shared_ptr<Texture> Paint(const std::string& name, int width, int height, const ColorFn& fn);
    // The same into the w x h cell at (x0, y0) (pixels from the top left) of an RGBA picture
    // `stride` pixels wide: the cells of an atlas.
    static void PaintCell(std::vector<uint8_t>& rgba, int stride, int x0, int y0, int w, int h, const ColorFn& fn);
    // A normal map (xyz packed into rgb) of the height field; `strength` scales the slopes (height
    // units per uv unit). Edges wrap, so tiled maps stay seamless.
    static std::shared_ptr<Texture> Normals(const std::string& name, int width, int height, const HeightFn& fn,
                                            float strength);

    // Hermite step from 0 at edge0 to 1 at edge1; colours mixed (t clamped) and scaled (alpha kept).
    // Inline: painters call these for every texel.
    static float Smooth(float edge0, float edge1, float x) {
        float t = Mathf::Clamp01((x - edge0) / (edge1 - edge0));
        return t * t * (3 - 2 * t);
    }
    static Color Mix(Color a, Color b, float t) {
        t = Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
    static Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

    // A soft white disc fading to clear at its edge: particles and glows.
    static std::shared_ptr<Texture> Glow();

    // Value noise in 0..1, smooth, repeating every `period` cells when period > 0.
    static float Noise(float x, float y, unsigned seed = 0, int period = 0);
    // A few octaves of Noise, 0..1.
    static float Fractal(float x, float y, int octaves, unsigned seed = 0, int period = 0);
};

}  // namespace engine
