/*
 * Exercises spawn pools end to end: handing out and taking back copies, messages, preloading,
 * scene loads, delayed despawns, particle effects and set-up from JSON. The fixture registers a
 * Coin template that counts its messages and a short Spark effect, then creates two pools. Tests
 * spawn by template name or by prefab component, despawn, and check that the same copy comes back
 * on the next spawn. Reuse is the central rule: a despawned copy waits inactive under its pool
 * until a spawn of its template takes it.
 */
#include <gtest/gtest.h>

#include <any>
#include <stdexcept>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "platform/pool/PoolManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// Counts the pool notifications an instance (or its child) receives.
class Notified : public Behaviour {
public:
    Notified() {
        OnMessage("OnSpawned", [this](const MessageArg& a) {
            ++spawned;
            // The message argument must hold exactly a SpawnPool pointer; any other type makes
            // any_cast throw std::bad_any_cast.
            pool = std::any_cast<SpawnPool*>(a);
            // Sampled inside the handler, so it shows whether the copy was already active when the
            // message arrived, not merely after Spawn returned.
            activeWhenSpawned = gameObject()->ActiveInHierarchy();
        });
        OnMessage("OnDespawned", [this] { ++despawned; });
    }
    int spawned = 0, despawned = 0;
    SpawnPool* pool = nullptr;
    bool activeWhenSpawned = false;
};

class SpawnPoolTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Templates::Register("Coin", [](GameObject& g) {
            g.AddComponent<Notified>();
            // The child has its own counter, so a test can tell a message sent to the whole
            // hierarchy from one sent to the root alone.
            GameObject::Create("Face", g.transform())->AddComponent<Notified>();
        });
        Templates::Register("Spark", [](GameObject& g) {
            auto* ps = g.AddComponent<ParticleSystem>();
            ps->main.duration = 0.1f;
            ps->main.loop = false;
            ps->main.startLifetime = 0.2f;
            // With no steady emission, the single burst at time 0 makes the particle count exactly
            // 3, and the last particle is gone about 0.2 s after the start.
            ps->emission.rateOverTime = 0;
            ps->emission.bursts = {{0, 3}};
        });
        environment = PoolManager::CreatePool("Environment");
        particles = PoolManager::CreatePool("Particles");
    }
    static Notified* N(Transform* t) { return t->GetComponent<Notified>(); }
    static Notified* FaceOf(Transform* t) { return t->Find("Face")->GetComponent<Notified>(); }

    SpawnPool* environment = nullptr;
    SpawnPool* particles = nullptr;
};

TEST_F(SpawnPoolTest, SpawnDespawnNotifyAndTheNextSpawnReuses) {
    Transform* coin = environment->Spawn("Coin", {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Parent(), environment->group()) << "the pool's transform is the default parent";
    EXPECT_NEAR(coin->Position().x, 1, 1e-5f);
    EXPECT_NEAR(coin->EulerAngles().y, 90, 1e-3f);
    EXPECT_TRUE(environment->IsSpawned(coin));
    EXPECT_EQ(N(coin)->spawned, 1);
    EXPECT_EQ(FaceOf(coin)->spawned, 1) << "children hear it too";
    EXPECT_EQ(N(coin)->pool, environment);
    EXPECT_TRUE(N(coin)->activeWhenSpawned);

    // The instance id identifies the copy, so a matching id after the next spawn proves reuse.
    const int id = coin->gameObject()->GetInstanceID();
    environment->Despawn(coin);
    EXPECT_FALSE(environment->IsSpawned(coin));
    EXPECT_FALSE(coin->gameObject()->ActiveSelf());
    EXPECT_EQ(N(coin)->despawned, 1);
    EXPECT_EQ(FaceOf(coin)->despawned, 1);

    GameObject* holder = GameObject::Create("holder");
    // Position, rotation and parent all differ from the first spawn, so anything left over from
    // the earlier use would show.
    Transform* again = environment->Spawn("Coin", {5, 0, 0}, Quaternion::identity(), holder->transform());
    EXPECT_EQ(again->gameObject()->GetInstanceID(), id) << "the despawned copy is reused";
    EXPECT_TRUE(again->gameObject()->ActiveInHierarchy());
    EXPECT_EQ(again->Parent(), holder->transform());
    EXPECT_NEAR(again->Position().x, 5, 1e-5f);
    EXPECT_NEAR(again->EulerAngles().y, 0, 1e-3f);
    EXPECT_EQ(N(again)->spawned, 2);

    // The first copy is still out, so the pool has to build another one and the count rises to 2.
    Transform* second = environment->Spawn("Coin");
    EXPECT_NE(second, again) << "a spawned copy is never handed out twice";
    EXPECT_EQ(environment->Count(), 2);
    environment->Despawn(again);
    EXPECT_EQ(again->Parent(), environment->group()) << "a despawned copy goes back under its pool";
}

TEST_F(SpawnPoolTest, NotificationsCanBeSwitchedOffPerSpawnOrPerPool) {
    // The last argument silences this one spawn and is not remembered: the same copy still hears
    // its despawn at the end of the test.
    Transform* quiet = environment->Spawn("Coin", {}, Quaternion::identity(), nullptr, false);
    EXPECT_EQ(N(quiet)->spawned, 0);
    environment->SetSendNotifications(false);
    Transform* muted = environment->Spawn("Coin");
    EXPECT_EQ(N(muted)->spawned, 0);
    environment->Despawn(muted);
    EXPECT_EQ(N(muted)->despawned, 0);
    environment->SetSendNotifications(true);
    environment->Despawn(quiet);
    EXPECT_EQ(N(quiet)->despawned, 1);
}

TEST_F(SpawnPoolTest, MisuseIsReportedAndChangesNothing) {
    Log::Capture capture;
    EXPECT_EQ(environment->Spawn("Nope"), nullptr);
    EXPECT_TRUE(capture.Contains("Nope"));
    EXPECT_EQ(environment->AddTemplate("Nope", 3), nullptr);

    Transform* coin = environment->Spawn("Coin");
    // The coin belongs to the other pool, so this call must leave it spawned and only warn.
    particles->Despawn(coin);
    EXPECT_TRUE(environment->IsSpawned(coin)) << "another pool can't take it";
    environment->Despawn(coin);
    environment->Despawn(coin);
    EXPECT_EQ(N(coin)->despawned, 1) << "a second despawn is only a warning";
    // The cast picks an overload, since Despawn accepts both transforms and game objects and a
    // bare nullptr would fit either.
    environment->Despawn(static_cast<Transform*>(nullptr));
    // Subtracting the default list leaves just the warnings: the wrong pool, the repeated despawn
    // and the null.
    EXPECT_EQ(capture.Lines(Log::Level::Warning).size() - capture.Lines().size(), 3u) << "three warnings";

    // The index operator throws for an unknown name, while GetPool returns null and TryGetValue
    // reports through its result.
    EXPECT_THROW(PoolManager::Pools["Missing"], std::out_of_range);
    EXPECT_EQ(PoolManager::GetPool("Missing"), nullptr);
    SpawnPool* found = nullptr;
    EXPECT_TRUE(PoolManager::Pools.TryGetValue("Particles", found));
    EXPECT_EQ(found, particles);
}

TEST_F(SpawnPoolTest, PreloadedCopiesWaitInactiveAndAreEnumerable) {
    SpawnPool* popups = PoolManager::CreatePool("Popups");
    // Asking for a name that exists returns the existing pool and does not replace it.
    EXPECT_EQ(PoolManager::CreatePool("Popups"), popups);
    PrefabPool* coins = environment->AddTemplate("Coin", 4);
    ASSERT_NE(coins, nullptr);
    environment->AddTemplate("Spark", 0);
    EXPECT_EQ(coins->DespawnedCount(), 4);
    EXPECT_EQ(coins->SpawnedCount(), 0);
    for (GameObject* g : coins->Despawned()) {
        EXPECT_FALSE(g->ActiveSelf());
        EXPECT_EQ(g->GetComponent<Notified>()->spawned, 0) << "preloading sends nothing";
    }
    std::vector<std::string> names;
    for (auto& [name, pool] : PoolManager::Pools) names.push_back(name);
    // The expected order is both the order of creation and alphabetical.
    EXPECT_EQ(names, (std::vector<std::string>{"Environment", "Particles", "Popups"}));
    ASSERT_EQ(environment->prefabPools().size(), 2u);
    EXPECT_EQ(environment->prefabPools()[0]->TemplateName(), "Coin");
    EXPECT_EQ(environment->prefabPools()[0]->preloadAmount, 4);
    EXPECT_EQ(environment->prefabs().at("Spark"), Templates::Prototype("Spark")->transform());
    EXPECT_EQ(environment->GetPrefab("Coin"), Templates::Prototype("Coin")->transform());
    EXPECT_EQ(particles->GetPrefab("Coin"), nullptr);

    // Each coin is two objects, root and Face, so even one spawn that missed the preloaded copies
    // would raise this number.
    const int before = static_cast<int>(Engine::AllObjects().size());
    for (int i = 0; i < 4; ++i) environment->Spawn("Coin");
    EXPECT_EQ(static_cast<int>(Engine::AllObjects().size()), before) << "spawns used the preloaded copies";
    EXPECT_EQ(coins->DespawnedCount(), 0);
    environment->DespawnAll();
    EXPECT_EQ(coins->DespawnedCount(), 4);
}

TEST_F(SpawnPoolTest, PoolsAndTheirCopiesSurviveSceneLoads) {
    SceneManager::Register(1, "Room", [] { GameObject::Create("table"); });
    SceneManager::Register(2, "Lobby", [] {});
    SceneManager::LoadScene("Room");
    // A load needs a frame to take effect, so the table can be looked up only after this.
    Frames(1);
    Transform* table = Engine::Find("table")->transform();
    // Ref turns false once its object is destroyed, which a raw pointer could not show after the
    // scene is gone.
    Ref<GameObject> onTable = environment->Spawn("Coin", {}, Quaternion::identity(), table)->gameObject();
    // The first coin is still out, so this is a second copy; despawning it moves it back under the
    // pool and out of the scene's reach.
    Ref<GameObject> waiting = environment->Spawn("Coin")->gameObject();
    environment->Despawn(waiting.Get());
    SceneManager::LoadScene("Lobby");
    Frames(1);
    EXPECT_EQ(PoolManager::GetPool("Environment"), environment);
    EXPECT_FALSE(onTable) << "a copy parented into the scene went with it";
    EXPECT_TRUE(waiting);
    EXPECT_EQ(environment->Count(), 0) << "the lost copy is forgotten";
    // Spawning must pick the surviving copy and not stumble over the one lost with the scene.
    EXPECT_EQ(environment->Spawn("Coin")->gameObject(), waiting.Get());
}

TEST_F(SpawnPoolTest, DelayedDespawnSkipsACopyThatCameBackMeanwhile) {
    Transform* coin = environment->Spawn("Coin");
    environment->Despawn(coin, 0.5f);
    // The checks at 0.4 s and 0.6 s lie on either side of the 0.5 s delay.
    Seconds(0.4);
    EXPECT_TRUE(environment->IsSpawned(coin));
    Seconds(0.2);
    EXPECT_FALSE(environment->IsSpawned(coin));

    Transform* again = environment->Spawn("Coin");
    ASSERT_EQ(again, coin);
    environment->Despawn(again, 0.5f);
    // The copy goes back at once while its delayed despawn is still pending, and the next spawn
    // hands out the same copy. The delay must therefore belong to one spawn and not to the object,
    // or it would take the coin away from its new user.
    environment->Despawn(again);
    environment->Spawn("Coin");
    Seconds(1);
    EXPECT_TRUE(environment->IsSpawned(again)) << "the old delayed despawn doesn't hit the new spawn";
}

TEST_F(SpawnPoolTest, FinishedParticleEffectReturnsItselfToThePool) {
    const auto* prefab = Templates::Prototype("Spark")->GetComponent<ParticleSystem>();
    ASSERT_NE(prefab, nullptr);
    // Spawning through the component returns the same component on the copy. Spark sets no stop
    // action of its own, yet a copy spawned this way returns to the pool when it finishes.
    ParticleSystem* fx = particles->Spawn(prefab, {0, 1, 0}, Quaternion::identity());
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->IsPlaying());
    // The burst is emitted during an update, so one frame has to pass before the particles can be
    // counted.
    Frames(1);
    EXPECT_EQ(fx->ParticleCount(), 3);
    EXPECT_TRUE(particles->IsSpawned(fx->transform()));
    // Emission ends at 0.1 s and the particles live 0.2 s, so 0.4 s leaves a margin.
    Seconds(0.4);
    EXPECT_FALSE(particles->IsSpawned(fx->transform())) << "back in the pool once its particles died";
    EXPECT_FALSE(fx->gameObject()->ActiveSelf());

    ParticleSystem* next = particles->Spawn(prefab, {}, Quaternion::identity());
    EXPECT_EQ(next, fx) << "reused";
    Frames(1);
    EXPECT_EQ(next->ParticleCount(), 3) << "and playing afresh";

    // A template whose own stop action is Despawn comes back when spawned by name, too.
    Templates::Register("Rays", [](GameObject& g) {
        auto* ps = g.AddComponent<ParticleSystem>();
        ps->main.loop = false;
        ps->main.duration = 0.1f;
        ps->main.startLifetime = 0.1f;
        ps->main.stopAction = ParticleSystem::StopAction::Despawn;
    });
    Transform* rays = particles->Spawn("Rays", {}, Quaternion::identity());
    Seconds(0.5);
    EXPECT_FALSE(particles->IsSpawned(rays));
}

TEST_F(SpawnPoolTest, TemplateBuiltInactiveIsActiveWhenSpawned) {
    Templates::Register("Hidden", [](GameObject& g) { g.SetActive(false); });
    Transform* first = environment->Spawn("Hidden");
    EXPECT_TRUE(first->gameObject()->ActiveSelf());
    environment->Despawn(first);
    // This spawn takes the reuse path, whereas the first one built a new copy; both must end up
    // active.
    EXPECT_TRUE(environment->Spawn("Hidden")->gameObject()->ActiveSelf());
}

TEST_F(SpawnPoolTest, PoolsFromConfiguration) {
    Log::Capture capture;
    // Each pool name maps to a list whose entries are either a bare template name or an object
    // with an optional preload count.
    Json config = Json::parse(R"({"Particles": [{"template": "Spark", "preload": 2}, "Coin", {"template": ""}],
                                  "Extra": ["Coin"], "Broken": 5})");
    // The result is false because parts of the configuration are rejected, yet the valid entries
    // still take effect, as the checks below show.
    EXPECT_FALSE(PoolManager::CreatePools(config));
    EXPECT_EQ(capture.Lines().size(), 2u);
    EXPECT_EQ(particles->GetPrefabPool("Spark")->DespawnedCount(), 2);
    EXPECT_NE(particles->GetPrefabPool("Coin"), nullptr);
    ASSERT_NE(PoolManager::GetPool("Extra"), nullptr);
    EXPECT_EQ(PoolManager::GetPool("Broken"), nullptr);
    // The top level must be an object keyed by pool name, so an array is refused even when empty.
    EXPECT_FALSE(PoolManager::CreatePools(Json::array()));
}

TEST_F(SpawnPoolTest, DestroyedPoolLeavesTheRegistry) {
    // The object is destroyed at once, so the registry must be up to date without a frame in
    // between.
    DestroyImmediate(particles->gameObject());
    EXPECT_EQ(PoolManager::GetPool("Particles"), nullptr);
    EXPECT_EQ(PoolManager::Pools.Count(), 1);
}

}  // namespace
