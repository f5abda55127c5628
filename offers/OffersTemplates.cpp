/*
 * Registers builder functions under string names; each one receives an empty root object and fills
 * it with labels, buttons and components for one piece of the offers interface: the offer views,
 * the tray icon, the banners, the offers manager and the shop. Registration creates no widgets
 * itself, so OffersTemplates::Register has to run before one of these names is built. Two kinds of
 * wiring are used: offer views tag their widgets with UIElement ids, while the other templates
 * store widget pointers straight into their component's fields. Panel depths tie the pieces
 * together: the tray icon lies at 40, the manager's wait view at 390 and the offer views at 400.
 */
#include "offers/OffersTemplates.h"

#include <functional>

#include "game_core/PopupTypeExtensions.h"
#include "offers/OfferButton.h"
#include "offers/OfferPopup.h"
#include "offers/OffersManager.h"
#include "offers/banners/AdBanner.h"
#include "offers/banners/BannerCoinsShop.h"
#include "offers/banners/SideBannerBigPopup.h"
#include "offers/banners/SideBannerSmallPopup.h"
#include "offers/TimerView.h"
#include "offers/UIElement.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Templates.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UITexture.h"
#include "popups/PopupLayout.h"
#include "store/ShopPopup.h"
#include "store/ShopProduct.h"

using namespace engine;
using Tollgrove::Enums::PopupType;

namespace {
// Brown for running text; kHeader below is the orange for headings and for figures that should
// stand out. Channels run from 0 to 1.
const Color kInk{0.36f, 0.2f, 0.08f, 1};
const Color kHeader{0.78f, 0.33f, 0.05f, 1};

// Tags a widget's object with the id by which it can be told from its neighbours, and returns the
// widget in its own type, so that a creating call can be wrapped in place. The widget must not be
// null. Ids repeat between views ("Title", "CloseButton", "RewardView"), so one is only meaningful
// within a single view. The id may also differ from the object's name: the object "Reward" carries
// the id "RewardView".
template <class T> T* Mark(T* widget, const char* id) {
    // The "template" keyword is required because the type of widget depends on T; without it the
    // "<" would be parsed as a comparison.
    widget->gameObject()->template AddComponent<UIElement>()->id = id;
    return widget;
}

// An offer view: a dimmed backdrop and a box under a panel above the popups. It has no animator,
// so it shows and hides at once.
GameObject* ViewRoot(GameObject& root, Vector2 size) {
    root.SetLayer(PopupLayout::Layer);
    // Must stay above the wait view's 390; otherwise the wait view would cover this view and take
    // its touches.
    root.AddComponent<UIPanel>()->SetDepth(400);
    return PopupLayout::Box(root, size);
}

void RegisterOfferViews() {
    // Labels created with empty text and an id are filled in per offer; unmarked ones such as
    // "Header" are fixed wording.
    Templates::Register(OffersTemplates::PackView, [](GameObject& root) {
        GameObject* content = ViewRoot(root, {460, 560});
        PopupLayout::Text(content, "Header", "SPECIAL OFFER", {-200, 200, 400, 56}, 38, kHeader, true);
        Mark(PopupLayout::Text(content, "Title", "", {-200, 140, 400, 50}, 32, kInk, true), "Title");
        Mark(PopupLayout::Text(content, "Gain", "", {-200, 60, 400, 70}, 56, kHeader, true), "Gain");
        Mark(PopupLayout::Text(content, "More", "", {-200, 20, 400, 40}, 28, kInk), "More");
        // The first of three alternatives for the same row, y -40: the former price, the running
        // clock and the "time is up" line. Only this one starts active. Code that shows another
        // has to hide this one, or the texts overlap.
        auto* ordinary = Mark(GameObject::Create("OrdinaryBlock", content->transform())->transform(), "OrdinaryBlock");
        PopupLayout::Text(ordinary->gameObject(), "WasCaption", "instead of", {-200, -40, 200, 40}, 22, kInk);
        Mark(PopupLayout::Text(ordinary->gameObject(), "Was", "", {0, -40, 200, 40}, 24, kInk), "Was");
        // A time-limited offer's countdown, in place of the former price.
        auto* clock = Mark(GameObject::Create("ClockBlock", content->transform())->transform(), "ClockBlock");
        PopupLayout::Text(clock->gameObject(), "Caption", "ENDS IN", {-200, -40, 200, 40}, 22, kInk);
        Mark(PopupLayout::Text(clock->gameObject(), "Timer", "", {0, -40, 200, 40}, 28, kHeader, true), "Timer");
        clock->gameObject()->SetActive(false);
        auto* timeUp = Mark(GameObject::Create("ClockBlockTimeIsUp", content->transform())->transform(), "ClockBlockTimeIsUp");
        PopupLayout::Text(timeUp->gameObject(), "Caption", "TIME IS UP", {-200, -40, 400, 40}, 28, kHeader, true);
        timeUp->gameObject()->SetActive(false);
        // Shares its rectangle with DisabledButton below, which starts hidden; the two are meant
        // to be swapped, not shown together.
        UIButton* buy = Mark(PopupLayout::Button(content, "BuyButton", "", {-110, -210, 220, 90}), "BuyButton");
        // The button is created with an empty caption, and its own label is tagged so that the
        // price can be written into it. This relies on PopupLayout::Button creating a label even
        // for an empty caption, since Mark dereferences the result.
        Mark(buy->gameObject()->GetComponentInChildren<UILabel>(true), "Price");
        UIButton* over = Mark(PopupLayout::Button(content, "DisabledButton", "OVER", {-110, -210, 220, 90}, true), "DisabledButton");
        over->gameObject()->SetActive(false);
        Mark(PopupLayout::Button(content, "CloseButton", "NO, THANKS", {-110, -270 + 0, 220, 50}, true), "CloseButton");
    });
    Templates::Register(OffersTemplates::VideoView, [](GameObject& root) {
        GameObject* content = ViewRoot(root, {460, 460});
        Mark(PopupLayout::Text(content, "Title", "FREE COINS", {-200, 140, 400, 60}, 38, kHeader, true), "Title");
        PopupLayout::Text(content, "Caption", "Watch a video and get", {-200, 70, 400, 40}, 26, kInk);
        Mark(PopupLayout::Text(content, "Reward", "", {-200, 0, 400, 60}, 36, kInk, true), "RewardView");
        Mark(PopupLayout::Button(content, "WatchButton", "WATCH", {-110, -140, 220, 90}), "WatchButton");
        Mark(PopupLayout::Button(content, "CloseButton", "LATER", {-110, -210, 220, 50}, true), "CloseButton");
    });
    // There is no close button here: CollectButton is the one way out that the view offers.
    Templates::Register(OffersTemplates::ConfirmView, [](GameObject& root) {
        GameObject* content = ViewRoot(root, {460, 400});
        PopupLayout::Text(content, "Title", "THANK YOU!", {-200, 110, 400, 60}, 40, kHeader, true);
        PopupLayout::Text(content, "Caption", "You get", {-200, 50, 400, 40}, 26, kInk);
        Mark(PopupLayout::Text(content, "Reward", "", {-200, -30, 400, 80}, 34, kInk, true), "RewardView");
        Mark(PopupLayout::Button(content, "CollectButton", "COLLECT", {-110, -170, 220, 90}), "CollectButton");
    });
}

void RegisterTrayIcon() {
    Templates::Register(OffersTemplates::TrayIcon, [](GameObject& root) {
        root.SetLayer(PopupLayout::Layer);
        // Far below the wait view (390) and the offer views (400), so an open offer covers the
        // icon.
        root.AddComponent<UIPanel>()->SetDepth(40);
        auto* icon = root.AddComponent<TimerView>();
        // The object names "Button" and "Time" are also the paths used by the clip's curves below.
        // Rename a child and its curves no longer find their target.
        icon->timerButton = PopupLayout::Button(&root, "Button", "OFFER", {-260, 250, 120, 60});
        icon->timerLabel = PopupLayout::Text(&root, "Time", "", {-260, 210, 120, 36}, 24, Color::white(), true);
        // The last ten seconds: the button beats and the time turns red.
        static std::shared_ptr<AnimationClip> ending = [] {
            constexpr float length = 10;
            auto clip = std::make_shared<AnimationClip>("OfferEnding", length);
            AnimationCurve beat;
            // Places 21 keys half a second apart: even keys at scale 1.0, odd ones at 1.15. For
            // example, i = 1 gives 1.15 at 0.5 s and i = 2 gives 1.0 at 1 s. The last key, i = 20,
            // is even, so the button ends at its normal size at 10 s.
            for (int i = 0; i <= 20; ++i) beat.AddKey(i * length / 20, i % 2 ? 1.15f : 1.0f);
            clip->SetCurve("Button", "Transform", "m_LocalScale.x", beat);
            clip->SetCurve("Button", "Transform", "m_LocalScale.y", beat);
            // Only green and blue fall, from 1 to 0.25. The label starts white, so leaving red
            // alone turns it to (1, 0.25, 0.25).
            clip->SetCurve("Time", "UILabel", "color.g", AnimationCurve::Linear(0, 1, length, 0.25f));
            clip->SetCurve("Time", "UILabel", "color.b", AnimationCurve::Linear(0, 1, length, 0.25f));
            return clip;
        }();
        auto* animation = root.AddComponent<Animation>();
        // Without this the ending would play as soon as the icon appears; it has to wait for a
        // start through animationComponent.
        animation->SetPlayAutomatically(false);
        animation->SetClip(ending);
        icon->animationComponent = animation;
    });
}

// A banner beside the table lets the touches around it through to the table.
GameObject* BannerFrame(GameObject& root, AnimatorPopup& popup, Vector2 size) {
    // Frame has to come first: popup.view is dereferenced on the next line and must be set by
    // then.
    GameObject* content = PopupLayout::Frame(root, popup, size);
    if (Transform* backdrop = popup.view->transform()->Find("Backdrop")) backdrop->gameObject()->SetActive(false);
    return content;
}

void RegisterBanners() {
    // Popup templates are keyed by AsString of their PopupType, so a lookup has to use the same
    // conversion.
    Templates::Register(PopupTypeExtensions::AsString(PopupType::SideBannerSmall), [](GameObject& root) {
        auto* popup = root.AddComponent<SideBannerSmallPopup>();
        GameObject* content = BannerFrame(root, *popup, {220, 170});
        content->transform()->SetLocalPosition({0, 120, 0});
        popup->Header = PopupLayout::Text(content, "Header", "", {-100, 30, 200, 40}, 26, kHeader, true);
        popup->Golds = PopupLayout::Text(content, "Golds", "", {-100, -5, 200, 34}, 24, kInk);
        popup->BuyButton = PopupLayout::Button(content, "BuyButton", "GET", {-70, -75, 140, 56});
    });
    Templates::Register(PopupTypeExtensions::AsString(PopupType::SideBannerBig), [](GameObject& root) {
        auto* popup = root.AddComponent<SideBannerBigPopup>();
        const Vector2 size{440, 420};
        // Uses Frame directly rather than BannerFrame, so the backdrop stays active and, unlike
        // the small banners, this one blocks the table and needs its own close button.
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Caption", "SPECIAL COIN", {-200, 130, 400, 50}, 36, kHeader, true);
        popup->Header = PopupLayout::Text(content, "Header", "", {-200, 70, 400, 50}, 32, kInk, true);
        PopupLayout::Text(content, "PriceCaption", "for gold bars:", {-200, 20, 250, 40}, 24, kInk);
        popup->Golds = PopupLayout::Text(content, "Golds", "", {50, 20, 150, 40}, 28, kHeader, true);
        popup->GoldButton = PopupLayout::Button(content, "GoldButton", "BUY", {-110, -80, 220, 80});
        popup->GetGoldBarsButton = PopupLayout::Button(content, "GetGoldBarsButton", "GET GOLD BARS", {-130, -170, 260, 60});
        PopupLayout::CloseButton(content, *popup, size);
    });
    // Shared layout of the two video banners. The popup parameter is generic because
    // FreeCoinsBanner and FreeGoldsBanner are separate types that both have an adButton field.
    auto adBanner = [](auto* popup, GameObject& root, const char* caption) {
        GameObject* content = BannerFrame(root, *popup, {220, 210});
        content->transform()->SetLocalPosition({0, -60, 0});
        PopupLayout::Text(content, "Header", caption, {-100, 50, 200, 40}, 26, kHeader, true);
        popup->adButton = PopupLayout::Button(content, "AdButton", "WATCH", {-70, -20, 140, 56});
        UIButton* shop = PopupLayout::Button(content, "ShopButton", "SHOP", {-60, -90, 120, 48}, true);
        // The popup keeps no pointer to this button; its behaviour comes from the component placed
        // on it.
        shop->gameObject()->AddComponent<BannerCoinsShop>();
    };
    // adBanner is captured by value because the builder can run after RegisterBanners has
    // returned, when a reference to the local lambda would dangle.
    Templates::Register(PopupTypeExtensions::AsString(PopupType::FreeCoinsBanner), [adBanner](GameObject& root) {
        adBanner(root.AddComponent<FreeCoinsBanner>(), root, "FREE COINS");
    });
    Templates::Register(PopupTypeExtensions::AsString(PopupType::FreeGoldsBanner), [adBanner](GameObject& root) {
        adBanner(root.AddComponent<FreeGoldsBanner>(), root, "FREE GOLD");
    });
}

void RegisterManager() {
    Templates::Register(OffersManager::TemplateName, [](GameObject& root) {
        auto* manager = root.AddComponent<OffersManager>();
        // The host sits with the popups once the popup manager exists (OffersManager::Initialize).
        auto* host = GameObject::Create("OfferPopup", root.transform());
        host->SetLayer(PopupLayout::Layer);
        manager->popupTemplate = host->AddComponent<OfferPopup>();
        // Under the views, over everything else: takes the touches for the whole flow, and says
        // why while no view is up (a bundle loading, a video starting).
        auto* wait = GameObject::Create("WaitView", root.transform());
        wait->SetLayer(PopupLayout::Layer);
        wait->AddComponent<UIPanel>()->SetDepth(390);
        GameObject* box = PopupLayout::Box(*wait, {280, 90});
        if (Transform* backdrop = wait->transform()->Find("Backdrop"))
            if (auto* texture = backdrop->gameObject()->GetComponent<UITexture>()) texture->SetColor({0, 0, 0, 0.01f});
        PopupLayout::Text(box, "Text", "PLEASE WAIT", {-130, -25, 260, 50}, 30, kInk, true);
        wait->SetActive(false);
        manager->waitView = wait;
        // The same names that RegisterOfferViews registers. The tray icon is not an offer view and
        // stays out of the list.
        manager->localPopups = {OffersTemplates::PackView, OffersTemplates::VideoView, OffersTemplates::ConfirmView};
    });
}

void RegisterShop() {
    Templates::Register(PopupTypeExtensions::AsString(PopupType::Shop), [](GameObject& root) {
        auto* popup = root.AddComponent<ShopPopup>();
        const Vector2 size{500, 820};
        GameObject* content = PopupLayout::Frame(root, *popup, size);
        PopupLayout::Text(content, "Header", "SHOP", {-200, 330, 400, 60}, 44, kHeader, true);
        PopupLayout::Text(content, "CoinsCaption", "COINS", {-235, 280, 230, 40}, 26, kInk, true);
        PopupLayout::Text(content, "GoldsCaption", "GOLD BARS", {5, 280, 230, 40}, 26, kInk, true);
        for (int column = 0; column < 2; ++column) {
            for (int i = 0; i < 5; ++i) {
                // Each column is 230 wide, spanning -235 to -5 and 5 to 235, which leaves a gap of
                // 10 in the middle. The buy button, 180 wide, is centred by the offset (230 - 180)
                // / 2 = 25.
                float x = column == 0 ? -235.0f : 5.0f;
                // Rows step down by 112. For column 1 and i = 2 the pack is "Gold3" with y = 200 -
                // 224 = -24: the button starts at -54 and is 70 high, so it meets the amount label
                // at 16. Taller widgets need a larger step.
                float y = 200.0f - i * 112.0f;
                std::string name = std::string(column == 0 ? "Coin" : "Gold") + std::to_string(i + 1);
                // The pack object is never moved from its parent's origin, so the rectangles of
                // its children are measured from the middle of the content box.
                auto* pack = GameObject::Create(name, content->transform());
                pack->SetLayer(PopupLayout::Layer);
                UILabel* amount = PopupLayout::Text(pack, "Amount", "", {x, y + 40, 230, 40}, 30, kHeader, true);
                UIButton* buy = PopupLayout::Button(pack, "Buy", "", {x + 25, y - 30, 180, 70});
                auto* product = pack->AddComponent<ShopProduct>();
                product->Button = buy;
                product->Coins = amount;
                product->Cost = buy->gameObject()->GetComponentInChildren<UILabel>(true);
                (column == 0 ? popup->Coins : popup->Golds).emplace_back(product);
            }
        }
        // Free coins for a video, while that location has something to offer.
        auto* freeCoins = GameObject::Create("FreeCoins", content->transform());
        freeCoins->SetLayer(PopupLayout::Layer);
        // The component sits on the parent, not on the button, so switching off either state
        // object leaves OfferButton itself active.
        auto* offerButton = freeCoins->AddComponent<OfferButton>();
        offerButton->offerLocation = ScenarioLocation::ShopFreeCoins;
        offerButton->uiButton = PopupLayout::Button(freeCoins, "Button", "FREE COINS", {-120, -385, 240, 64});
        offerButton->enableState = offerButton->uiButton->gameObject();
        UILabel* later = PopupLayout::Text(freeCoins, "Later", "Free coins: later", {-200, -375, 400, 40}, 24, kInk);
        // This text and the button occupy the same strip under the packs as alternatives. Both are
        // left active here, and choosing between them is up to OfferButton.
        offerButton->disabledState = later->gameObject();
        PopupLayout::CloseButton(content, *popup, size);
    });
}
}  // namespace

// The order of these calls is free: the manager refers to the views by name only, and no builder
// here needs another group to be registered first.
void OffersTemplates::Register() {
    RegisterOfferViews();
    RegisterTrayIcon();
    RegisterBanners();
    RegisterManager();
    RegisterShop();
}
