/*
 * Paints a picture from a JSON description and encodes it as a PNG. Paint starts with a
 * transparent canvas and applies the layers in list order, each blended over the result so far, so
 * later layers cover earlier ones. Gradients, checkers and stripes colour whole pixels, while
 * discs, polygons, stars and arches go through FillShape for smooth edges; both routes write
 * pixels through Blend. A malformed description ends in an exception, not in a partial picture.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include <png.h>

namespace {

using json = nlohmann::ordered_json;

// Channels run from 0 to 255, alpha included. They are doubles so that gradient steps aren't
// rounded before blending.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 255;
};

Rgba ReadColor(const json& j) {
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) throw std::runtime_error("a colour is [r, g, b] or [r, g, b, a]");
    Rgba c{j[0].get<double>(), j[1].get<double>(), j[2].get<double>(), j.size() == 4 ? j[3].get<double>() : 255.0};
    return c;
}

void Blend(Picture& p, int x, int y, const Rgba& c, double coverage) {
    if (x < 0 || y < 0 || x >= p.width || y >= p.height || coverage <= 0) return;
    double a = c.a / 255.0 * coverage;
    uint8_t* px = &p.rgba[(static_cast<size_t>(y) * p.width + x) * 4];
    auto mix = [a](uint8_t dst, double src) { return static_cast<uint8_t>(std::lround(dst * (1 - a) + src * a)); };
    px[0] = mix(px[0], c.r);
    px[1] = mix(px[1], c.g);
    px[2] = mix(px[2], c.b);
    px[3] = static_cast<uint8_t>(std::lround(px[3] * (1 - a) + 255 * a));
}

// Fills the pixels where `inside` holds, with 4x4 samples per pixel for smooth edges.
void FillShape(Picture& p, const Rgba& c, const std::function<bool(double, double)>& inside) {
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            int hits = 0;
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel each way, and 8 hits of 16
            // give coverage 0.5. Pixel x spans x to x + 1, so a shape edge at a whole number falls
            // between two pixels and stays sharp.
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    if (inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++hits;
            Blend(p, x, y, c, hits / 16.0);
        }
}

// Even-odd test: each edge crossed by a ray going right from the point flips the answer. In a
// square from 18 to 46, the point (20, 30) crosses only the right edge, so it is inside.
bool InPolygon(const std::vector<std::pair<double, double>>& pts, double x, double y) {
    bool in = false;
    // j trails i and starts at the last point, so the closing edge is tested too.
    for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        auto [xi, yi] = pts[i];
        auto [xj, yj] = pts[j];
        // The first test skips horizontal edges, so the division by yj - yi never meets zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
    }
    return in;
}

void Gradient(Picture& p, const json& l) {
    Rgba top = ReadColor(l.at("top")), bottom = ReadColor(l.at("bottom"));
    for (int y = 0; y < p.height; ++y) {
        // Dividing by height - 1 makes the last row exactly the bottom colour: with height 5, row
        // 1 gets t = 0.25 and row 4 gets 1. A picture one row high takes the top colour.
        double t = p.height > 1 ? static_cast<double>(y) / (p.height - 1) : 0;
        Rgba c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t, top.b + (bottom.b - top.b) * t,
               top.a + (bottom.a - top.a) * t};
        for (int x = 0; x < p.width; ++x) Blend(p, x, y, c, 1);
    }
}

void Checker(Picture& p, const json& l) {
    // At least 1, because the cell size is a divisor below.
    int cell = std::max(1, l.at("cell").get<int>());
    Rgba c = ReadColor(l.at("color"));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (((x / cell) + (y / cell)) % 2 == 0) Blend(p, x, y, c, 1);
}

void Stripes(Picture& p, const json& l) {
    int width = std::max(1, l.at("width").get<int>());
    bool vertical = l.value("vertical", false);
    Rgba c = ReadColor(l.at("color"));
    // Bands run across the picture unless "vertical" is set. With width 4, rows 0 to 3 are painted
    // and rows 4 to 7 are not.
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            if (((vertical ? x : y) / width) % 2 == 0) Blend(p, x, y, c, 1);
}

void Disc(Picture& p, const json& l) {
    double cx = l.at("center")[0].get<double>(), cy = l.at("center")[1].get<double>(), r = l.at("radius").get<double>();
    double bw = l.value("borderWidth", 0.0);
    // The border is a full disc with the smaller fill on top: radius 30 and borderWidth 3 leave a
    // fill of radius 27. A see-through fill therefore shows the border colour. Without "border"
    // the width is ignored and the fill keeps the full radius.
    if (bw > 0 && l.contains("border")) {
        FillShape(p, ReadColor(l["border"]), [&](double x, double y) { return std::hypot(x - cx, y - cy) <= r; });
        r -= bw;
    }
    FillShape(p, ReadColor(l.at("color")), [&](double x, double y) { return std::hypot(x - cx, y - cy) <= r; });
}

void Polygon(Picture& p, const std::vector<std::pair<double, double>>& pts, const Rgba& c) {
    if (pts.size() < 3) throw std::runtime_error("a polygon needs three points");
    FillShape(p, c, [&](double x, double y) { return InPolygon(pts, x, y); });
}

void PolygonLayer(Picture& p, const json& l) {
    std::vector<std::pair<double, double>> pts;
    for (auto& pt : l.at("points")) pts.emplace_back(pt[0].get<double>(), pt[1].get<double>());
    Polygon(p, pts, ReadColor(l.at("color")));
}

void Star(Picture& p, const json& l) {
    double cx = l.at("center")[0].get<double>(), cy = l.at("center")[1].get<double>();
    double outer = l.at("outer").get<double>(), inner = l.at("inner").get<double>();
    int n = std::max(3, l.value("points", 5));
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 2 * n; ++i) {
        // Starts straight up, since y grows downwards, and alternates outer and inner corners.
        // Five points make 10 corners, 36 degrees apart.
        double angle = -M_PI / 2 + i * M_PI / n;
        double r = i % 2 == 0 ? outer : inner;
        pts.emplace_back(cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    Polygon(p, pts, ReadColor(l.at("color")));
}

void Arch(Picture& p, const json& l) {
    double left = l.at("left").get<double>(), right = l.at("right").get<double>();
    double top = l.at("top").get<double>(), bottom = l.at("bottom").get<double>();
    // The top is a half circle as wide as the arch. With left 10, right 30 and top 5, its radius
    // is 10 and its centre (20, 15); from y = 15 down to the bottom the full width is filled.
    double r = (right - left) / 2, cx = left + r, cy = top + r;
    FillShape(p, ReadColor(l.at("color")), [&](double x, double y) {
        if (x < left || x > right || y > bottom) return false;
        return y >= cy || std::hypot(x - cx, y - cy) <= r;
    });
}

}  // namespace

Picture Painter::Paint(const json& description) {
    Picture p;
    const json& size = description.at("size");
    p.width = size.at(0).get<int>();
    p.height = size.at(1).get<int>();
    // Checked before allocating, which caps the pixel buffer at 4096 x 4096 x 4 bytes, or 64 MiB.
    if (p.width <= 0 || p.height <= 0 || p.width > 4096 || p.height > 4096)
        throw std::runtime_error("a picture's size must be between 1 and 4096");
    p.rgba.assign(static_cast<size_t>(p.width) * p.height * 4, 0);
    for (const json& layer : description.value("layers", json::array())) {
        // The single member's name is the layer's kind and its value holds the settings, so
        // begin() below is the whole layer.
        if (!layer.is_object() || layer.size() != 1) throw std::runtime_error("a layer is an object with one member");
        const std::string kind = layer.begin().key();
        const json& l = layer.begin().value();
        if (kind == "gradient") Gradient(p, l);
        else if (kind == "checker") Checker(p, l);
        else if (kind == "stripes") Stripes(p, l);
        else if (kind == "disc") Disc(p, l);
        else if (kind == "polygon") PolygonLayer(p, l);
        else if (kind == "star") Star(p, l);
        else if (kind == "arch") Arch(p, l);
        else throw std::runtime_error("unknown layer \"" + kind + "\"");
    }
    return p;
}

std::vector<uint8_t> Painter::EncodePng(const Picture& picture) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(picture.width);
    image.height = static_cast<png_uint_32>(picture.height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    // Measures first, then writes into a buffer of that size. The row stride 0 means tightly
    // packed rows, so rgba must hold width x height x 4 bytes, as Paint leaves it.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, picture.rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("can't encode a PNG: ") + image.message);
    std::vector<uint8_t> out(size);
    if (!png_image_write_to_memory(&image, out.data(), &size, 0, picture.rgba.data(), 0, nullptr))
        throw std::runtime_error(std::string("can't encode a PNG: ") + image.message);
    out.resize(size);
    return out;
}
