/*
 * Checks two kinds of singleton: one that SingletonManager creates from a list of templates and
 * that outlives scene loads, and one that belongs to a scene and follows the newest copy. Both
 * registered templates add the same component type with a different marker, so the marker tells
 * which template was used. The global awake counter is reset before each test and shows how many
 * copies became the real instance.
 */
#include <gtest/gtest.h>

#include "framework/BaseSingleton.h"
#include "framework/Singleton.h"
#include "framework/SingletonManager.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Templates.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

int uniqueAwakes = 0;

class TestManager : public BaseGenericSingleton<TestManager> {
public:
    int marker = 0;

protected:
    // The instance is compared only after the base call, so seenSelf records that Instance()
    // already leads to this object by the time a derived class does its own set-up.
    void UniqueAwake() override {
        BaseGenericSingleton::UniqueAwake();
        ++uniqueAwakes;
        seenSelf = Instance() == this;
    }

public:
    bool seenSelf = false;
};

class UnlistedManager : public BaseGenericSingleton<UnlistedManager> {};

class Local : public Singleton<Local> {};

class SingletonTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        uniqueAwakes = 0;
        Templates::Register("TestManagerA", [](GameObject& g) { g.AddComponent<TestManager>()->marker = 1; });
        Templates::Register("TestManagerB", [](GameObject& g) { g.AddComponent<TestManager>()->marker = 2; });
    }
    SingletonManager* MakeManager(std::vector<std::string> list) {
        auto* go = GameObject::Create("Singletons");
        // The object stays inactive until its list is filled. Otherwise the component could wake
        // as soon as it is added and find no templates to create.
        go->SetActive(false);
        auto* m = go->AddComponent<SingletonManager>();
        m->singletons = std::move(list);
        go->SetActive(true);
        return m;
    }
};

TEST_F(SingletonTest, FirstTemplateOfATypeMakesTheOnlyCopyWithTheTemplateName) {
    MakeManager({"TestManagerA", "TestManagerB"});
    ASSERT_NE(TestManager::Instance(), nullptr);
    // Both templates carry TestManager, so the second is passed over: marker stays 1 and the awake
    // count stays 1. UnlistedManager is in no template and so has no instance.
    EXPECT_EQ(TestManager::Instance()->marker, 1);
    EXPECT_EQ(TestManager::Instance()->gameObject()->Name(), "TestManagerA");
    EXPECT_EQ(uniqueAwakes, 1);
    EXPECT_TRUE(TestManager::Instance()->seenSelf);
    EXPECT_EQ(UnlistedManager::Instance(), nullptr);
}

TEST_F(SingletonTest, ManagerSurvivesLoadsAndLaterCopiesDestroyThemselves) {
    SceneManager::Register(0, "One", [] {});
    SceneManager::Register(1, "Two", [] {
        // A manager placed straight into a later scene.
        GameObject::Create("Stray")->AddComponent<TestManager>()->marker = 7;
    });
    SceneManager::LoadScene("One");
    Frames(1);
    MakeManager({"TestManagerA"});
    TestManager* first = TestManager::Instance();
    SceneManager::LoadScene("Two");
    // The frames let the scene load run and the stray copy be destroyed. The awake count below
    // stays at 1 because a rejected copy never reaches UniqueAwake.
    Frames(2);
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(uniqueAwakes, 1);
    EXPECT_EQ(Engine::Find("Stray"), nullptr);
    // A second SingletonManager finds the type alive and skips it.
    MakeManager({"TestManagerB"});
    EXPECT_EQ(TestManager::Instance(), first);
    EXPECT_EQ(uniqueAwakes, 1);
}

TEST_F(SingletonTest, SceneLocalInstanceIsTheNewestAndOnlyClearedByItself) {
    auto* a = GameObject::Create("a")->AddComponent<Local>();
    auto* b = GameObject::Create("b")->AddComponent<Local>();
    EXPECT_EQ(Local::Instance(), b);
    // By now b has replaced a as the instance, so the end of a must leave the pointer alone.
    // Clearing it without comparing would lose the living b. The frame after each Destroy lets the
    // destruction take effect.
    Destroy(a->gameObject());
    Frames(1);
    EXPECT_EQ(Local::Instance(), b);
    Destroy(b->gameObject());
    Frames(1);
    EXPECT_EQ(Local::Instance(), nullptr);
}

}  // namespace
