#pragma once
// The sprite template of a prize icon bundle: shows the bundle's picture of one prize and colour,
// named "Candy-Blue" (the picture itself is "CandyBlue").
#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace Bundles {
class Loader;
}
namespace engine {
class GameObject;
class UITexture;
}  // namespace engine
class PrizesData;

class PrizeIcon : public engine::Behaviour {
public:
    static constexpr const char* Builder = "PrizeIcon";
    static constexpr int Size = 64;

    std::string bundleName;
    engine::Ref<engine::UITexture> texture;

    void SetSpriteName(const std::string& name);
    const std::string& SpriteName() const { return spriteName; }
    bool HasPicture() const;

    // Loads the icon bundle of a prize catalogue through a new `loader` (the one there is
    // disposed) and answers its sprite template, or none: without data (an error line naming
    // `title`) or when the bundle fails.
    static engine::Routine LoadTemplate(std::string title, std::shared_ptr<PrizesData> data,
                                        std::unique_ptr<Bundles::Loader>& loader, engine::GameObject*& spriteTemplate);

private:
    std::string spriteName;
};
