#pragma once
// A picture of a bundle that is loaded now, for content built from bundle templates (portal art,
// prize icons): their builders name the bundle and the picture.
#include <memory>
#include <string>

namespace engine {
class Texture;
}

class BundlePictures {
public:
    // None when the bundle is not loaded or has no such picture.
    static std::shared_ptr<engine::Texture> Find(const std::string& bundleName, const std::string& picture);
};
