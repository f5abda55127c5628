#pragma once
// The rate prompt: a question page, then either a page that sends the player to the store's rating
// page or one that offers to write to support. Finished carries the answer once per showing
// (true only after the rate button).
#include <string>

#include "platform/ui/UILabel.h"
#include "popups/AnimatorPopup.h"

class RaterPopup : public AnimatorPopup {
public:
    static constexpr const char* RATE_ON_GOOGLE = "RateOnGoogle";
    static constexpr const char* HELP_US_TO_BE_BETTER = "HelpUsToBeBetter";

    engine::Event<bool> Finished;

    engine::Ref<engine::UIButton> YesLikeButton, NoDontLikeButton, RateButton, ContactUsButton, ContactNoThanksButton;
    engine::Ref<engine::UILabel> rateHeaderLabel, rateTextLabel, rateButtonLabel;
    // The pages the two triggers lead to (content: the question, the rating page, the contact page).
    engine::Ref<engine::GameObject> questionPage, ratePage, contactPage;

    PopupType GetPopupType() const override { return PopupType::Rater; }
    void Show() override;

    static void RegisterTemplate();

protected:
    void OnCreated() override;
    void OnClickCloseButton() override;

private:
    void Page(const char* trigger);
    void Finish(bool rated);
    bool answered_ = false;
};
