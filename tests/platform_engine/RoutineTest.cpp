/*
 * Checks how coroutines started on a Behaviour are resumed, awaited, stopped and ended by errors.
 * StartRoutine runs the body up to its first wait before it returns; after that the frame loop
 * resumes it when the wait is over. The routines report through references to locals of the test,
 * so those locals must outlive the last resume.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

class Host : public Behaviour {};

class RoutineTest : public EngineFixture {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineFixture::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

Routine Counter(int& n) {
    for (;;) {
        ++n;
        co_await NextFrame();
    }
}

TEST_F(RoutineTest, RunsAtOnceThenOncePerFrame) {
    int n = 0;
    auto h = host->StartRoutine(Counter(n));
    // The first pass runs inside StartRoutine, so n is 1 before any frame and 1 + 3 after three.
    EXPECT_EQ(n, 1);
    Frames(3);
    EXPECT_EQ(n, 4);
    host->StopRoutine(h);
    Frames(2);
    EXPECT_EQ(n, 4);
    EXPECT_FALSE(h.IsRunning());
}

Routine Waiter(bool& done, bool realtime) {
    if (realtime) co_await WaitForSecondsRealtime(1.0);
    else co_await WaitForSeconds(1.0);
    done = true;
}

TEST_F(RoutineTest, GameTimeWaitsFreezeAtScaleZeroRealTimeDoesNot) {
    bool game = false, real = false;
    host->StartRoutine(Waiter(game, false));
    host->StartRoutine(Waiter(real, true));
    Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
    Time::SetTimeScale(1);
    // The two frozen seconds count for nothing, so the game wait still needs its full 1.0; 1.1
    // leaves a margin for frame rounding.
    Seconds(1.1);
    EXPECT_TRUE(game);
}

Routine Child(std::vector<int>& log) {
    log.push_back(1);
    co_await NextFrame();
    log.push_back(2);
}

Routine Parent(std::vector<int>& log) {
    log.push_back(0);
    co_await Child(log);
    log.push_back(3);
    co_await WaitUntil([&] { return log.size() > 10; });
    log.push_back(99);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesWhenItEnds) {
    std::vector<int> log;
    host->StartRoutine(Parent(log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    Frames(1);
    // The child's end resumes the parent within the same frame, so 2 and 3 arrive together.
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
    // The wait needs more than 10 entries: 4 + 7 = 11.
    for (int i = 0; i < 7; ++i) log.push_back(-1);
    Frames(1);
    EXPECT_EQ(log.back(), 99);
}

// Takes a pointer to the handle because the handle is assigned after StartRoutine returns. The
// first wait makes sure of that before *self is read.
Routine SelfStopper(Host* host, RoutineHandle* self, int& after) {
    co_await NextFrame();
    host->StopRoutine(*self);
    co_await NextFrame();
    ++after;
}

TEST_F(RoutineTest, StoppingItselfFromInsideIsSafe) {
    int after = 0;
    RoutineHandle h;
    h = host->StartRoutine(SelfStopper(host, &h, after));
    Frames(3);
    EXPECT_EQ(after, 0);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DeactivatingOrDestroyingHostStopsRoutines) {
    int n = 0;
    host->StartRoutine(Counter(n));
    host->gameObject()->SetActive(false);
    Frames(2);
    // Still 1 from the immediate first pass; switching the object off ended the routine.
    EXPECT_EQ(n, 1);
    host->gameObject()->SetActive(true);
    auto h = host->StartRoutine(Counter(n));
    Destroy(host->gameObject());
    Frames(2);
    EXPECT_FALSE(h.IsRunning());
}

Routine Phases(std::vector<std::string>& log) {
    co_await FixedStep();
    log.push_back("fixed");
    co_await EndOfFrame();
    log.push_back("end");
}

TEST_F(RoutineTest, FixedAndEndOfFrameWaits) {
    std::vector<std::string> log;
    host->StartRoutine(Phases(log));
    Time::SetTimeScale(0);
    Frames(3);
    EXPECT_TRUE(log.empty());  // no fixed steps while game time is frozen
    Time::SetTimeScale(1);
    Frames(1, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"fixed", "end"}));
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("bad routine");
}

TEST_F(RoutineTest, ExceptionEndsOnlyThatRoutine) {
    int n = 0;
    host->StartRoutine(Throws());
    host->StartRoutine(Counter(n));
    Frames(3);
    // 1 at the start plus 3 frames: the other routine's exception in the first frame costs this
    // one nothing.
    EXPECT_EQ(n, 4);
}

}  // namespace
