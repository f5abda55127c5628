#pragma once
// Animates a colour of a material: its main colour, or the colour property named `colorName`.
#include <memory>
#include <string>

#include "platform/render/Material.h"
#include "popups/bridges/AnimatedBridge.h"

class AnimatedMaterialColor : public AnimatedBridge {
public:
    engine::Color color = engine::Color::white();
    std::string colorName;
    std::shared_ptr<engine::Material> material;

protected:
    void Apply() override;
};
