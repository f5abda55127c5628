/*
 * Checks the choice of graphics level on start-up and the caches and pools that are warmed before
 * play. The quality tests set a screen size first and then create the manager, since it picks its
 * group of levels from the screen when it is created. The warm-up test steps frame by frame
 * through pooled copies being taken out, rendered and returned. The remaining tests cover lookups
 * by name and an object that builds a child from a template. Screen size, quality level, stored
 * keys and the shader cache are shared state, so the tests set or reset what they rely on.
 */
#include <set>

#include "framework/Atlases.h"
#include "framework/FontCached.h"
#include "framework/ObjectCreator.h"
#include "framework/persistence/PersistenceManager.h"
#include "framework/PoolsCached.h"
#include "framework/startup/QualityManager.h"
#include "framework/Shaders.h"
#include "platform/physics/Physics.h"
#include "platform/core/Log.h"
#include "platform/engine/Input.h"
#include "platform/engine/Templates.h"
#include "platform/pool/PoolManager.h"
#include "platform/render/QualitySettings.h"
#include "support/EngineFixture.h"

namespace {

using Level = QualityManager::QualityLevel;

class QualityTest : public EngineFixture {
protected:
    void TearDown() override {
        // Screen size and quality level are global, so both go back to their usual values for the
        // tests that follow.
        engine::Screen::SetSize(540, 960);
        engine::QualitySettings::Reset();
        EngineFixture::TearDown();
    }
    QualityManager* Make(int width, int height) {
        engine::Screen::SetSize(width, height);
        return engine::GameObject::Create("QualityManager")->AddComponent<QualityManager>();
    }
};

TEST_F(QualityTest, FirstRunPicksTheBankOfTheScreen) {
    struct Case {
        int width, height, firstLevel, fastLevel;
    };
    // Fast and Beautiful lie three levels apart in both groups: 5 and 8 on the large screens, 0
    // and 3 on the small ones. Swapping width and height gives the same group, and 1400x900 still
    // counts as small.
    for (Case c : {Case{1440, 2560, 8, 5}, Case{2560, 1440, 8, 5}, Case{720, 1280, 3, 0}, Case{1400, 900, 3, 0}}) {
        // Each case needs a fresh engine without the previous manager, and physics has to be
        // installed again after the reset.
        engine::Engine::Reset();
        engine::Physics::Install();
        // Without this key the manager takes the run for the first one and applies its default
        // level. It then stores 1, which would make the next case look like a later run.
        PersistenceManager::DeleteKey(QualityManager::WAS_DEFAULT_SETTINGS_KEY);
        engine::QualitySettings::SetQualityLevel(0);
        QualityManager* manager = Make(c.width, c.height);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.firstLevel) << c.width << "x" << c.height;
        EXPECT_EQ(manager->GetQualityLevel(), Level::Beautiful);
        EXPECT_EQ(PersistenceManager::GetInt(QualityManager::WAS_DEFAULT_SETTINGS_KEY, 0), 1);
        manager->SetQualityLevel(Level::Fast);
        EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.fastLevel);
        EXPECT_EQ(manager->GetQualityLevel(), Level::Fast);
    }
}

TEST_F(QualityTest, LaterRunsKeepTheLevel) {
    // With the key already stored, the manager must leave level 1 alone instead of raising it to
    // the small screen's default of 3.
    PersistenceManager::SetInt(QualityManager::WAS_DEFAULT_SETTINGS_KEY, 1);
    engine::QualitySettings::SetQualityLevel(1);
    QualityManager* manager = Make(720, 1280);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(manager->GetQualityLevel(), Level::Simple);
}

TEST_F(QualityTest, LevelOutsideTheBankReadsAsTheDefaultStep) {
    QualityManager* small = Make(720, 1280);
    // The small screen's levels start at 0, and 7 is beyond its steps, so the manager reports the
    // default step instead of an invalid one.
    engine::QualitySettings::SetQualityLevel(7);
    EXPECT_EQ(small->GetQualityLevel(), QualityManager::GetDefaultSettings());
}

// Counts the notifications pooled copies get.
class Pooled : public engine::Behaviour {
public:
    // All copies share this counter, so a test must set it to zero before it creates pools.
    inline static int spawned = 0;
    void Awake() override {
        OnMessage("OnSpawned", [] { ++spawned; });
    }
};

TEST(FontCachedTest, WarmsEveryPrintableCharacterOnce) {
    const std::string& glyphs = FontCached::kPrecacheFontGlyphsString;
    EXPECT_EQ(glyphs.size(), 95u);
    // 95 characters, all different and all from 32 to 126, can only be the full printable set,
    // since that range holds exactly 95.
    EXPECT_EQ(std::set<char>(glyphs.begin(), glyphs.end()).size(), 95u);
    for (char c : glyphs) EXPECT_TRUE(c >= 32 && c < 127) << int(c);
    EXPECT_EQ(glyphs.back(), ' ');
    EXPECT_EQ(FontCached::Fonts().size(), 11u);
}

class WarmUpTest : public EngineFixture {};

TEST_F(WarmUpTest, PoolsAreSpawnedRenderedAndGivenBackSilently) {
    Pooled::spawned = 0;
    engine::Templates::Register("Box", [](engine::GameObject& g) { g.AddComponent<Pooled>(); });
    engine::Templates::Register("Spark", [](engine::GameObject& g) { g.AddComponent<Pooled>(); });
    engine::PoolManager::CreatePool("Environment")->AddTemplate("Box", 2);
    // A pool with nothing preloaded must stay empty: the warm-up may only take out copies that
    // already exist.
    engine::PoolManager::CreatePool("Empty")->AddTemplate("Box", 0);
    engine::PoolManager::CreatePool("Particles")->AddTemplate("Spark", 3);
    PoolsCached::RegisterTemplate();
    auto* cached = engine::Templates::Instantiate(PoolsCached::TemplateName)->GetComponent<PoolsCached>();
    AssetGPULoader* loader = cached->Loader.Get();
    ASSERT_NE(loader, nullptr);

    Frames(1);  // the warm-up's first frame: copies out and rendered
    auto* box = engine::PoolManager::GetPool("Environment")->GetPrefabPool("Box");
    EXPECT_EQ(box->SpawnedCount(), 2);
    EXPECT_EQ(engine::PoolManager::GetPool("Empty")->GetPrefabPool("Box")->SpawnedCount(), 0);
    // The Particles pool has three copies ready, yet none is taken out, so the warm-up leaves that
    // pool alone.
    EXPECT_EQ(engine::PoolManager::GetPool("Particles")->GetPrefabPool("Spark")->SpawnedCount(), 0);
    ASSERT_TRUE(loader->RenderTarget());
    EXPECT_EQ(loader->RenderTarget()->Width(), 32);
    EXPECT_TRUE(loader->RenderTarget()->Discarded());
    EXPECT_EQ(engine::RenderTexture::Active(), nullptr);

    Frames(2);
    EXPECT_TRUE(cached->Finished());
    EXPECT_EQ(box->SpawnedCount(), 0);
    EXPECT_EQ(box->DespawnedCount(), 2);
    // The copies were taken out and returned without a single OnSpawned, so their game logic never
    // ran. Notifications must be on again afterwards, as checked below, or real spawns would stay
    // silent too.
    EXPECT_EQ(Pooled::spawned, 0);
    ASSERT_TRUE(cached->Loader.Get());  // kept, switched off, for the pools rooms bring later
    EXPECT_FALSE(cached->Loader->gameObject()->ActiveSelf());
    EXPECT_TRUE(engine::PoolManager::GetPool("Environment")->SendNotifications());
}

TEST_F(WarmUpTest, LookupCachesAnswerByName) {
    // An absent shader is remembered as absent.
    Shaders::Clear();
    // The lookup comes before the registration on purpose: the miss is cached, so the shader stays
    // unknown until Clear.
    EXPECT_EQ(Shaders::GetShader("Test/Late"), nullptr);
    engine::Shader::Register(std::make_shared<engine::Shader>("Test/Late", false, engine::ShaderBlend::Opaque, 2000));
    EXPECT_EQ(Shaders::GetShader("Test/Late"), nullptr);
    EXPECT_EQ(Shaders::GetShader("Lit"), engine::Shader::Find("Lit"));
    Shaders::Clear();

    auto* atlases = engine::GameObject::Create("Atlases")->AddComponent<Atlases>();
    // The order matters: "Feature" is part of both names and the partial lookup returns the first
    // match, while the exact lookup must pass over FeaturesIcons to reach Features.
    atlases->Atlas = {std::make_shared<engine::Atlas>("FeaturesIcons", nullptr), std::make_shared<engine::Atlas>("Features", nullptr)};
    EXPECT_EQ(atlases->GetAtlas("Features"), atlases->Atlas[1]);
    EXPECT_EQ(atlases->GetAtlasLike("Feature"), atlases->Atlas[0]);
    EXPECT_EQ(atlases->GetAtlasLike("Hud"), nullptr);
    engine::Log::Capture capture;
    EXPECT_EQ(atlases->GetAtlas("Hud"), nullptr);
    EXPECT_TRUE(capture.Contains("Hud"));
}

TEST_F(WarmUpTest, ObjectCreatorCopiesItsTemplateUnderItself) {
    engine::Templates::Register("Banner", [](engine::GameObject&) {});
    engine::Log::Capture capture;  // made without a path, it finds nothing at creation
    auto* parent = engine::GameObject::Create("Holder");
    parent->SetLayer(5);
    auto* creator = parent->AddComponent<ObjectCreator>();
    EXPECT_EQ(creator->Object(), nullptr);
    creator->path = "Banner";
    ASSERT_NE(creator->Generate(), nullptr);
    EXPECT_EQ(creator->Object()->transform()->Parent(), parent->transform());
    // The copy takes the layer of its parent, which was set to 5 before the creator was added.
    EXPECT_EQ(creator->Object()->Layer(), 5);

    creator->path = "Missing";
    EXPECT_EQ(creator->Generate(), nullptr);
    EXPECT_EQ(creator->Object(), nullptr);
    // A failed Generate clears Object(), but the earlier Banner copy is still a child of the
    // parent.
    EXPECT_EQ(parent->transform()->ChildCount(), 1);
}

}  // namespace
