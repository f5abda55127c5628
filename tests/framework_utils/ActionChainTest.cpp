/*
 * Links executing actions together and checks when control passes from one to the next, for
 * sequences, parallel groups, counters, coroutine steps and timed waits. A test joins actions with
 * SetNextAction, starts the head with Execute and compares what ran with what it expects, often
 * through the fixture's log, where a step made by Step writes its name. ManualAction holds a chain
 * open between frames until the test finishes or fails it. Coroutine and wait steps move on only
 * as the engine advances, so their tests call Frames or Seconds before looking.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/actions/CounterAction.h"
#include "framework/actions/FunctionalityAction.h"
#include "framework/actions/LinearMultyAction.h"
#include "framework/actions/ParallelMultyAction.h"
#include "framework/actions/RoutineAction.h"
#include "framework/actions/WaitAction.h"
#include "platform/engine/Time.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A step that finishes (or fails) only when the test says so, like a download.
class ManualAction : public ExecutingAction {
public:
    // Counts starts, so a test can tell a step that has begun from one that has finished.
    int executed = 0;
    // Does not invoke the next actions, which is what leaves the step open until Finish or Fail is
    // called.
    void Execute() override { ++executed; }
    void Finish() { InvokeNextActions(); }
    // Cuts the links instead of following them, so a later Finish has nothing left to run.
    void Fail() { BreakConnections(); }
};

// Adds nothing to Behaviour; routine and wait steps just need some component to run on.
class Host : public Behaviour {};

class ActionChainTest : public EngineFixture {
protected:
    // GoogleTest builds a new fixture for each test, so this starts empty; loops inside one test
    // must clear it themselves.
    std::vector<std::string> log;

    ExecutingActionPtr Step(const std::string& name) {
        // The name is captured by copy because the step runs after Step has returned; the log is
        // reached through the fixture, which must outlive the step.
        return std::make_shared<FunctionalityAction>([this, name] { log.push_back(name); });
    }
    Host* MakeHost() { return GameObject::Create("Host")->AddComponent<Host>(); }
};

TEST_F(ActionChainTest, LinearChainRunsItsStepsThenItsOwnNextStepsInOneExecute) {
    auto chain = std::make_shared<LinearMultyAction>(ExecutingActionList{Step("a"), Step("b"), Step("c")});
    chain->SetNextAction(Step("after"));
    chain->Execute();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "after"}));
    // Executing again runs everything again.
    chain->Execute();
    // Two runs of four entries each: running the chain does not use up its links.
    EXPECT_EQ(log.size(), 8u);
}

TEST_F(ActionChainTest, NextActionOfALinearChainIsItsLastStepsNextAction) {
    auto last = Step("c");
    auto chain = std::make_shared<LinearMultyAction>(ExecutingActionList{Step("a"), last});
    // The chain reports its last step's link, and that step has none yet.
    EXPECT_EQ(chain->NextAction(), nullptr);
    auto after = Step("after");
    chain->SetNextAction(after);
    EXPECT_EQ(last->NextAction(), after);
    EXPECT_EQ(chain->NextAction(), after);
}

// The failure is tried both in the frame of Execute and three frames later, since a chain held
// open across frames must stop just the same.
TEST_F(ActionChainTest, AFailedMiddleStepStopsTheRestAndWhatHangsBehind) {
    for (bool failLater : {false, true}) {
        SCOPED_TRACE(failLater ? "fails frames later" : "fails at once");
        log.clear();
        auto middle = std::make_shared<ManualAction>();
        auto chain = std::make_shared<LinearMultyAction>(ExecutingActionList{Step("a"), middle, Step("c")});
        chain->SetNextAction(Step("after"));
        chain->Execute();
        if (failLater) Frames(3);
        middle->Fail();
        EXPECT_EQ(log, std::vector<std::string>{"a"});
        // Whatever finishes late after the failure reaches nothing.
        middle->Finish();
        EXPECT_EQ(log, std::vector<std::string>{"a"});
        // Failing the middle step also clears the link at the chain's end, so "after" can't be
        // reached from there either.
        EXPECT_EQ(chain->NextAction(), nullptr);
    }
}

// The links run a, b, a. A break that followed them without cutting each one first would go round
// for ever.
TEST_F(ActionChainTest, BreakingAChainThatLoopsBackOnItselfEnds) {
    auto a = std::make_shared<ManualAction>();
    auto b = std::make_shared<ManualAction>();
    a->SetNextAction(b);
    b->SetNextAction(a);
    a->Fail();
    EXPECT_EQ(a->NextAction(), nullptr);
    EXPECT_EQ(b->NextAction(), nullptr);
}

TEST_F(ActionChainTest, ParallelGroupRunsItsNextStepsOnceAfterTheLastFinishes) {
    auto quick = Step("quick");
    auto slow = std::make_shared<ManualAction>();
    auto group = std::make_shared<ParallelMultyAction>(ExecutingActionList{quick, slow});
    group->SetNextAction(Step("after"));
    group->Execute();
    EXPECT_EQ(log, std::vector<std::string>{"quick"});
    // The slow step was started although nothing has finished it; only the group's own next step
    // is held back.
    EXPECT_EQ(slow->executed, 1);
    Frames(2);
    slow->Finish();
    EXPECT_EQ(log, (std::vector<std::string>{"quick", "after"}));
}

TEST_F(ActionChainTest, CounterRunsFromItsCountOnAndIsNeverReset) {
    auto counter = std::make_shared<CounterAction>(2);
    int runs = 0;
    counter->SetNextAction(std::make_shared<FunctionalityAction>([&] { ++runs; }));
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        counter->Execute();
        seen.push_back(runs);
    }
    // With a count of 2 the first call passes nothing on, the second does, and so do the third and
    // fourth. A counter that started over would give 0, 1, 1, 2.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3}));
}

// An action with nothing to do must still pass control on within Execute, or a chain containing it
// would stall.
TEST_F(ActionChainTest, EmptyStepsAndEmptyGroupsFinishAtOnce) {
    ExecutingAction::Empty()->Execute();  // alone: nothing to see, nothing fails
    ExecutingActionPtr cases[] = {ExecutingAction::Empty(), std::make_shared<LinearMultyAction>(ExecutingActionList{}),
                                  std::make_shared<ParallelMultyAction>(ExecutingActionList{})};
    for (auto& action : cases) {
        log.clear();
        action->SetNextAction(Step("after"));
        action->Execute();
        EXPECT_EQ(log, std::vector<std::string>{"after"});
    }
}

// The coroutine keeps a reference to the log across its waits, so the vector must outlive it; the
// tests pass the fixture's member.
Routine TwoFrames(std::vector<std::string>& log) {
    co_await NextFrame();
    co_await NextFrame();
    log.push_back("routine end");
}

TEST_F(ActionChainTest, RoutineStepFinishesWhenItsRoutineEnds) {
    Host* host = MakeHost();
    long long startFrame = Time::FrameCount();
    long long endFrame = -1;
    auto step = std::make_shared<RoutineAction>(host, TwoFrames(log));
    step->SetNextAction(std::make_shared<FunctionalityAction>([&] { endFrame = Time::FrameCount(); }));
    step->Execute();
    step.reset();  // the running step keeps itself alive
    Frames(1);
    EXPECT_EQ(endFrame, -1);
    // The frame of Execute is the first; the routine's two waits end on the third.
    Frames(1);
    EXPECT_EQ(log, std::vector<std::string>{"routine end"});
    // Started in frame N, the waits end in N+1 and N+2, and the next action runs in the same frame
    // as the routine's end.
    EXPECT_EQ(endFrame, startFrame + 2);
}

TEST_F(ActionChainTest, RoutineStepWithoutHostOrRoutineFinishesAtOnce) {
    auto noHost = std::make_shared<RoutineAction>(nullptr, TwoFrames(log));
    noHost->SetNextAction(Step("after"));
    noHost->Execute();
    auto noRoutine = std::make_shared<RoutineAction>(MakeHost());
    noRoutine->SetNextAction(Step("after"));
    noRoutine->Execute();
    // No frames pass here, and "routine end" is missing: without a host the given routine is
    // skipped, not run to its end.
    EXPECT_EQ(log, (std::vector<std::string>{"after", "after"}));
}

TEST_F(ActionChainTest, RoutineStepWhoseHostIsDestroyedNeverFinishes) {
    Host* host = MakeHost();
    auto step = std::make_shared<RoutineAction>(host, TwoFrames(log));
    step->SetNextAction(Step("after"));
    step->Execute();
    Destroy(host->gameObject());
    // Five frames are more than the two the routine needs, so an empty log means it died with its
    // host and its next action was dropped.
    Frames(5);
    EXPECT_TRUE(log.empty());
}

// A coroutine can run to its end only once, so a step that is to be executed again takes a factory
// that makes a new one.
TEST_F(ActionChainTest, RoutineStepFromAFactoryRunsAFreshRoutineEachTime) {
    auto step = std::make_shared<RoutineAction>(MakeHost(), RoutineAction::RoutineFactory([this] { return TwoFrames(log); }));
    step->Execute();
    Frames(3);
    step->Execute();
    Frames(3);
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(ActionChainTest, WaitStepWaitsGameTimeAndStandsStillWhilePaused) {
    auto wait = std::make_shared<WaitAction>(MakeHost(), 1.0f);
    wait->SetNextAction(Step("after"));
    wait->Execute();
    Seconds(0.5);
    Time::SetTimeScale(0);
    // Five seconds at time scale 0 add nothing to the wait; counted as real time, they would have
    // ended it before the check below.
    Seconds(5);
    EXPECT_TRUE(log.empty());
    Time::SetTimeScale(1);
    // 0.5 s before the pause and 0.6 s after it make 1.1 s, just over the 1 s asked for.
    Seconds(0.6);
    EXPECT_EQ(log, std::vector<std::string>{"after"});
}

}  // namespace
