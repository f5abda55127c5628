// The shop, the offers and the statistics database as the game's own start-up makes them, on the
// build's own configuration.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/IdleAdController.h"
#include "app/GameBoot.h"
#include "framework/startup/LoadingScreen.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/features/FeatureService.h"
#include "game_core/flow/GameContext.h"
#include "support/GameRestart.h"
#include "game_core/economy/GameEventHandler.h"
#include "game_core/player/GameInfoHelper.h"
#include "game_core/player/Player.h"
#include "offers/banners/AdBanner.h"
#include "offers/banners/BannerCoinsShop.h"
#include "offers/banners/BannersManager.h"
#include "game_core/flow/GameSettings.h"
#include "offers/OfferButton.h"
#include "offers/OfferPopup.h"
#include "offers/banners/SideBannerBigPopup.h"
#include "offers/banners/SideBannerSmallPopup.h"
#include "offers/OffersManager.h"
#include "offers/OffersProvider.h"
#include "offers/TimerView.h"
#include "offers/UIElement.h"
#include "framework/persistence/PersistenceManager.h"
#include "platform/physics/Physics.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/Application.h"
#include "platform/engine/Input.h"
#include "platform/engine/Templates.h"
#include "platform/sdk/AdsRewardedVideo.h"
#include "platform/sdk/AdsSdk.h"
#include "platform/sdk/AnalyticsLog.h"
#include "platform/sdk/StoreService.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/UICamera.h"
#include "platform/ui/UIToggle.h"
#include "platform/engine/RunReport.h"
#include "popups/rewards/DoubleYourRewardPopup.h"
#include "popups/greetings/LevelUpPopup.h"
#include "popups/PopupsManager.h"
#include "screens/collections/DetailedView.h"
#include "screens/collections/ItemOfFeature.h"
#include "screens/collections/TabUpgrades.h"
#include "screens/collections/TreasurePrizesPopup.h"
#include "services/PrivacyPolicyManager.h"
#include "store/PaymentManager.h"
#include "store/PurchaseConfirmationPopup.h"
#include "store/PurchaseLedger.h"
#include "store/ShopPopup.h"
#include "store/ShopProduct.h"
#include "support/EngineFixture.h"
#include "support/LobbyDriver.h"
#include "support/SqlRows.h"

namespace {

using PopupType = Tollgrove::Enums::PopupType;

class OffersInGameTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Boot();
    }
    void TearDown() override {
        PrivacyPolicyManager::AnswerForThePlayer = false;
        PurchaseLedger::ResetForTests();
        IdleAdController::ResetForTests();
        TimeOffer::Now = nullptr;
        engine::ThreadPool::Shared().WaitIdle();
        engine::RunReport::Clear();
        GameContext::Clear();
        GameInfoHelper::ResetForTests();
        EngineFixture::TearDown();
    }
    void Boot() {
        PrivacyPolicyManager::AnswerForThePlayer = true;  // as a headless run does
        GameBoot::Start();
        ASSERT_TRUE(Until([] {
            auto* scenes = ScenesManager::Instance();
            auto* payments = PaymentManager::Instance();
            return scenes && !scenes->IsLoading() && (scenes->IsLobby() || scenes->IsGame()) && payments &&
                   payments->IsInitialized();
        }));
    }
    // Ends the run as the runner does, then starts the game again on the same data folder.
    void Restart() {
        test::EndRunKeepingTheDataFolder();
        Boot();
    }
    bool Until(const std::function<bool()>& done, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            engine::ThreadPool::Shared().WaitIdle();
            Frames(1);
        }
        return done();
    }
    std::vector<std::string> Rows(const std::string& sql) { return test::SqlRows(DataDir() / "data6.db", sql); }
    // The button of the offer view on screen marked with that id.
    engine::UIButton* OfferButton(const std::string& id) {
        auto* host = OffersManager::Instance()->popupTemplate.Get();
        engine::GameObject* view = host ? host->view.Get() : nullptr;
        if (!view) return nullptr;
        for (UIElement* e : view->GetComponentsInChildren<UIElement>(true))
            if (e->id == id) return e->gameObject()->GetComponentInChildren<engine::UIButton>(true);
        return nullptr;
    }
    // The first portal's room, once its table (hub and banners) is up.
    bool EnterFirstRoom() {
        return LobbyDriver::TapFirstPortal() && Until([] {
                   auto* scenes = ScenesManager::Instance();
                   return !scenes->IsLoading() && scenes->IsGame() && engine::Engine::FindObjectOfType<BannersManager>() &&
                          engine::Engine::FindObjectOfType<GameEventHandler>();
               });
    }
    // The first room's tutorial popups, each tapped away as it comes.
    void TapAwayTheTutorial() {
        for (int i = 0; i < 10; ++i) {
            for (auto* shown : PopupsManager::Instance()->OnScreen()) shown->Hide();
            Frames(20);
        }
    }
    ShopPopup* OpenShop() {
        PopupsManager* popups = PopupsManager::Instance();
        auto* shop = dynamic_cast<ShopPopup*>(popups->SpawnShop());
        if (shop) popups->ShowOnTop(shop, false);
        Frames(2);
        return shop;
    }
    std::string TimerLabel() {
        auto* host = OffersManager::Instance()->popupTemplate.Get();
        engine::GameObject* view = host ? host->view.Get() : nullptr;
        if (!view) return "";
        for (UIElement* e : view->GetComponentsInChildren<UIElement>(true))
            if (e->id == "Timer") return e->gameObject()->GetComponent<engine::UILabel>()->Text();
        return "";
    }
    void PressBack() {
        engine::Input::FeedKey("escape", true);
        Frames(1);
        engine::Input::FeedKey("escape", false);
        Frames(1);
    }
    PurchaseConfirmationPopup* Confirmation() {
        return dynamic_cast<PurchaseConfirmationPopup*>(PopupsManager::Instance()->GetPopup(PopupType::PurchaseConfirmation));
    }
};

}  // namespace

TEST_F(OffersInGameTest, AFreshRunCreatesTheStatisticsFileWithItsTablesAndTheSession) {
    EXPECT_EQ(Rows("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"),
              (std::vector<std::string>{"Offers", "Purchases", "Sessions", "Touches"}));
    EXPECT_EQ(Rows("SELECT launch_day, launch_num, passed_since_previous FROM Sessions"),
              std::vector<std::string>{"1|1|0"});
    ASSERT_NE(OffersManager::Instance(), nullptr);
    EXPECT_TRUE(OffersManager::Instance()->IsInitialized());
}

// A pack bought in the shop is paid when its confirmation closes, and the save shows it; closing
// the shop then shows the starter offer, whose purchase is paid by its confirmation view.
TEST_F(OffersInGameTest, TheShopSellsAPackAndClosingItShowsTheOfferWhoseConditionsHold) {
    Player* player = Player::Instance();
    const int before = player->Coins();
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    ASSERT_FALSE(shop->Coins.empty());
    ShopProduct* pack = shop->Coins[0].Get();
    ASSERT_NE(pack, nullptr);
    EXPECT_EQ(pack->Cost->Text(), "$0.99");
    pack->Button->OnClick();
    ASSERT_TRUE(Until([&] { return Confirmation() != nullptr; }));
    EXPECT_EQ(player->Coins(), before);  // paid when the confirmation closes
    Confirmation()->closeButton->OnClick();
    ASSERT_TRUE(Until([&] { return Confirmation() == nullptr; }));
    EXPECT_EQ(player->Coins(), before + 200);
    auto saved = GameInfoHelper::Load(GameInfoHelper::FilePath());
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->Coins, before + 200);
    EXPECT_TRUE(saved->Properties[PurchaseLedger::KEY].empty());
    EXPECT_EQ(player->Statistic().PurchaseCount(), 1);

    // Closing the shop enters CloseShop: the starter pack was not shown in the last ten minutes.
    shop->closeButton->OnClick();
    OffersManager* offers = OffersManager::Instance();
    ASSERT_TRUE(Until([&] { return OfferButton("BuyButton") != nullptr; }));
    EXPECT_TRUE(offers->IsShowingOffers());
    OfferButton("BuyButton")->OnClick();
    ASSERT_TRUE(Until([&] { return OfferButton("CollectButton") != nullptr; }));
    OfferButton("CollectButton")->OnClick();
    ASSERT_TRUE(Until([&] { return !offers->IsShowingOffers(); }));
    EXPECT_EQ(player->Coins(), before + 200 + 1500);
    EXPECT_EQ(Rows("SELECT config_id, location_id, type, price_tier, user_action, converted FROM Offers"),
              std::vector<std::string>{"starter_pack|19|0|3|1|1"});
    // Both purchases came before the run's first offer row, to which a purchase row would link.
    EXPECT_TRUE(Rows("SELECT product_id, status FROM Purchases").empty());

    // The starter pack's condition no longer holds; the next offer of the location is the
    // time-limited pack. Closed without buying, it stays in the tray.
    OpenShop()->closeButton->OnClick();
    ASSERT_TRUE(Until([&] { return OfferButton("CloseButton") != nullptr; }));
    ASSERT_TRUE(offers->CurrentTimeOffer().has_value());
    EXPECT_EQ(offers->CurrentTimeOffer()->Id(), "time_pack");
    Frames(2);
    EXPECT_TRUE(TimerLabel() == "02:00:00" || TimerLabel() == "01:59:59") << TimerLabel();  // on the wall clock
    OfferButton("CloseButton")->OnClick();
    ASSERT_TRUE(Until([&] { return !offers->IsShowingOffers(); }));
    ASSERT_NE(offers->TimerIcon(), nullptr);
    EXPECT_TRUE(offers->TimerIcon()->IsShown());
    EXPECT_NE(PersistenceManager::GetString(OffersManager::TIME_OFFER_KEY, ""), "");

    // While it waits in the tray it is skipped at its locations; the icon is the way back.
    OpenShop()->closeButton->OnClick();
    Frames(10);
    EXPECT_FALSE(offers->IsShowingOffers());
    offers->TimerIcon()->timerButton->OnClick();
    ASSERT_TRUE(Until([&] { return OfferButton("BuyButton") != nullptr; }));
    OfferButton("BuyButton")->OnClick();
    ASSERT_TRUE(Until([&] { return OfferButton("CollectButton") != nullptr; }));
    OfferButton("CollectButton")->OnClick();
    ASSERT_TRUE(Until([&] { return !offers->IsShowingOffers(); }));
    EXPECT_EQ(player->Coins(), before + 200 + 1500 + 1500);
    EXPECT_FALSE(offers->CurrentTimeOffer().has_value());  // bought: it ends
    EXPECT_EQ(PersistenceManager::GetString(OffersManager::TIME_OFFER_KEY, "x"), "");
    EXPECT_EQ(Rows("SELECT config_id, location_id, converted FROM Offers ORDER BY id"),
              (std::vector<std::string>{"starter_pack|19|1", "time_pack|19|0", "time_pack|18|1"}));
}

// Back on an offer view closes the offer as its close button does, view after view of the
// location; the leave question never opens behind it.
TEST_F(OffersInGameTest, BackClosesTheOfferOnTopAsItsCloseButtonDoes) {
    Player* player = Player::Instance();
    const int before = player->Coins();
    OffersManager* offers = OffersManager::Instance();
    OpenShop()->closeButton->OnClick();
    ASSERT_TRUE(Until([&] { return OfferButton("CloseButton") != nullptr; }));
    for (int i = 0; i < 5 && offers->IsShowingOffers(); ++i) {
        ASSERT_TRUE(Until([&] { return OfferButton("CloseButton") != nullptr || !offers->IsShowingOffers(); }));
        if (!offers->IsShowingOffers()) break;
        Frames(30);
        PressBack();
        EXPECT_FALSE(PopupsManager::Instance()->HasPopupInQueueOrScreen(PopupType::ExitConfirmation));
        Frames(5);
    }
    ASSERT_TRUE(Until([&] { return !offers->IsShowingOffers(); }));
    EXPECT_FALSE(PopupsManager::Instance()->HasPopupInQueueOrScreen(PopupType::ExitConfirmation));
    EXPECT_EQ(player->Coins(), before);
    const auto rows = Rows("SELECT config_id, location_id, user_action, converted FROM Offers ORDER BY id");
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], "starter_pack|19|0|0");
    for (const auto& row : rows) EXPECT_TRUE(row.ends_with("|0|0")) << row;
}

// The store's purchase sheet and a playing video cover the whole game, so back is theirs: on the
// sheet it cancels the purchase quietly with the shop still open; on a video it does nothing
// until the video has played through and then closes it as watched, so its reward comes.
TEST_F(OffersInGameTest, BackOnTheStoresSheetOrAPlayingVideoIsTheirs) {
    Player* player = Player::Instance();
    PopupsManager* popups = PopupsManager::Instance();
    OffersManager* offers = OffersManager::Instance();
    const int before = player->Coins();
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    engine::StoreService::Simulate().askConfirmation = true;
    shop->Coins[0]->Button->OnClick();
    ASSERT_TRUE(Until([] { return engine::StoreService::PendingConfirmation().has_value(); }));
    PressBack();
    EXPECT_FALSE(engine::StoreService::PendingConfirmation().has_value());
    ASSERT_TRUE(Until([] { return !LoadingScreen::Instance()->waitView->ActiveSelf(); }));
    Frames(10);
    EXPECT_TRUE(shop->IsShowing());
    EXPECT_FALSE(offers->IsShowingOffers());
    EXPECT_EQ(popups->GetPopup(PopupType::Error), nullptr);
    EXPECT_FALSE(popups->HasPopupInQueueOrScreen(PopupType::ExitConfirmation));
    EXPECT_EQ(player->Coins(), before);
    engine::StoreService::Simulate().askConfirmation.reset();

    engine::AdsSdk::Simulate().showInWindow = true;
    engine::AdsSdk::Simulate().adSeconds = 0.3;
    auto* freeCoins = shop->GetComponentInChildren<::OfferButton>(true);
    ASSERT_NE(freeCoins, nullptr);
    ASSERT_TRUE(Until([&] {
        freeCoins->Check();
        return freeCoins->enableState->ActiveSelf();
    }));
    freeCoins->uiButton->OnClick();
    ASSERT_TRUE(Until([&] { return OfferButton("WatchButton") != nullptr; }));
    OfferButton("WatchButton")->OnClick();
    Frames(5);
    PressBack();  // still counting down
    Frames(5);
    EXPECT_NE(OfferButton("WatchButton"), nullptr);
    EXPECT_FALSE(popups->HasPopupInQueueOrScreen(PopupType::ExitConfirmation));
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the ad's own countdown runs on the real clock
    PressBack();
    ASSERT_TRUE(Until([&] { return OfferButton("CollectButton") != nullptr; }));
    OfferButton("CollectButton")->OnClick();
    ASSERT_TRUE(Until([&] { return !offers->IsShowingOffers(); }));
    EXPECT_EQ(player->Coins(), before + 50);
    EXPECT_FALSE(popups->HasPopupInQueueOrScreen(PopupType::ExitConfirmation));
    engine::AdsSdk::Simulate().showInWindow.reset();
    engine::AdsSdk::Simulate().adSeconds = 5;
}

// The shop's free-coins button is on while its location has a video ready; it closes the shop,
// the video plays through the ads stand-in, and its reward is paid when the confirmation closes.
TEST_F(OffersInGameTest, TheShopsFreeCoinsButtonPlaysAVideoAndPaysItsReward) {
    Player* player = Player::Instance();
    const int before = player->Coins();
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    auto* freeCoins = shop->GetComponentInChildren<::OfferButton>(true);
    ASSERT_NE(freeCoins, nullptr);
    ASSERT_TRUE(Until([&] {
        freeCoins->Check();  // the rewarded video loads on the ads stand-in's own thread
        return freeCoins->enableState->ActiveSelf();
    }));
    EXPECT_FALSE(freeCoins->disabledState->ActiveSelf());
    freeCoins->uiButton->OnClick();
    OffersManager* offers = OffersManager::Instance();
    ASSERT_TRUE(Until([&] { return OfferButton("WatchButton") != nullptr; }));
    EXPECT_TRUE(Until([&] { return !shop->IsShowing(); }));  // closed by the button
    OfferButton("WatchButton")->OnClick();
    ASSERT_TRUE(Until([&] { return OfferButton("CollectButton") != nullptr; }));
    EXPECT_EQ(player->Coins(), before);
    OfferButton("CollectButton")->OnClick();
    ASSERT_TRUE(Until([&] { return !offers->IsShowingOffers(); }));
    EXPECT_EQ(player->Coins(), before + 50);
    // The closed shop entered CloseShop too, but the video's flow held the location then.
    EXPECT_EQ(Rows("SELECT config_id, location_id, user_action, converted FROM Offers"),
              std::vector<std::string>{"coins_video|1|1|1"});
}

// A time offer saved with its time running out comes back in the lobby's tray; its icon's clip
// plays for the last seconds, and when the time is up the icon hides and the offer ends.
TEST_F(OffersInGameTest, ATrayOfferEndsOnItsIconWhenItsTimeRunsOut) {
    static std::int64_t shift = 0;
    TimeOffer::Now = [] { return std::chrono::duration_cast<std::chrono::seconds>(
                                     std::chrono::system_clock::now().time_since_epoch()).count() + shift; };
    const auto* record = OffersManager::Instance()->Provider()->OffersConfig->items.Find("time_pack");
    ASSERT_TRUE(record && *record);
    OfferItem item;
    item.Id = "time_pack";
    item.Data = *record;
    TimeOffer saved(item);
    saved.StartTimer();
    PersistenceManager::SetString(OffersManager::TIME_OFFER_KEY, saved.ToJson());
    PersistenceManager::Save();
    Restart();
    OffersManager* offers = OffersManager::Instance();
    ASSERT_TRUE(offers->CurrentTimeOffer().has_value());
    TimerView* icon = offers->TimerIcon();
    ASSERT_NE(icon, nullptr);
    ASSERT_TRUE(icon->IsShown());
    Seconds(2);
    EXPECT_FALSE(icon->animationComponent->IsPlaying());  // two hours left

    shift = saved.TimeLeft() - 4;  // four seconds left
    Seconds(1.5f);
    ASSERT_TRUE(icon->animationComponent->IsPlaying());
    auto* state = icon->animationComponent->States().front();
    EXPECT_NEAR(state->GetTime(), 10 - 4 + 0.5f, 1.01f);  // it ends with the time

    shift += 4;
    Seconds(1.5f);
    EXPECT_FALSE(icon->IsShown());
    EXPECT_FALSE(offers->CurrentTimeOffer().has_value());
    EXPECT_EQ(PersistenceManager::GetString(OffersManager::TIME_OFFER_KEY, "x"), "");
}

// A level bought for money in the upgrades tab is held in the save until it is given: given once
// when the store answers, and nothing more at the next start.
TEST_F(OffersInGameTest, AnUpgradeBoughtForMoneyRaisesItsLevelOnceAlsoWhenTheStoreAnswersAtTheNextStart) {
    Player* player = Player::Instance();
    player->Info->Level = 50;
    TreasurePrizesPopup* popup = TreasurePrizesPopup::Open(TreasurePrizesPopup::Tab::Upgrades, false);
    ASSERT_NE(popup, nullptr);
    Frames(40);
    ItemOfFeature* item = popup->tabUpgrades->Items().front().Get();
    DetailedView* detail = popup->tabUpgrades->detailedView.Get();
    item->ToggleUnlockedItem->Set(true, true);
    ASSERT_EQ(detail->SelectedItem(), item);
    const FeatureType type = item->Type;
    const int before = FeatureService::GetLevel(type);
    detail->BuyButton_OnClick();
    ASSERT_TRUE(Until([&] { return FeatureService::GetLevel(type) == before + 1; }));
    Frames(5);
    EXPECT_TRUE(PurchaseLedger::Unpaid().empty());
    auto saved = GameInfoHelper::Load(GameInfoHelper::FilePath());
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->Properties[PurchaseLedger::KEY].empty());
    Restart();
    EXPECT_EQ(FeatureService::GetLevel(type), before + 1);

    // Bought again, and the game closed before the store answered: the store delivers it at the
    // next start, when no tab waits for it, and the level comes from the record in the save.
    const std::string next = FeatureService::GetFeatureState(type).RealMoneyPrice.ProductId;
    test::EndRunKeepingTheDataFolder();
    engine::StoreService::Simulate().unfinishedPurchases = {next};
    Boot();
    ASSERT_TRUE(Until([&] { return !PurchaseLedger::Unpaid().empty() || FeatureService::GetLevel(type) == before + 2; }));
    Restart();
    EXPECT_EQ(FeatureService::GetLevel(type), before + 2);
    EXPECT_TRUE(PurchaseLedger::Unpaid().empty());
}

// The game ends while the confirmation of a bought pack is still on screen: the next start pays
// the pack, once, and a further start pays nothing more.
TEST_F(OffersInGameTest, APackWhoseConfirmationNeverClosedIsPaidOnceAtTheNextStart) {
    const int before = Player::Instance()->Coins();
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->Golds[1]->Button->OnClick();
    ASSERT_TRUE(Until([&] { return Confirmation() != nullptr; }));
    const int golds = Player::Instance()->Gold();
    Restart();
    EXPECT_EQ(Player::Instance()->Gold(), golds + 30);
    EXPECT_EQ(Player::Instance()->Coins(), before);
    Restart();
    EXPECT_EQ(Player::Instance()->Gold(), golds + 30);
    EXPECT_EQ(Player::Instance()->Statistic().PurchaseCount(), 1);
}

// Without a press for longer than the tag's 30 s of game time the game enters NoInput; a press
// restarts the count, and withdrawing consent ends the idle offers for the run.
TEST_F(OffersInGameTest, IdleTimeEntersNoInputUntilConsentIsWithdrawn) {
    OffersManager* offers = OffersManager::Instance();
    ASSERT_NE(IdleAdController::Instance(), nullptr);
    Frames(1);
    EXPECT_EQ(IdleAdController::Instance()->TimeWithoutInput(), 30.0f);
    Seconds(20);
    engine::UICamera::onPress.Raise(nullptr, true);  // what every touch on the screen raises
    engine::UICamera::onPress.Raise(nullptr, false);
    Seconds(20);
    EXPECT_FALSE(offers->IsShowingOffers());
    Seconds(11);
    // The video comes first while an ad is ready; declined, the next offer of the queue follows.
    ASSERT_TRUE(Until([&] { return OfferButton("WatchButton") != nullptr; }));
    EXPECT_EQ(Rows("SELECT COUNT(*) FROM Offers").front(), "0");
    OfferButton("CloseButton")->OnClick();
    ASSERT_TRUE(Until([&] { return OfferButton("BuyButton") != nullptr; }));
    OfferButton("CloseButton")->OnClick();
    ASSERT_TRUE(Until([&] { return !offers->IsShowingOffers(); }));
    EXPECT_EQ(Rows("SELECT config_id, location_id, user_action, converted FROM Offers ORDER BY id"),
              (std::vector<std::string>{"coins_video|10|0|0", "starter_pack|10|0|0"}));

    PrivacyPolicyManager::Instance()->WithdrawConsent();
    Frames(2);
    EXPECT_EQ(IdleAdController::Instance(), nullptr);
    EXPECT_TRUE(IdleAdController::IsWithdrawn());
}

// In a room, banners come beside the table after the settings' pause; the small side banner
// opens the big one, which sells its special coin for gold bars once it has hidden.
TEST_F(OffersInGameTest, BannersComeBesideTheTableAndTheBigOneSellsItsCoinForGold) {
    ASSERT_TRUE(EnterFirstRoom());
    auto* banners = engine::Engine::FindObjectOfType<BannersManager>();
    EXPECT_EQ(banners->ShownBanners(), 0u);
    for (int i = 0; i < 13; ++i) {  // MinTimeBetweenBanners, with a touch now and then against the idle offer
        Seconds(10);
        engine::UICamera::onPress.Raise(nullptr, true);
        engine::UICamera::onPress.Raise(nullptr, false);
    }
    ASSERT_FALSE(OffersManager::Instance()->IsShowingOffers());
    ASSERT_TRUE(Until([&] { return banners->ShownBanners() > 0; }));

    PopupsManager* popups = PopupsManager::Instance();
    auto* big = dynamic_cast<SideBannerBigPopup*>(popups->GetPopup(PopupType::SideBannerBig));
    if (!big) {
        // Banners are not among the manager's popups: find the small one beside the table.
        SideBannerSmallPopup* small = nullptr;
        for (auto* s : engine::Engine::FindObjectsOfType<SideBannerSmallPopup>())
            if (s->IsShowing()) small = s;
        if (small) {
            small->BuyButton->OnClick();
            // The big banner waits in the queue behind the first room's tutorial: the player taps it away.
            ASSERT_TRUE(Until([&] {
                for (auto* shownPopup : popups->OnScreen())
                    if (shownPopup->GetPopupType() != PopupType::SideBannerBig) shownPopup->Hide();
                return popups->GetPopup(PopupType::SideBannerBig) != nullptr;
            }));
            big = dynamic_cast<SideBannerBigPopup*>(popups->GetPopup(PopupType::SideBannerBig));
        } else {
            for (auto* b : engine::Engine::FindObjectsOfType<SideBannerBigPopup>())
                if (b->IsShowing()) big = b;
        }
    }
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->transform()->LocalPosition().x, 0.0f);  // a full popup, in the middle
    Player* player = Player::Instance();
    player->SetGold(20);
    const size_t objects = player->AllCoins.size();
    big->GoldButton->OnClick();
    ASSERT_TRUE(Until([&] { return !big->IsShowing(); }));
    Frames(2);
    EXPECT_EQ(player->Gold(), 20 - big->Banner().Golds);
    EXPECT_EQ(player->AllCoins.size(), objects + 1);
}

// The free-coins banner comes on the left when the small side banner rests: its shop button
// opens the shop over it, and its watch button plays the video of its location, paid on
// collecting. Another location's offer ending while it shows takes it away.
TEST_F(OffersInGameTest, TheFreeCoinsBannerOpensTheShopAndPlaysItsVideo) {
    ASSERT_TRUE(EnterFirstRoom());
    PopupsManager* popups = PopupsManager::Instance();
    auto nextBanner = [&]() -> FreeCoinsBanner* {
        for (int i = 0; i < 90; ++i) {  // a few picks, touching now and then against the idle offer
            for (auto* shown : popups->OnScreen()) shown->Hide();  // the first room's tutorial, a big banner
            Seconds(10);
            engine::UICamera::onPress.Raise(nullptr, true);
            engine::UICamera::onPress.Raise(nullptr, false);
            for (auto* big : engine::Engine::FindObjectsOfType<SideBannerBigPopup>()) big->Hide();  // closed by the player
            for (auto* b : engine::Engine::FindObjectsOfType<FreeCoinsBanner>())
                if (b->IsShowing() && b->adButton->IsEnabled()) return b;
        }
        return nullptr;
    };
    FreeCoinsBanner* banner = nextBanner();
    ASSERT_NE(banner, nullptr);
    ASSERT_TRUE(Until([] { return PopupsManager::Instance()->OnScreen().empty(); }));

    auto* shopButton = banner->GetComponentInChildren<BannerCoinsShop>(true);
    ASSERT_NE(shopButton, nullptr);
    shopButton->Click();
    ASSERT_TRUE(Until([&] { return popups->GetPopup(PopupType::Shop) != nullptr; }));
    Frames(30);
    EXPECT_TRUE(banner->IsShowing());  // the shop holds game time, and with it the banner's
    popups->GetPopup(PopupType::Shop)->Hide();
    OffersManager* offers = OffersManager::Instance();
    ASSERT_TRUE(Until([&] { return OfferButton("CloseButton") != nullptr; }));  // the starter pack at CloseShop
    OfferButton("CloseButton")->OnClick();
    ASSERT_TRUE(Until([&] { return !offers->IsShowingOffers() && !banner->IsShowing(); }));

    banner = nextBanner();
    ASSERT_NE(banner, nullptr);
    Player* player = Player::Instance();
    const int before = player->Coins();
    banner->adButton->OnClick();
    ASSERT_TRUE(Until([&] { return OfferButton("WatchButton") != nullptr; }));
    OfferButton("WatchButton")->OnClick();
    ASSERT_TRUE(Until([&] { return OfferButton("CollectButton") != nullptr; }));
    OfferButton("CollectButton")->OnClick();
    ASSERT_TRUE(Until([&] { return !offers->IsShowingOffers(); }));
    EXPECT_EQ(player->Coins(), before + 50);
    EXPECT_EQ(Rows("SELECT config_id, location_id, converted FROM Offers WHERE config_id = 'coins_video'"),
              std::vector<std::string>{"coins_video|11|1"});
}

// A level-up's collect offers to double the reward for a video; watched, the reward is paid
// twice over. With no video ready, collecting plays an interstitial instead.
TEST_F(OffersInGameTest, ALevelUpDoublesItsRewardForAVideoOrPlaysAnInterstitial) {
    ASSERT_TRUE(EnterFirstRoom());
    TapAwayTheTutorial();
    PopupsManager* popups = PopupsManager::Instance();
    Player* player = Player::Instance();
    auto levelUp = [&]() -> LevelUpPopup* {
        GameEventHandler::RiseAddXp(5000);
        LevelUpPopup* popup = nullptr;
        Until([&] {  // what a new level unlocks may come first: the player taps it away
            for (auto* shown : popups->OnScreen())
                if (shown->GetPopupType() != PopupType::LevelUp) shown->Hide();
            return (popup = dynamic_cast<LevelUpPopup*>(popups->GetPopup(PopupType::LevelUp))) && popup->IsShowing();
        });
        Frames(30);
        return popup;
    };
    LevelUpPopup* popup = levelUp();
    ASSERT_NE(popup, nullptr);
    const int coins = player->Coins();
    popup->CollectButton->OnClick();
    DoubleYourRewardPopup* doubler = nullptr;
    ASSERT_TRUE(Until([&] { return (doubler = dynamic_cast<DoubleYourRewardPopup*>(popups->GetPopup(PopupType::DoubleYourReward))); }));
    Frames(30);
    doubler->watchVideoButton->OnClick();  // the video plays at once, without a view of its own
    ASSERT_TRUE(Until([&] { return player->Coins() > coins && !OffersManager::Instance()->IsShowingOffers(); }));
    Frames(10);
    EXPECT_EQ(player->Coins() - coins, 2 * GameContext::GameSettings()->GetLevelUp(player->Level())->Coin);
    EXPECT_EQ(Rows("SELECT config_id, location_id, user_action, converted FROM Offers"),
              std::vector<std::string>{"level_up_double|13|1|1"});

    // The network has no video now: collecting plays the interstitial and pays the reward once.
    engine::AdsSdk::Simulate().failLoad = "no fill";
    engine::AdsRewardedVideo::Instance().Destroy();
    for (auto* shown : popups->OnScreen()) shown->Hide();
    Frames(30);
    popup = levelUp();
    ASSERT_NE(popup, nullptr);
    popup->CollectButton->OnClick();
    ASSERT_TRUE(Until([&] {
        return Rows("SELECT COUNT(*) FROM Offers WHERE config_id = 'level_up_interstitial'").front() == "1";
    }));
    EXPECT_EQ(popups->GetPopup(PopupType::DoubleYourReward), nullptr);
}

// In a room the economy hub follows the shop's WasPurchase: the pack is credited once, by the hub,
// and leaves the save's ledger in the same write.
TEST_F(OffersInGameTest, InARoomThePackIsCreditedOnceThroughTheHub) {
    ASSERT_TRUE(EnterFirstRoom());
    TapAwayTheTutorial();
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    shop->Coins[1]->Button->OnClick();
    ASSERT_TRUE(Until([&] { return Confirmation() != nullptr; }));
    Player* player = Player::Instance();
    const int before = player->Coins();
    Confirmation()->closeButton->OnClick();
    Frames(1);
    EXPECT_EQ(player->Coins(), before + 550);
    EXPECT_TRUE(PurchaseLedger::Unpaid().empty());
    auto saved = GameInfoHelper::Load(GameInfoHelper::FilePath());
    ASSERT_NE(saved, nullptr);
    EXPECT_TRUE(saved->Properties[PurchaseLedger::KEY].empty());
    EXPECT_GE(saved->Coins, before + 550);
}

// The store's own dialog: the player's no closes it quietly (the failure still reaches analytics),
// while a payment the store refuses shows the error popup. Either way nothing is paid.
TEST_F(OffersInGameTest, ACancelInTheStoresDialogClosesQuietlyAndARefusalShowsTheError) {
    struct Case {
        const char* what;
        std::optional<engine::StorePurchaseFailureReason> fail;
        const char* reason;
        bool error;
    };
    const Case cases[] = {
        {"the player cancels", std::nullopt, "UserCancelled", false},
        {"the payment is declined", engine::StorePurchaseFailureReason::PaymentDeclined, "PaymentDeclined", true},
    };
    Player* player = Player::Instance();
    PopupsManager* popups = PopupsManager::Instance();
    ShopPopup* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        engine::StoreService::Simulate().askConfirmation = true;
        engine::StoreService::Simulate().failPurchase = c.fail;
        const int before = player->Coins();
        shop->Coins[0]->Button->OnClick();
        ASSERT_TRUE(Until([] { return engine::StoreService::PendingConfirmation().has_value(); }));
        engine::StoreService::Confirm(c.fail.has_value());  // approved, the store then refuses the payment
        ASSERT_TRUE(Until([] { return !LoadingScreen::Instance()->waitView->ActiveSelf(); }));
        Frames(10);
        EXPECT_EQ(popups->GetPopup(PopupType::Error) != nullptr, c.error);
        EXPECT_EQ(Confirmation(), nullptr);
        EXPECT_EQ(player->Coins(), before);
        bool reported = false;
        for (const auto& record : engine::AnalyticsLog::Read(engine::AnalyticsLog::kAnalyticsFile))
            if (record.dump().find(std::string("PurchaseFailureReason ") + c.reason) != std::string::npos) reported = true;
        EXPECT_TRUE(reported);
        EXPECT_TRUE(shop->IsShowing());
        if (auto* error = popups->GetPopup(PopupType::Error)) error->Hide();
        Frames(30);
    }
}
