#pragma once
// A texture with named sprite rectangles (pixels, origin top left) and nine-slice borders.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace engine {

struct SpriteRect {
    Rect pixels;           // inside the atlas texture, origin at the top left
    Vector4 border{};      // left, bottom, right, top in pixels (nine-slice)
};

class Atlas {
public:
    Atlas(std::string name, std::shared_ptr<Texture> texture);
    const std::string& Name() const { return name_; }
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    void AddSprite(const std::string& name, SpriteRect rect);
    std::optional<SpriteRect> GetSprite(const std::string& name) const;
    bool HasSprite(const std::string& name) const { return sprites_.count(name) > 0; }
    const std::map<std::string, SpriteRect>& Sprites() const { return sprites_; }
    // UV rectangle (0..1, origin bottom left as GL samples) of a sprite's pixels.
    Rect UvOf(const SpriteRect& sprite) const;

    // Atlases by name ("Common", "Hud" ...), registered by content.
    static void Register(std::shared_ptr<Atlas> atlas);
    static std::shared_ptr<Atlas> Find(const std::string& name);
    static void ClearRegistry();

private:
    std::string name_;
    std::shared_ptr<Texture> texture_;
    std::map<std::string, SpriteRect> sprites_;
};

}  // namespace engine
