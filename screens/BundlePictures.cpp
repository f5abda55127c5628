/*
 * Stops at the first loaded bundle with the given name, so a picture missing there is not sought
 * in others.
 */
#include "screens/BundlePictures.h"

#include "platform/bundles/AssetBundle.h"

std::shared_ptr<engine::Texture> BundlePictures::Find(const std::string& bundleName, const std::string& picture) {
    for (const auto& bundle : engine::AssetBundle::GetAllLoadedAssetBundles())
        if (bundle && bundle->Name() == bundleName) return bundle->LoadAsset<engine::Texture>(picture);
    return nullptr;
}
