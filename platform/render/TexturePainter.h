#pragma once
// Pictures drawn in code: a colour or height per texel from a function of uv (0..1, v up),
// and the smooth noise that gives painted surfaces their grain.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

class TexturePainter {
public:
    using ColorFn = std::function<Color(float u, float v)>;
    using HeightFn = std::function<float(float u, float v)>;

    // fn is sampled at texel centres; v = 0 is the bottom row, as meshes' uvs read it.
    static std::shared_ptr<Texture> Paint(const std::string& name, int width, int height, const ColorFn& fn);
    // A normal map (xyz packed into rgb) of the height field; `strength` scales the slopes (height
    // units per uv unit). Edges wrap, so tiled maps stay seamless.
    static std::shared_ptr<Texture> Normals(const std::string& name, int width, int height, const HeightFn& fn,
                                            float strength);

    // Hermite step from 0 at edge0 to 1 at edge1; colours mixed (t clamped) and scaled (alpha kept).
    static float Smooth(float edge0, float edge1, float x);
    static Color Mix(Color a, Color b, float t);
    static Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

    // A soft white disc fading to clear at its edge: particles and glows.
    static std::shared_ptr<Texture> Glow();

    // Value noise in 0..1, smooth, repeating every `period` cells when period > 0.
    static float Noise(float x, float y, unsigned seed = 0, int period = 0);
    // A few octaves of Noise, 0..1.
    static float Fractal(float x, float y, int octaves, unsigned seed = 0, int period = 0);
};

}  // namespace engine
