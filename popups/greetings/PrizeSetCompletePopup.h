#pragma once
// Announces a completed set of prizes of one category with its four coloured prizes, and grants
// one bottle, from the Upgrade button or the close button alike. The prize pictures are made once per popup object and renamed on later showings.
#include <map>
#include <memory>
#include <string>

#include "game_core/catalog/Sort.h"
#include "platform/ui/UISprite.h"
#include "popups/AnimatorPopup.h"

class PrizesData;
namespace Bundles {
class Loader;
}

class PrizeSetCompletePopup : public AnimatorPopup {
public:
    // Set in the template.
    engine::Ref<engine::UIButton> UpgradeButton;
    engine::Ref<engine::GameObject> Prizes;
    engine::Ref<engine::GameObject> Loading;
    engine::Ref<engine::GameObject> Blue, Green, Red, Purple;
    engine::Ref<engine::UISprite> Icon;

    PrizeSetCompletePopup();
    ~PrizeSetCompletePopup() override;

    PopupType GetPopupType() const override { return PopupType::PrizeSetComplete; }
    void SetCategoryOfPrize(const std::string& category, std::shared_ptr<PrizesData> prizesData);
    void Show() override;
    void OnClickUpgrade();
    engine::UISprite* CachedSprite(Tollgrove::Enums::Sort colour) const;

protected:
    void OnCreated() override;
    void ShowingAnimationFinished(AnimatorPopup* popup) override;
    void OnClickCloseButton() override;
    void HideAnimationFinished() override;

private:
    engine::Routine IconRoutine();
    void CreatePrizes(engine::GameObject* prefab);

    std::string categoryOfPrize;
    std::map<Tollgrove::Enums::Sort, engine::Ref<engine::GameObject>> sortToObject;
    std::map<Tollgrove::Enums::Sort, engine::Ref<engine::UISprite>> cachedObjects;
    std::shared_ptr<PrizesData> prizesData;
    std::unique_ptr<Bundles::Loader> loader;
};
