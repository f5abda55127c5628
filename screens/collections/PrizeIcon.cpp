/*
 * Shows a prize picture from a bundle by name, and loads the icon template from a downloaded
 * bundle. The two are separate: SetSpriteName only looks a picture up, while LoadTemplate waits
 * for a download.
 */
#include "screens/collections/PrizeIcon.h"

#include <algorithm>

#include "framework/log/Logger.h"
#include "framework/log/LoggerGroups.h"
#include "framework/content/Bundles/Loader.h"
#include "framework/content/DownloadManager.h"
#include "game_core/catalog/PrizesData.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/UITexture.h"
#include "screens/BundlePictures.h"

void PrizeIcon::SetSpriteName(const std::string& name) {
    spriteName = name;
    std::string picture = name;
    // Pictures are looked up without dashes, so "a-b-1" is sought as "ab1"; spriteName keeps the
    // name as given.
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

// The title and data are held by value across the wait, but loader and spriteTemplate are
// references, so the caller's variables must outlive the routine. A null spriteTemplate afterwards
// means that no template was obtained.
engine::Routine PrizeIcon::LoadTemplate(std::string title, std::shared_ptr<PrizesData> data,
                                        std::unique_ptr<Bundles::Loader>& loader, engine::GameObject*& spriteTemplate) {
    spriteTemplate = nullptr;
    if (!data) {
        Logger::LogErrorFormat("PrizesData is null game:{0}", LoggerGroups::UNGROUPED, title);
        co_return;
    }
    AssetBundleObject icons;  // (no conditional temporaries in a routine: GCC 12 mishandles them)
    if (data->Icons) icons = *data->Icons;
    auto next = std::make_unique<Bundles::Loader>(DownloadManager::Instance(), icons);
    if (loader) loader->Dispose();
    loader = std::move(next);
    co_await loader->Load();
    // The loader belongs to the caller, who may have emptied it during the wait, so it is tested
    // before its error is read.
    if (!loader || !loader->Error().empty()) co_return;
    DownloadManager* downloads = DownloadManager::Instance();
    spriteTemplate = downloads ? downloads->LoadAssetFromAssetBundle<engine::GameObject>(icons.Name, icons.AssetBundleUrl) : nullptr;
}
