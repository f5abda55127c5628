#pragma once
// A directional light (shines along its object's forward) or a point light with a range.
#include <vector>

#include "platform/core/Math.h"
#include "platform/engine/Component.h"

namespace engine {

enum class LightType { Directional, Point };

class Light : public Behaviour {
public:
    explicit Light(LightType type = LightType::Directional) : type_(type) {}
    ~Light() override;

    LightType Type() const { return type_; }
    void SetType(LightType type) { type_ = type; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float v) { intensity_ = v; }
    float Range() const { return range_; }
    void SetRange(float v) { range_ = v; }
    int CullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    // Enabled lights on active objects, in the order they were enabled.
    static const std::vector<Light*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    LightType type_;
    Color color_ = Color::white();
    float intensity_ = 1.0f;
    float range_ = 10.0f;
    int cullingMask_ = -1;
};

}  // namespace engine
