/*
 * Runs the rate prompt as three pages in one popup, of which Page shows one at a time. The
 * question leads to the rating page or the contact page, and the buttons there, like the close
 * button, report the answer through Finish. Finish raises Finished for the first answer only, and
 * Show clears that state, so one popup object can be shown again. RegisterTemplate builds the
 * widgets that OnCreated wires up and labels.
 */
#include "services/RaterPopup.h"

#include "framework/config/Configuration.h"
#include "framework/ResourcesManager.h"
#include "framework/SceneObjectUtility.h"
#include "framework/StringFormat.h"
#include "game_core/PopupTypeExtensions.h"
#include "platform/engine/Templates.h"
#include "popups/PopupLayout.h"
#include "services/EMail.h"
#include "services/StoreOpenningUtility.h"
#include "services/analytics/UserStatisticProvider.h"

using namespace engine;

void RaterPopup::OnCreated() {
    AnimatorPopup::OnCreated();
    SceneObjectUtility::SetEventDelegate(YesLikeButton.Get(), [this] { Page(RATE_ON_GOOGLE); });
    SceneObjectUtility::SetEventDelegate(NoDontLikeButton.Get(), [this] { Page(HELP_US_TO_BE_BETTER); });
    SceneObjectUtility::SetEventDelegate(RateButton.Get(), [this] {
        // The answer goes out before the popup hides and the store opens, so it counts even if no
        // store page can be opened.
        Finish(true);
        Hide();
        StoreOpenningUtility::OpenRatePage(ResourcesManager::Instance());
    });
    SceneObjectUtility::SetEventDelegate(ContactUsButton.Get(), [this] {
        // Asking for contact counts as "not rated". A later tap on "NO, THANKS" or the close
        // button reports nothing more.
        Finish(false);
        // The prompt stays open while the mail is prepared.
        EMail::SendFix(UserStatisticProvider::GetUserStatistic(), UserStatisticProvider::GetSmallUserStatistic());
    });
    SceneObjectUtility::SetEventDelegate(ContactNoThanksButton.Get(), [this] {
        Finish(false);
        Hide();
    });
    if (auto* label = rateTextLabel.Get())
        label->SetText(StringFormat::Format("Please share your rating on {0} so we can improve your experience.",
                                            "Google Play"));
    if (auto* label = rateButtonLabel.Get()) label->SetText("RATE ON GOOGLE");
    const Configuration* configuration = Configuration::Instance();
    if (auto* label = rateHeaderLabel.Get())
        label->SetText(StringFormat::Format("Do you like\n{0}? ", configuration ? configuration->applicationNameForDialogs : ""));
}

void RaterPopup::Show() {
    // A new showing may answer again and starts at the question, whatever page the last one ended
    // on.
    answered_ = false;
    Page(nullptr);
    AnimatorPopup::Show();
}

void RaterPopup::OnClickCloseButton() {
    AnimatorPopup::OnClickCloseButton();
    // Closing without a choice is a "no". After an earlier answer in the same showing, Finish
    // ignores it.
    Finish(false);
}

// Null means the question page; otherwise the trigger's name also selects the page.
// RATE_ON_GOOGLE, for example, turns ratePage on and the other two off.
void RaterPopup::Page(const char* trigger) {
    // The animation is optional: without an animator, or without this parameter, the pages below
    // still switch.
    if (trigger)
        if (auto* animator = Animator(); animator && animator->HasParameter(trigger)) animator->SetTrigger(trigger);
    std::string page = trigger ? trigger : "";
    if (auto* p = questionPage.Get()) p->SetActive(page.empty());
    if (auto* p = ratePage.Get()) p->SetActive(page == RATE_ON_GOOGLE);
    if (auto* p = contactPage.Get()) p->SetActive(page == HELP_US_TO_BE_BETTER);
}

void RaterPopup::Finish(bool rated) {
    // One answer per showing, however many buttons follow.
    if (answered_) return;
    // Set before the event is raised, so a listener that leads back into Finish can't cause a
    // second answer.
    answered_ = true;
    Finished.Raise(rated);
}

void RaterPopup::RegisterTemplate() {
    // Registered under the text form of the popup type. The builder runs on a given root object
    // and fills in the references that OnCreated uses.
    Templates::Register(PopupTypeExtensions::AsString(PopupType::Rater), [](GameObject& root) {
        const Color ink{0.36f, 0.2f, 0.08f, 1}, header{0.78f, 0.33f, 0.05f, 1};
        auto* popup = root.AddComponent<RaterPopup>();
        const Vector2 size{480, 520};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        // Each page is a child of the same content object, so the pages overlap and Page must
        // leave just one active.
        auto page = [content](const char* name) {
            auto* p = GameObject::Create(name, content->transform());
            p->SetLayer(PopupLayout::Layer);
            return p;
        };
        GameObject* question = page("Question");
        popup->questionPage = question;
        popup->rateHeaderLabel = PopupLayout::Text(question, "Header", "", {-210, 90, 420, 120}, 36, header, true);
        popup->YesLikeButton = PopupLayout::Button(question, "YesLikeButton", "YES", {-200, -130, 190, 80});
        popup->NoDontLikeButton = PopupLayout::Button(question, "NoDontLikeButton", "NOT REALLY", {10, -130, 190, 80}, true);
        GameObject* rate = page("RatePage");
        popup->ratePage = rate;
        popup->rateTextLabel = PopupLayout::Text(rate, "Text", "", {-200, 40, 400, 160}, 28, ink);
        popup->RateButton = PopupLayout::Button(rate, "RateButton", "", {-150, -150, 300, 80});
        // The button is built with an empty caption. Its label is looked up and kept because
        // OnCreated writes the text through rateButtonLabel.
        if (auto* caption = popup->RateButton->gameObject()->GetComponentInChildren<UILabel>()) popup->rateButtonLabel = caption;
        GameObject* contact = page("ContactPage");
        popup->contactPage = contact;
        PopupLayout::Text(contact, "Text", "Help us to be better:\ntell us what to improve.", {-200, 40, 400, 160}, 28, ink);
        popup->ContactUsButton = PopupLayout::Button(contact, "ContactUsButton", "CONTACT US", {-200, -150, 190, 80});
        popup->ContactNoThanksButton = PopupLayout::Button(contact, "ContactNoThanksButton", "NO, THANKS", {10, -150, 190, 80}, true);
        PopupLayout::CloseButton(content, *popup, size);
    });
}
