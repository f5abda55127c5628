/*
 * Loads the set's prize pictures from an asset bundle, shows them in four coloured holders and
 * grants one bottle on the way out. SetCategoryOfPrize must come before Show, because the loading
 * routine reads its data. The first showing starts that routine after the show animation, later
 * ones start it at once, and CreatePrizes reuses the sprites it made before. Hiding puts the
 * loading look back and drops the loader.
 */
#include "popups/greetings/PrizeSetCompletePopup.h"

#include "framework/log/Logger.h"
#include "framework/SceneObjectUtility.h"
#include "framework/content/Bundles/Loader.h"
#include "framework/content/DownloadManager.h"
#include "game_core/Const.h"
#include "framework/EnumNames.h"
#include "game_core/player/Player.h"
#include "game_core/features/ScoreMagicPotion.h"
#include "game_core/table/Spawner.h"
#include "game_core/catalog/PrizesData.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/engine/Transform.h"
#include "popups/PopupsManager.h"

using Tollgrove::Enums::Sort;

// Defined here and not in the header because the unique_ptr member needs the full Bundles::Loader
// type to destroy it, and the header only declares that class.
PrizeSetCompletePopup::PrizeSetCompletePopup() = default;
PrizeSetCompletePopup::~PrizeSetCompletePopup() = default;

void PrizeSetCompletePopup::OnCreated() {
    AnimatorPopup::OnCreated();
    if (auto* button = UpgradeButton.Get()) SceneObjectUtility::SetEventDelegate(button, [this] { OnClickUpgrade(); });
    cachedObjects.clear();
    sortToObject = {{Sort::Blue, Blue}, {Sort::Green, Green}, {Sort::Red, Red}, {Sort::Purple, Purple}};
}

void PrizeSetCompletePopup::SetCategoryOfPrize(const std::string& category, std::shared_ptr<PrizesData> data) {
    categoryOfPrize = category;
    prizesData = std::move(data);
}

// Looks up with find and not operator[], which would add an empty entry; Show and
// ShowingAnimationFinished choose when to load by whether this map is empty.
engine::UISprite* PrizeSetCompletePopup::CachedSprite(Sort colour) const {
    auto it = cachedObjects.find(colour);
    return it == cachedObjects.end() ? nullptr : it->second.Get();
}

void PrizeSetCompletePopup::Show() {
    AnimatorPopup::Show();
    if (auto* icon = Icon.Get()) icon->SetEnabled(true);
    // Sprites from an earlier showing still carry that set's pictures, so the renaming starts
    // together with the animation.
    if (!cachedObjects.empty()) StartRoutine(IconRoutine());
}

void PrizeSetCompletePopup::ShowingAnimationFinished(AnimatorPopup* popup) {
    AnimatorPopup::ShowingAnimationFinished(popup);
    // Only for a popup that has no sprites yet; with sprites Show has already started the routine,
    // and a second start would load the bundle twice.
    if (cachedObjects.empty()) StartRoutine(IconRoutine());
}

engine::Routine PrizeSetCompletePopup::IconRoutine() {
    if (!prizesData || !prizesData->Icons) {
        Logger::LogError("PrizesData is null");
        co_return;
    }
    DownloadManager* downloads = DownloadManager::Instance();
    if (!downloads) co_return;
    // Copied, so that the name and URL used after the wait are those of the bundle that was
    // loaded, even if SetCategoryOfPrize replaces the data meanwhile.
    AssetBundleObject icons = *prizesData->Icons;
    loader = std::make_unique<Bundles::Loader>(downloads, icons);
    co_await loader->Load();
    if (auto* look = Prizes.Get()) look->SetActive(true);
    if (auto* look = Loading.Get()) look->SetActive(false);
    // The loader is tested again because HideAnimationFinished may have reset it during the wait;
    // that counts as not loaded.
    bool loaded = loader && loader->Error().empty();
    if (loader) loader->Dispose();
    // After a failed load no sprites are made or renamed. If there were none before, the map stays
    // empty and the next showing again waits for its animation.
    if (!loaded || !DownloadManager::Instance()) co_return;
    CreatePrizes(DownloadManager::Instance()->LoadAssetFromAssetBundle<engine::GameObject>(icons.Name, icons.AssetBundleUrl));
}

void PrizeSetCompletePopup::CreatePrizes(engine::GameObject* prefab) {
    auto* templateSprite = prefab ? prefab->GetComponent<engine::UISprite>() : nullptr;
    if (!templateSprite) return;
    for (Sort colour : Const::Game::Colors) {
        engine::GameObject* parent = sortToObject[colour].Get();
        if (!parent) continue;
        engine::UISprite* sprite = CachedSprite(colour);
        // A stored sprite is reused only while its holder still has a child; otherwise a new one
        // is made and replaces the entry.
        if (!sprite || parent->transform()->Children().empty()) {
            engine::GameObject* made = engine::Instantiate(prefab, parent->transform());
            sprite = made ? made->GetComponent<engine::UISprite>() : nullptr;
            if (!sprite) continue;
            cachedObjects[colour] = sprite;
        }
        // A reused sprite came from an earlier prefab, so it takes this one's atlas. Atlas and
        // name are set before MakePixelPerfect, which sizes the sprite by its picture.
        sprite->SetAtlas(templateSprite->GetAtlas());
        sprite->SetSpriteName(categoryOfPrize + "-" + std::string(EnumText::Of(colour)));
        sprite->SetDepth(15);
        sprite->MakePixelPerfect();
    }
}

void PrizeSetCompletePopup::OnClickUpgrade() {
    // Once hiding has begun, further presses are ignored, so one showing can't grant a second
    // bottle.
    if (IsHiding()) return;
    // The set's bottle flies as the magic potion to the prizes button and on into the upgrades tab.
    engine::Transform* t = Tollgrove::Spawners::Spawner::Spawn(PopupsManager::PoolName, ScoreMagicPotion::SCORE_MAGIC_POTION_ANIM);
    if (auto* potion = t ? t->gameObject()->GetComponent<ScoreMagicPotion>() : nullptr) {
        potion->InitPosition(0);
        potion->Show(ScoreMagicPotion::SCORE_MAGIC_POTION_ANIM);
    } else if (Player* p = Player::Instance(); p && p->Info) {
        p->SetBottles(p->Bottles() + 1);  // no potion to carry it
    }
    // Show enables the icon again for the next showing.
    if (auto* icon = Icon.Get()) icon->SetEnabled(false);
    Hide();
}

void PrizeSetCompletePopup::OnClickCloseButton() {
    if (IsHiding()) return;
    AnimatorPopup::OnClickCloseButton();
    // No potion flies on this way out, so the bottle is added directly; without a player or its
    // Info nothing is added.
    if (Player* p = Player::Instance(); p && p->Info) p->SetBottles(p->Bottles() + 1);
}

void PrizeSetCompletePopup::HideAnimationFinished() {
    AnimatorPopup::HideAnimationFinished();
    // The popup object is shown again later, so it is left in its loading look until the next
    // bundle has been waited for.
    if (auto* look = Prizes.Get()) look->SetActive(false);
    if (auto* look = Loading.Get()) look->SetActive(true);
    if (loader) {
        loader->Dispose();
        loader.reset();
    }
}
