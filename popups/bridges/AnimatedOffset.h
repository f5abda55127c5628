#pragma once
// Animates the offset of a material's main texture.
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "popups/bridges/AnimatedBridge.h"

class AnimatedOffset : public AnimatedBridge {
public:
    float offsetX = 0;
    float offsetY = 0;
    std::shared_ptr<engine::Material> material;

protected:
    void Apply() override;
};
