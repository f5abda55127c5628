#pragma once
// Ten quality levels by index (two banks of five steps: up to 1400 pixels and larger screens);
// the renderer reads the current one each frame.
#include <string>
#include <vector>

namespace engine {

struct QualityLevel {
    std::string name;
    int pixelLightCount;  // lights that light a mesh
    bool linearFiltering;  // textures on meshes: smooth or nearest texel
    bool mipmaps;
    // Lit shading: per-pixel highlights, reflections and normal maps, or per-vertex diffuse only.
    bool richShading;
    // Side of the key light's shadow map in texels; 0 draws blob shadows under small objects.
    int shadowMapSize;
};

class QualitySettings {
public:
    static int GetQualityLevel() { return level_; }
    // Out-of-range indices are clamped to the list.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static const std::vector<std::string>& Names();
    static const QualityLevel& Current();
    static int Count();
    static void Reset() { level_ = kDefaultLevel; }

private:
    static constexpr int kDefaultLevel = 3;
    inline static int level_ = kDefaultLevel;
};

}  // namespace engine
