#pragma once
// A widget showing a whole texture (or the part `uvRect` selects).
#include "platform/ui/UIBasicSprite.h"

namespace engine {

class UITexture : public UIBasicSprite {
public:
    const std::shared_ptr<Texture>& GetMainTexture() const { return texture_; }
    void SetMainTexture(std::shared_ptr<Texture> texture);
    Rect UvRect() const { return uvRect_; }
    void SetUvRect(Rect uv);
    // Nine-slice borders in texture pixels (left, bottom, right, top).
    Vector4 border{};

    void MakePixelPerfect() override;
    std::shared_ptr<Texture> MainTexture() const override { return texture_; }

protected:
    void OnFill(UIGeometry& g) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
