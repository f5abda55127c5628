#pragma once
// The ad test popup: switches the configuration between the release and the debug server and lists
// every ad provider (without the interval filter) with, per placement and ad type, a row that asks
// whether an ad can show, shows it and loads it. Rows are drawn in the debug overlay and made
// afresh at every showing.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ads/IAdProvider.h"
#include "popups/AnimatorPopup.h"

class ITagConfigProvider;
class OffersManager;

class TestAdPopup : public AnimatorPopup {
public:
    // One checker row: a placement's ad type.
    struct AdChecker {
        std::string adType, placement, tag;
        IAdProvider* adProvider = nullptr;
        bool rewarded = false;
        std::string state;
        engine::Subscription loaded;
        void Check();
        void ShowAd();
        void Load();
    };
    struct AdProviderView {
        std::string providerName;
        IAdProvider* provider = nullptr;
        std::string lastMessage;
        std::vector<std::unique_ptr<AdChecker>> checkers;
    };

    PopupType GetPopupType() const override { return PopupType::TestAd; }
    void Show() override;
    void Setup(OffersManager* offersManager);
    void ChangeConfigButton_OnClick();
    void TestOffersButton_OnClick();
    const std::string& ChangeConfigLabel() const { return changeConfigLabel; }
    const std::vector<std::unique_ptr<AdProviderView>>& Providers() const { return providers; }

    static void RegisterTemplate();

protected:
    void HideAnimationFinished() override;
    void OnDestroy() override;

private:
    void InitializeFields();
    void UpdateLabels();
    void CreateProviders(const std::map<std::string, IAdProvider*>& adProviders);
    void Draw();
    std::string server, debugServer, changeConfigLabel, configPathLabel;
    ITagConfigProvider* tagsProvider = nullptr;
    std::vector<std::unique_ptr<AdProviderView>> providers;
    int overlay_ = 0;
};
