#pragma once
// The offer test popup: every configured offer, numbered from 1; a tap shows that offer at once,
// outside any scenario. The list is made afresh at every showing.
#include <string>
#include <vector>

#include "popups/AnimatorPopup.h"

class OffersManager;

class TestOffersPopup : public AnimatorPopup {
public:
    struct TestOfferButton {
        std::string offerName;
        int index = 0;
        void ShowOffer() const;
    };

    PopupType GetPopupType() const override { return PopupType::TestOffers; }
    void Show() override;
    void Setup(OffersManager* offersManager);
    const std::vector<TestOfferButton>& Items() const { return items; }

    static void RegisterTemplate();

protected:
    void HideAnimationFinished() override;
    void OnDestroy() override;

private:
    void Draw();
    std::vector<TestOfferButton> items;
    int overlay_ = 0;
};
