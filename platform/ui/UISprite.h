#pragma once
// A widget showing one named sprite of an atlas.
#include <memory>
#include <string>

#include "platform/render/Atlas.h"
#include "platform/ui/UIBasicSprite.h"

namespace engine {

class UISprite : public UIBasicSprite {
public:
    const std::shared_ptr<Atlas>& GetAtlas() const { return atlas_; }
    void SetAtlas(std::shared_ptr<Atlas> atlas);
    // An atlas registered by content under that name (none when unknown, with an error line).
    void SetAtlas(const std::string& atlasName);
    const std::string& SpriteName() const { return spriteName_; }
    void SetSpriteName(const std::string& name);
    // The sprite's rectangle in the atlas, if the atlas has it.
    std::optional<SpriteRect> GetAtlasSprite() const;

    // Size of the sprite's pixels (the widget keeps its size when sliced).
    void MakePixelPerfect() override;
    std::shared_ptr<Texture> MainTexture() const override;

protected:
    void OnFill(UIGeometry& g) override;

private:
    std::shared_ptr<Atlas> atlas_;
    std::string spriteName_;
    std::string warnedName_;
};

}  // namespace engine
