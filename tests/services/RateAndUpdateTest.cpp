/*
 * Checks when the game offers an update, opens a store page or asks for a rating. The update and
 * store tests put values into an in-memory tag set under keys ending in the bundle identifier,
 * then read the checker's answer or the list of opened URLs. The rating test raises level changes,
 * keeps the callbacks the controller hands out and answers them itself. The popup hooks are
 * static, so each fixture test ends by clearing them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeTags.h"
#include "framework/config/Configuration.h"
#include "support/GameCoreFixture.h"
#include "platform/sdk/DeviceServices.h"
#include "platform/sdk/UrlOpener.h"
#include "screens/hud/XpProgressBar.h"
#include "services/analytics/Analytic.h"
#include "services/RatePopupController.h"
#include "services/StoreOpenningUtility.h"
#include "services/UpdateChecker.h"
#include "support/RecordingAnalytic.h"

namespace {

// The tag keys are built per bundle, so the tests need the same suffix as the code they check;
// without a configuration it is empty.
std::string Bundle() {
    const auto* configuration = Configuration::Instance();
    return configuration ? configuration->bundleIdentifier : "";
}
std::string AppVersion() {
    const auto* configuration = Configuration::Instance();
    return configuration ? configuration->applicationVersion : "1.0";
}

class RateAndUpdateTest : public GameCoreFixture {
protected:
    test::FakeTags tags;
    // The tests' lambdas capture local variables by reference, so a hook left set would refer to
    // variables that no longer exist.
    void TearDown() override {
        RatePopupController::ShowRatePrompt = nullptr;
        UpdateChecker::ShowUpdatePopup = nullptr;
        GameCoreFixture::TearDown();
    }
};

TEST(VersionTest, VersionsCompareByComponentWithMissingOnesOlder) {
    struct Case {
        const char* app;
        const char* newest;
        bool older;
    } cases[] = {
        {"1.4", "1.4.0", true}, {"1.4.1", "1.4", false}, {"1.4", "1.4", false}, {"1.9", "1.10", true},
        {"2.0", "1.99.99.99", false}, {"1.2.3", "1.2.3.1", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UpdateChecker::IsOlder(*UpdateChecker::ParseVersion(c.app), *UpdateChecker::ParseVersion(c.newest)),
                  c.older)
            << c.app << " " << c.newest;
    // A version has two to four numeric parts: "1" has too few and 1.2.3.4.5 too many. An empty
    // part, a sign, a letter or a trailing blank is refused too.
    for (const char* bad : {"1", "1.2.3.4.5", "1.x", "1..2", "-1.2", "", "1.2 "})
        EXPECT_FALSE(UpdateChecker::ParseVersion(bad).has_value()) << bad;
}

TEST_F(RateAndUpdateTest, TheUpdateShowsForANewerVersionWhereTheApiLevelAllows) {
    auto* object = engine::GameObject::Create("Checker");
    auto* checker = object->AddComponent<UpdateChecker>();
    checker->SetTags(&tags);
    int shown = 0;
    UpdateChecker::ShowUpdatePopup = [&] { ++shown; };
    EXPECT_FALSE(checker->IsNeedToUpdate());  // no version tag

    // Raising the first part by one gives a newer version whatever the other parts are: 1.0 leads
    // to 2.0.
    auto app = *UpdateChecker::ParseVersion(AppVersion());
    std::string newer = std::to_string(app[0] + 1) + ".0";
    tags.tags["full_version_" + Bundle()] = AppVersion();
    EXPECT_FALSE(checker->IsNeedToUpdate());
    tags.tags["full_version_" + Bundle()] = newer;
    EXPECT_TRUE(checker->IsNeedToUpdate());

    tags.tags["min_update_android_api_level"] = 21;
    // The minimum of 21 is inclusive. Level -1 does not block the offer although it is below 21,
    // and as the last row it is still set when Start runs the check.
    struct Case {
        int level;
        bool offered;
    } cases[] = {{19, false}, {21, true}, {30, true}, {-1, true}};
    for (const auto& c : cases) {
        engine::DeviceServices::SetApiLevel(c.level);
        EXPECT_EQ(checker->IsNeedToUpdate(), c.offered) << c.level;
    }
    Frames(1);  // Start runs the check once
    EXPECT_EQ(shown, 1);

    // The version 2.x cannot be parsed. IsNeedToUpdate lets the exception out, while CheckUpdate
    // does not and shows no popup.
    tags.tags["full_version_" + Bundle()] = "2.x";
    EXPECT_THROW(checker->IsNeedToUpdate(), std::invalid_argument);
    checker->CheckUpdate();
    EXPECT_EQ(shown, 1);
}

TEST_F(RateAndUpdateTest, StorePagesOpenOnlyFromTheirTags) {
    EXPECT_FALSE(StoreOpenningUtility::OpenRatePage(&tags));
    tags.tags[StoreOpenningUtility::GetRateKey()] = "https://store.example.test/rate";
    // Having a tag is not enough: the file URL is refused, so only the rate page appears among the
    // opened URLs.
    tags.tags[StoreOpenningUtility::GetUpdateKey()] = "file:///etc/passwd";
    EXPECT_TRUE(StoreOpenningUtility::OpenRatePage(&tags));
    EXPECT_FALSE(StoreOpenningUtility::OpenUpdatePage(&tags));
    EXPECT_EQ(engine::UrlOpener::Opened(), std::vector<std::string>{"https://store.example.test/rate"});
    EXPECT_EQ(StoreOpenningUtility::GetRateKey(), "android_rate_" + Bundle());
}

TEST_F(RateAndUpdateTest, PromptsStartAtTheRateLevelAndReturnAfterANo) {
    auto settings = SettingsJson();
    // Prompts are due from level 5 and, after a no, again 3 levels later. Both values are changed
    // before Install hands the settings over.
    settings["RateLevel"] = 5;
    settings["RateLevelFrequency"] = 3;
    Install(settings);
    InstallFlow();
    Player* player = CreatePlayer();
    auto analytics = std::make_shared<test::RecordingAnalytic>();
    Analytic::StartApplication({analytics});

    std::vector<std::function<void(bool)>> prompts;
    // Keeps the callback instead of calling it, so the test decides when, and how often, a prompt
    // is answered.
    RatePopupController::ShowRatePrompt = [&](std::function<void(bool)> finished) { prompts.push_back(finished); };
    RatePopupController controller;
    controller.SetUser(player);
    controller.OnCreated();
    // The player's level is set before the event is raised, so a handler finds both in agreement.
    auto reach = [&](int level) {
        player->SetLevel(level);
        XpProgressBar::ChangedLevel.Raise(nullptr, level, 0);
    };

    reach(4);
    EXPECT_TRUE(prompts.empty());
    reach(5);
    ASSERT_EQ(prompts.size(), 1u);
    prompts[0](false);
    prompts[0](false);  // one answer per prompt
    // The no at level 5 moves the next prompt to 5 + 3 = 8, so level 7 stays quiet. The repeated
    // answer sent no second event.
    EXPECT_EQ(player->Statistic().RateUsPopupsLevel, 8);
    EXPECT_EQ(analytics->Calls("SendEvent"), std::vector<std::string>{"SendEvent(rate_in_store_no)"});
    reach(7);
    EXPECT_EQ(prompts.size(), 1u);
    reach(8);
    ASSERT_EQ(prompts.size(), 2u);
    prompts[1](true);
    EXPECT_TRUE(player->Statistic().RateUsMissionComplete);
    EXPECT_EQ(analytics->Calls("SendEvent").back(), "SendEvent(rate_in_store_yes)");
    reach(20);
    EXPECT_EQ(prompts.size(), 2u);

    controller.OnDestroyed();
    // Clears the flag that had ended the prompts, so the silence at level 21 comes from
    // OnDestroyed and not from the yes given earlier.
    player->Statistic().RateUsMissionComplete = false;
    reach(21);
    EXPECT_EQ(prompts.size(), 2u);
}

}  // namespace
