/*
 * Checks that scenes are registered with a builder, loaded by name or index, and swapped during
 * frames. Loading drops the old scene's objects except those marked with DontDestroyOnLoad, and
 * sceneLoaded fires once the new scene's objects can be found. An asynchronous load reports its
 * progress through the returned operation.
 */
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class SceneTest : public EngineFixture {};

TEST_F(SceneTest, LoadReplacesSceneButKeepsPersistentObjects) {
    SceneManager::Register(0, "Boot", [] { GameObject::Create("boot-thing"); });
    SceneManager::Register(1, "Lobby", [] { GameObject::Create("lobby-thing"); });
    int loaded = 0;
    auto sub = SceneManager::sceneLoaded.Subscribe([&](Scene s, LoadSceneMode) {
        ++loaded;
        // Looked up inside the handler, so the scene's builder must have run before the event is
        // raised.
        EXPECT_NE(Engine::Find(s.name == "Boot" ? "boot-thing" : "lobby-thing"), nullptr);
    });
    SceneManager::LoadScene("Boot");
    Frames(1);
    ASSERT_NE(Engine::Find("boot-thing"), nullptr);
    auto* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    Ref<GameObject> bootThing = Engine::Find("boot-thing");

    auto op = SceneManager::LoadSceneAsync(1);
    ASSERT_TRUE(op);
    float last = 0;
    int frames = 0;
    // The frame limit turns a load that never finishes into a failed check instead of a hang.
    while (!op->IsDone() && frames < 20) {
        Frames(1);
        EXPECT_GE(op->Progress(), last);
        last = op->Progress();
        ++frames;
    }
    EXPECT_TRUE(op->IsDone());
    EXPECT_GT(frames, 1);
    EXPECT_FALSE(bootThing);
    EXPECT_NE(Engine::Find("keeper"), nullptr);
    EXPECT_NE(Engine::Find("lobby-thing"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Lobby");
    EXPECT_EQ(loaded, 2);
}

TEST_F(SceneTest, ActivationWaitsWhenNotAllowed) {
    SceneManager::Register(3, "Room", [] {});
    auto op = SceneManager::LoadSceneAsync("Room");
    op->SetAllowSceneActivation(false);
    Frames(10);
    EXPECT_FALSE(op->IsDone());
    // With activation held back, progress stops at 0.9 and the load stays unfinished however many
    // frames pass.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    op->SetAllowSceneActivation(true);
    Frames(1);
    EXPECT_TRUE(op->IsDone());
}

TEST_F(SceneTest, UnknownSceneIsAnErrorNotACrash) {
    EXPECT_EQ(SceneManager::LoadSceneAsync("Nope"), nullptr);
}

}  // namespace
