/*
 * Drives PrizesProvider, the pool of prizes for one room, with a fake bundle service, and checks
 * the colour counts of CategorySet. The fixture gives the provider standard prizes and a room's
 * own prizes, and the tests then decide which bundles are loaded, cached or still absent. Control
 * runs both ways: the provider asks the fake for loads, and the fake's events make the pool grow
 * by four presents, one per colour, for a category whose bundle has arrived.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "GameCoreFixture.h"
#include "game_core/catalog/CategorySet.h"
#include "game_core/catalog/PrizesProvider.h"
#include "platform/core/Log.h"

using Tollgrove::Enums::Sort;
using Tollgrove::Store::Present;
using Tollgrove::Store::PrizesProvider;

namespace {

// The bundle service as the pool sees it: loaded and cached bundles by URL, loads answered at once
// for loaded bundles and on Finish for the others.
class FakeBundles : public IPrizeBundleService {
public:
    // The two sets are independent: a cached bundle does not count as loaded until Finish reports
    // it without an error.
    std::set<std::string> loaded, cached;
    // Keeps order and repeats, so a test can tell which bundle was requested and that no other
    // was.
    std::vector<std::string> loadRequests;
    // Keyed by URL, a slash and the prefab name, as in "u/b/BishopGreen".
    std::map<std::string, engine::GameObject*> templates;

    bool IsAssetBundleLoaded(const std::string& url) const override { return loaded.count(url) > 0; }
    bool IsFileCachedOrLocal(const std::string& url) const override { return cached.count(url) > 0; }
    // Records the request first, then raises the event inside the call if the bundle is already
    // loaded. Otherwise the caller hears nothing until Finish.
    void LoadAssetBundle(const std::string& url) override {
        loadRequests.push_back(url);
        if (loaded.count(url)) loadedEvent.Raise(LoadAssetBundleEventArgs(url, ""));
    }
    engine::Asset LoadAssetFromAssetBundle(const std::string& name, const std::string& url, engine::AssetType) override {
        auto it = templates.find(url + "/" + name);
        return it == templates.end() ? engine::Asset() : engine::Asset(it->second);
    }
    engine::Event<const LoadAssetBundleEventArgs&>& AssetBundleLoaded() override { return loadedEvent; }
    engine::Event<const PreloadAssetBundleEventArgs&>& AssetBundlePreloaded() override { return preloadedEvent; }

    // The URL joins the loaded set before the event is raised, so a handler that asks
    // IsAssetBundleLoaded gets true. With an error the event still goes out, but the set stays as
    // it was.
    void Finish(const std::string& url, const std::string& error = "") {
        if (error.empty()) loaded.insert(url);
        loadedEvent.Raise(LoadAssetBundleEventArgs(url, error));
    }
    void Preloaded(const std::string& url) {
        cached.insert(url);
        preloadedEvent.Raise(PreloadAssetBundleEventArgs{url});
    }

    engine::Event<const LoadAssetBundleEventArgs&> loadedEvent;
    engine::Event<const PreloadAssetBundleEventArgs&> preloadedEvent;
};

}  // namespace

class PrizesProviderTest : public GameCoreFixture {
protected:
    void SetUp() override {
        GameCoreFixture::SetUp();
        engine::Json json = SettingsJson();
        // The standard prizes and the room both list bundle u/b, under the names Bell and Bishop.
        // This overlap is what the tests on category names and templates rely on.
        json["StandardPrizes"] = engine::Json::parse(R"({"Icons": {"AssetBundleUrl": "u/icons"},
            "Items": [{"AssetBundleUrl": "u/a", "Name": "Apple"}, {"AssetBundleUrl": "u/b", "Name": "Bell"}]})");
        settings_ = Install(json);
        room_ = std::make_shared<Game>();
        room_->Name = "Room1";
        room_->Prizes = std::make_shared<PrizesData>();
        room_->Prizes->Items = {AssetBundleObject("u/c", 0, "Crown"), AssetBundleObject("u/b", 0, "Bishop")};
    }
    static size_t CountOf(const PrizesProvider& p, const std::string& category) {
        size_t n = 0;
        for (const auto& present : p.Prizes()) n += present.Category == category;
        return n;
    }
    std::shared_ptr<Tollgrove::Config::GameSettings> settings_;
    std::shared_ptr<Game> room_;
    // A fixture member outlives the providers, which are local to the test bodies and hold its
    // address.
    FakeBundles bundles_;
};

// Apple's bundle is loaded, so its four presents are there at once and no load is requested.
// Bundle u/b adds four when it finishes, making 8. Bundle u/c is neither loaded nor cached, so it
// is not requested until its preload is announced, and then makes 12.
TEST_F(PrizesProviderTest, ThePoolGrowsAsTheCategoriesBundlesLoad) {
    bundles_.loaded = {"u/a"};
    bundles_.cached = {"u/b"};
    PrizesProvider provider(settings_, room_, &bundles_);
    ASSERT_EQ(provider.Prizes().size(), 4u);
    EXPECT_EQ(provider.Prizes()[0], Present("Apple", Sort::Blue));
    EXPECT_EQ(provider.Prizes()[3], Present("Apple", Sort::Red));
    EXPECT_EQ(bundles_.loadRequests, (std::vector<std::string>{"u/b"}));  // cached: asked to load
    bundles_.Finish("u/b");
    EXPECT_EQ(provider.Prizes().size(), 8u);
    EXPECT_EQ(CountOf(provider, "Bishop"), 4u);  // the room's later entry names the category
    bundles_.Preloaded("u/c");
    EXPECT_EQ(bundles_.loadRequests.back(), "u/c");
    bundles_.Finish("u/c");
    EXPECT_EQ(provider.Prizes().size(), 12u);
    bundles_.Finish("u/other");  // not one of this room's
    EXPECT_EQ(provider.Prizes().size(), 12u);
}

// With nothing loaded or cached the pool starts empty, and drawing from it throws. A failed load
// leaves the category open for a later success, while a second success for the same URL does not
// add its presents again.
TEST_F(PrizesProviderTest, FailedAndRepeatedLoadsAddNothing) {
    PrizesProvider provider(settings_, room_, &bundles_);
    EXPECT_FALSE(provider.HasPrizes());
    EXPECT_THROW(provider.GetPrize(), std::runtime_error);
    bundles_.Finish("u/a", "HTTP 404");
    EXPECT_FALSE(provider.HasPrizes());
    bundles_.Finish("u/a");
    bundles_.Finish("u/a");
    EXPECT_EQ(provider.Prizes().size(), 4u);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(provider.GetPrize().Category, "Apple");
    // After Dispose, finished bundles no longer reach the pool, but the presents already in it
    // stay.
    provider.Dispose();
    bundles_.Finish("u/c");
    EXPECT_EQ(provider.Prizes().size(), 4u);
}

// No bundle is loaded here, so template names must be known from the configuration alone, not from
// what the pool holds.
TEST_F(PrizesProviderTest, TemplatesComeFromTheirCategorysBundle) {
    engine::GameObject* prototype = engine::GameObject::Create("BellGreen");
    bundles_.templates["u/b/BishopGreen"] = prototype;
    bundles_.templates["u/b/BellGreen"] = prototype;
    PrizesProvider provider(settings_, room_, &bundles_);
    // Both names of the shared bundle point to it.
    EXPECT_EQ(provider.GetPrizeTemplate("BishopGreen"), prototype);
    EXPECT_EQ(provider.GetPrizeTemplate("BellGreen"), prototype);
    EXPECT_EQ(provider.GetPrizeTemplate("CrownRed"), nullptr);  // mapped, but the bundle has none
    // Capturing starts after the earlier lookups, so the expected line can only come from the
    // unknown name.
    engine::Log::Capture log;
    EXPECT_EQ(provider.GetPrizeTemplate("Nothing"), nullptr);
    EXPECT_TRUE(log.Contains("[THRONGLE] Unknown prefab Nothing. Check your prize category."));
}

TEST(CategorySetTest, ColoursCountAndSetsComeOffTogether) {
    CategorySet set;
    // Adds up to Blue 1, Green 2, Purple 1 and Red 3. A set takes one of each colour, which leaves
    // 0, 1, 0 and 2, and the missing Blue already rules out another set.
    for (Sort s : {Sort::Blue, Sort::Green, Sort::Green, Sort::Purple, Sort::Red, Sort::Red, Sort::Red}) set.AddAmount(s);
    set.AddAmount(Sort::None);
    EXPECT_TRUE(set.HasSet());
    set.RemoveOneSet();
    EXPECT_EQ(set, (CategorySet{0, 1, 0, 2}));
    EXPECT_FALSE(set.HasSet());
    set.RemoveAmount(Sort::Blue);
    // Removal does not stop at zero, so callers have to check the amount first if they need it to
    // stay non-negative.
    EXPECT_EQ(set.GetAmount(Sort::Blue), -1);
    EXPECT_EQ(set.GetAmount(Sort::Bar), 0);
}
