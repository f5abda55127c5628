#pragma once
// Paints the content's simple pictures from a JSON description of layers, into RGBA8 pixels.
//
//   {"size": [128, 128], "layers": [
//       {"gradient": {"top": [40, 40, 90], "bottom": [10, 10, 30]}},
//       {"checker": {"cell": 16, "color": [255, 255, 255, 40]}},
//       {"stripes": {"width": 12, "color": [255, 255, 255, 60], "vertical": false}},
//       {"disc": {"center": [64, 64], "radius": 50, "color": [220, 60, 60], "border": [255, 255, 255], "borderWidth": 4}},
//       {"polygon": {"points": [[64, 8], [120, 64], [64, 120], [8, 64]], "color": [...]}},
//       {"star": {"center": [64, 64], "outer": 50, "inner": 22, "points": 5, "color": [...]}},
//       {"arch": {"left": 20, "right": 108, "top": 20, "bottom": 120, "color": [...]}}]}
//
// Colours are [r, g, b] or [r, g, b, a]; shapes are drawn with 4x4 samples per pixel.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

class Painter {
public:
    // Throws std::runtime_error for a description it can't paint.
    static Picture Paint(const nlohmann::ordered_json& description);
    // PNG bytes of the picture.
    static std::vector<uint8_t> EncodePng(const Picture& picture);
};
