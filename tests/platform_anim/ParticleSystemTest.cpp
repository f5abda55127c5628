/*
 * Drives particle systems through the engine fixture and checks when they emit, age, pause, stop
 * and draw. The tests build an object, configure its system in code, advance time with Frames or
 * Seconds, then read the state back. A frame is 1/60 s (150 frames count as 2.5 s below), and the
 * frame counts are chosen to land clearly before or after a duration or lifetime. A system is
 * already playing when AddComponent returns, yet settings written before the first frame still
 * count, because particles appear as time advances.
 */
#include <gtest/gtest.h>

#include "AnimTestKit.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/anim/ParticleSystemRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class ParticleSystemTest : public EngineFixture {
protected:
    // One burst of `count` at the start, particles living `lifetime` s, no looping.
    static ParticleSystem* Burst(GameObject* go, int count, float lifetime, float duration = 0.2f) {
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.duration = duration;
        ps->main.loop = false;
        ps->main.startLifetime = lifetime;
        // With no speed and no rate, the burst is the sole source of particles and they stay where
        // they were emitted. Tests can then expect exact counts and, for the renderer, an exact
        // mesh size.
        ps->main.startSpeed = 0;
        ps->emission.rateOverTime = 0;
        ps->emission.bursts = {{0, count}};
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstLivesItsLifetimeThenTheSystemFinishes) {
    auto* go = GameObject::Create("fx");
    ParticleSystem* ps = Burst(go, 12, 0.5f);
    auto* log = go->AddComponent<animtest::MessageLog>(std::vector<std::string>{"OnParticleSystemStopped"});
    ps->main.stopAction = ParticleSystem::StopAction::Callback;
    EXPECT_TRUE(ps->IsPlaying()) << "plays on activation";
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 12);
    // Frame 21 is 0.35 s: past the 0.2 s duration but inside the 0.5 s lifetime. The 15 frames
    // after it reach 0.6 s, when the particles are gone too, and that is when the system counts as
    // stopped and sends its message.
    Frames(20);
    EXPECT_EQ(ps->ParticleCount(), 12);
    EXPECT_FALSE(ps->IsEmitting()) << "past its duration";
    EXPECT_TRUE(ps->IsAlive());
    Frames(15);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_EQ(log->Count("OnParticleSystemStopped"), 1);
    Frames(10);
    EXPECT_EQ(log->Count("OnParticleSystemStopped"), 1) << "the stop action runs once per play";
    ps->Play();
    Frames(1);
    EXPECT_EQ(ps->ParticleCount(), 12) << "playing again bursts again";
}

TEST_F(ParticleSystemTest, RateEmissionLoopsAndGravityPullsDown) {
    auto* go = GameObject::Create("fountain");
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.duration = 1;
    ps->main.startLifetime = 100;
    ps->main.startSpeed = 0;
    ps->main.gravityModifier = 1;
    ps->emission.rateOverTime = 20;
    ps->emission.bursts = {{0, 1}};
    Frames(150);  // 2.5 cycles
    // Nothing dies within 2.5 s at a lifetime of 100, so the count is the total emitted: 20 x 2.5
    // = 50, plus bursts at 0, 1 and 2 s.
    EXPECT_NEAR(ps->ParticleCount(), 50 + 3, 1) << "20 a second plus one burst at each cycle start";
    EXPECT_TRUE(ps->IsEmitting());
    // The first particle has fallen for 2.5 s: y = -g t^2 / 2 (integrated per frame).
    float lowest = 0;
    for (auto& p : ps->Particles()) lowest = std::min(lowest, p.position.y);
    // The exact fall is about 30.66 units. Stepping velocity and position per frame can differ
    // from it by about 0.2, which the tolerance has to cover.
    EXPECT_NEAR(lowest, -0.5f * 9.81f * 2.5f * 2.5f, 0.3f);
    ps->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, SimulateStepsThenLeavesThePausedSystemForARealTimeDriver) {
    auto* go = GameObject::Create("fx");
    ParticleSystem* ps = Burst(go, 5, 1.0f, 0.5f);
    Time::SetTimeScale(0);
    Frames(10);
    EXPECT_EQ(ps->ParticleCount(), 0) << "nothing happens in paused game time";
    // Simulate advances the system by the given step even at time scale 0 and leaves it paused.
    // The last argument chooses between continuing and starting over.
    ps->Simulate(0.1f, true, false);
    EXPECT_TRUE(ps->IsPaused());
    EXPECT_EQ(ps->ParticleCount(), 5);
    EXPECT_NEAR(ps->GetTime(), 0.1f, 1e-5f);
    Time::SetTimeScale(1);
    Frames(10);
    EXPECT_NEAR(ps->GetTime(), 0.1f, 1e-5f) << "a paused system ignores frame time";
    // Eight steps bring the time from 0.1 to 0.9 s, past the 0.5 s duration but short of the 1 s
    // lifetime. The 0.2 s step that follows goes beyond both.
    for (int i = 0; i < 8; ++i) ps->Simulate(0.1f, true, false);
    EXPECT_FALSE(ps->IsEmitting());
    EXPECT_TRUE(ps->IsAlive()) << "particles still live after the duration";
    ps->Simulate(0.2f, true, false);
    EXPECT_FALSE(ps->IsAlive());
    ps->Simulate(0.05f, true, true);
    EXPECT_EQ(ps->ParticleCount(), 5) << "a restart bursts again";
}

TEST_F(ParticleSystemTest, ChildrenPlayAndStopWithTheirParent) {
    auto* parent = GameObject::Create("fx");
    auto* child = GameObject::Create("sparks", parent->transform());
    ParticleSystem* top = Burst(parent, 3, 5);
    ParticleSystem* sparks = Burst(child, 4, 5);
    top->main.playOnAwake = sparks->main.playOnAwake = false;
    // Both systems began playing when they were added, so they are stopped first; otherwise the
    // check after Play(false) would find the child already running.
    top->Stop();
    sparks->Stop();
    top->Play(false);
    EXPECT_FALSE(sparks->IsPlaying());
    top->Play(true);
    EXPECT_TRUE(sparks->IsPlaying());
    Frames(1);
    EXPECT_EQ(sparks->ParticleCount(), 4);
    EXPECT_TRUE(top->IsAlive(true));
    // Stop ends emission but keeps living particles. The 5 s lifetime makes sure there are some
    // left for the two Clear calls to tell parent and child apart.
    top->Stop(true);
    top->Clear(false);
    EXPECT_FALSE(top->IsAlive(false));
    EXPECT_TRUE(top->IsAlive(true)) << "the child still holds particles";
    top->Clear(true);
    EXPECT_FALSE(top->IsAlive(true));
}

TEST_F(ParticleSystemTest, DespawnActionWithoutPoolDeactivatesTheObject) {
    auto* go = GameObject::Create("fx");
    ParticleSystem* ps = Burst(go, 2, 0.1f, 0.1f);
    ps->main.stopAction = ParticleSystem::StopAction::Despawn;
    ParticleSystem::SetDespawnHandler(nullptr);
    EXPECT_EQ(ParticleSystem::ActiveSystems().size(), 1u);
    // 20 frames are 0.33 s, more than the 0.1 s duration and 0.1 s lifetime together, so the stop
    // action has run by then.
    Frames(20);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_TRUE(ParticleSystem::ActiveSystems().empty());
}

TEST_F(ParticleSystemTest, RendererDrawsOneCameraFacingQuadPerParticle) {
    auto* camObject = GameObject::Create("camera");
    camObject->SetTag("MainCamera");
    camObject->transform()->SetPosition({0, 0, -10});
    auto* camera = camObject->AddComponent<Camera>();
    auto* go = GameObject::Create("fx");
    ParticleSystem* ps = Burst(go, 5, 0.3f);
    ps->main.startSize = 0.5f;
    auto* renderer = go->AddComponent<ParticleSystemRenderer>();
    EXPECT_EQ(renderer->DrawMesh(), nullptr) << "nothing to draw yet";
    Frames(1);
    const Mesh* mesh = renderer->DrawMesh();
    ASSERT_NE(mesh, nullptr);
    // A quad is four vertices and two triangles, so 5 particles give 20 and 10. They share one
    // position, which makes the bounds as wide as a single 0.5 quad.
    EXPECT_EQ(mesh->Vertices().size(), 20u);
    EXPECT_EQ(mesh->TriangleCount(), 10u);
    EXPECT_NEAR(mesh->LocalBounds().size().x, 0.5f, 1e-4f);
    // Front faces wind clockwise towards the camera.
    const auto& v = mesh->Vertices();
    const auto& i = mesh->Indices();
    Vector3 facing = Vector3::Cross(v[i[1]].position - v[i[0]].position, v[i[2]].position - v[i[0]].position);
    // The camera sits at z = -10, so the cross product of the first triangle's edges has to point
    // towards -z.
    EXPECT_GT(Vector3::Dot(facing, Vector3::back()), 0);
    EXPECT_EQ(Renderer::Current().BuildPass(*camera).items.size(), 1u);
    Seconds(0.5);
    EXPECT_EQ(renderer->DrawMesh(), nullptr);
    EXPECT_TRUE(Renderer::Current().BuildPass(*camera).items.empty());
}

}  // namespace
