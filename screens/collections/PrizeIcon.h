#pragma once
// The sprite template of a prize icon bundle: shows the bundle's picture of one prize and colour,
// named "Candy-Blue" (the picture itself is "CandyBlue").
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace engine {
class UITexture;
}

class PrizeIcon : public engine::Behaviour {
public:
    static constexpr const char* Builder = "PrizeIcon";
    static constexpr int Size = 64;

    std::string bundleName;
    engine::Ref<engine::UITexture> texture;

    void SetSpriteName(const std::string& name);
    const std::string& SpriteName() const { return spriteName; }
    bool HasPicture() const;

private:
    std::string spriteName;
};
