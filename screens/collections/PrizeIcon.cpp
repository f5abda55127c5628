#include "screens/collections/PrizeIcon.h"

#include <algorithm>

#include "platform/ui/UITexture.h"
#include "screens/BundlePictures.h"

void PrizeIcon::SetSpriteName(const std::string& name) {
    spriteName = name;
    std::string picture = name;
    picture.erase(std::remove(picture.begin(), picture.end(), '-'), picture.end());
    if (auto* t = texture.Get()) {
        auto found = BundlePictures::Find(bundleName, picture);
        t->SetMainTexture(found);
        t->SetDimensions(Size, Size);
    }
}

bool PrizeIcon::HasPicture() const {
    auto* t = texture.Get();
    return t && t->GetMainTexture();
}
