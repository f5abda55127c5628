/*
 * Boots the whole game, walks it through the lobby into a room, and returns only once the scene
 * manager reports a loaded game scene. TearDown clears the shared state that the boot left behind,
 * because it outlives the fixture object.
 */
#include "support/RoomFixture.h"

#include "app/GameBoot.h"
#include "framework/startup/ScenesManager.h"
#include "game_core/flow/GameContext.h"
#include "game_core/player/GameInfoHelper.h"
#include "platform/core/ThreadPool.h"
#include "platform/engine/RunReport.h"
#include "services/PrivacyPolicyManager.h"
#include "support/LobbyDriver.h"

void RoomFixture::SetUp() {
    EngineFixture::SetUp();
    PrivacyPolicyManager::AnswerForThePlayer = true;
    GameBoot::Start();
    ASSERT_TRUE(LobbyDriver::TapFirstPortal());
    ASSERT_TRUE(FramesUntil([] {
        auto* scenes = ScenesManager::Instance();
        return scenes && !scenes->IsLoading() && scenes->IsGame();
    }));
}

void RoomFixture::TearDown() {
    PrivacyPolicyManager::AnswerForThePlayer = false;
    // Pool jobs must finish first, so that none is still running while the shared state below is
    // cleared.
    engine::ThreadPool::Shared().WaitIdle();
    engine::RunReport::Clear();
    GameContext::Clear();
    GameInfoHelper::ResetForTests();
    EngineFixture::TearDown();
}

// Tests the condition before each frame and once more at the end, so a condition already true
// costs no frame and one met by the last frame still counts. It may be called again after
// returning true, so it should have no side effects.
bool RoomFixture::FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) Frames(1);
    return done();
}
