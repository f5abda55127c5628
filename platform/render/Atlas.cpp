/*
 * Maps sprite names to pixel rectangles on one texture and converts those to uvs. A separate
 * registry shares whole atlases by name; registering a name again replaces the earlier atlas,
 * which lives on while others hold it.
 */
#include "platform/render/Atlas.h"

#include "platform/core/Log.h"

namespace engine {

namespace {
std::map<std::string, std::shared_ptr<Atlas>>& registry() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static std::map<std::string, std::shared_ptr<Atlas>> atlases;
    return atlases;
}
}  // namespace

Atlas::Atlas(std::string name, std::shared_ptr<Texture> texture)
    : name_(std::move(name)), texture_(texture ? std::move(texture) : Texture::White()) {}

void Atlas::AddSprite(const std::string& name, SpriteRect rect) { sprites_[name] = rect; }

std::optional<SpriteRect> Atlas::GetSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    if (it == sprites_.end()) return std::nullopt;
    return it->second;
}

Rect Atlas::UvOf(const SpriteRect& sprite) const {
    // At least 1, so an empty texture does not divide by zero.
    float w = static_cast<float>(std::max(texture_->Width(), 1));
    float h = static_cast<float>(std::max(texture_->Height(), 1));
    // On a 100 by 100 texture, a sprite at x 10, y 20, 30 wide and 40 high gives x 0.1, y 1 -
    // 60/100 = 0.4, width 0.3, height 0.4.
    const Rect& p = sprite.pixels;
    // Pixel rows count from the top; uvs from the bottom.
    return {p.x / w, 1.0f - (p.y + p.height) / h, p.width / w, p.height / h};
}

void Atlas::Register(std::shared_ptr<Atlas> atlas) {
    if (!atlas) return;
    registry()[atlas->Name()] = std::move(atlas);
}

std::shared_ptr<Atlas> Atlas::Find(const std::string& name) {
    auto it = registry().find(name);
    return it == registry().end() ? nullptr : it->second;
}

void Atlas::ClearRegistry() { registry().clear(); }

}  // namespace engine
