/*
 * Looks up a named sprite in an atlas and hands its UVs, border and pixel size to the base class
 * for drawing. The lookup is repeated on each use, so a new atlas or name only has to mark the
 * widget as changed.
 */
#include "platform/ui/UISprite.h"

#include "platform/core/Log.h"
#include "platform/engine/GameObject.h"

namespace engine {

void UISprite::SetAtlas(std::shared_ptr<Atlas> atlas) {
    if (atlas == atlas_) return;
    atlas_ = std::move(atlas);
    MarkAsChanged();
}

void UISprite::SetAtlas(const std::string& atlasName) {
    auto atlas = Atlas::Find(atlasName);
    if (!atlas) Log::Error("UI atlas not found: \"" + atlasName + "\"");
    // An unknown name still goes through and clears the atlas, so the widget draws nothing instead
    // of keeping its old picture.
    SetAtlas(atlas);
}

void UISprite::SetSpriteName(const std::string& name) {
    if (name == spriteName_) return;
    spriteName_ = name;
    MarkAsChanged();
}

std::optional<SpriteRect> UISprite::GetAtlasSprite() const {
    if (!atlas_) return std::nullopt;
    return atlas_->GetSprite(spriteName_);
}

std::shared_ptr<Texture> UISprite::MainTexture() const { return atlas_ ? atlas_->GetTexture() : nullptr; }

void UISprite::MakePixelPerfect() {
    UIWidget::MakePixelPerfect();
    // A sliced sprite keeps the size it was given; only the base class's adjustment applies to it.
    if (GetType() == Type::Sliced) return;
    if (auto s = GetAtlasSprite())
        SetDimensions(Mathf::RoundToInt(s->pixels.width), Mathf::RoundToInt(s->pixels.height));
}

void UISprite::OnFill(UIGeometry& g) {
    auto sprite = GetAtlasSprite();
    if (!sprite) {
        // Drawn as nothing; said once per name so a missing picture is found without flooding the log.
        if (atlas_ && !spriteName_.empty() && warnedName_ != spriteName_) {
            warnedName_ = spriteName_;
            Log::Warning("sprite \"" + spriteName_ + "\" is not in atlas \"" + atlas_->Name() + "\" (" +
                         gameObject()->Name() + ")");
        }
        return;
    }
    // A sprite is found only when atlas_ is set, so the pointer needs no check here.
    FillPicture(g, atlas_->UvOf(*sprite), sprite->border, {sprite->pixels.width, sprite->pixels.height});
}

}  // namespace engine
