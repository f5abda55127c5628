/*
 * Shows a texture, or the part of it the UV rectangle selects, by handing the sprite base class
 * its size in pixels; each real change marks the geometry for rebuilding.
 */
#include "platform/ui/UITexture.h"

namespace engine {

void UITexture::SetMainTexture(std::shared_ptr<Texture> texture) {
    if (texture == texture_) return;
    texture_ = std::move(texture);
    MarkAsChanged();
}

void UITexture::SetUvRect(Rect uv) {
    if (uv == uvRect_) return;
    uvRect_ = uv;
    MarkAsChanged();
}

void UITexture::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    // A sliced picture is meant to stretch, so it keeps its size. Otherwise a 256x128 texture with
    // a UV width of 0.5 gives 128x128.
    if (!texture_ || GetType() == Type::Sliced) return;
    SetDimensions(Mathf::RoundToInt(texture_->Width() * uvRect_.width), Mathf::RoundToInt(texture_->Height() * uvRect_.height));
}

void UITexture::OnFill(UIGeometry& g) {
    // Without a texture it is a plain rectangle of its colour.
    if (!texture_) return FillPicture(g, uvRect_, {}, {1, 1});
    Vector2 px{texture_->Width() * uvRect_.width, texture_->Height() * uvRect_.height};
    FillPicture(g, uvRect_, border, px);
}

}  // namespace engine
