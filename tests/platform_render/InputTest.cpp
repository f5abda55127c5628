/*
 * Feeds raw mouse and key events into Input and checks what a game reads back as touches, button
 * edges and key states. The state is static and shared: events collect within a frame, and running
 * a frame ends their edges.
 */
#include <gtest/gtest.h>

#include "platform/engine/Input.h"
#include "support/EngineFixture.h"

using namespace engine;

class InputTest : public EngineFixture {};

TEST_F(InputTest, ADragGoesThroughItsTouchPhases) {
    // The rows build on each other, since a delta is measured from the position the previous row
    // left. The press counts from {0, 0}, and the drag gives {130 - 100, 190 - 200} = {30, -10}.
    struct Step {
        const char* what;
        std::function<void()> feed;
        int touches;
        TouchPhase phase;
        Vector2 delta;
    } steps[] = {
        {"press", [] { Input::FeedMouseButton(0, true, {100, 200}); }, 1, TouchPhase::Began, {100, 200}},
        {"drag", [] { Input::FeedMouseMove({130, 190}); }, 1, TouchPhase::Moved, {30, -10}},
        {"hold", [] {}, 1, TouchPhase::Stationary, {0, 0}},
        {"release", [] { Input::FeedMouseButton(0, false, {131, 190}); }, 1, TouchPhase::Ended, {1, 0}},
        {"after", [] {}, 0, TouchPhase::Stationary, {0, 0}},
    };
    for (const auto& s : steps) {
        s.feed();
        Touch t = Input::GetTouch(0);
        EXPECT_EQ(Input::TouchCount(), s.touches) << s.what;
        EXPECT_EQ(t.phase, s.phase) << s.what;
        EXPECT_EQ(t.deltaPosition, s.delta) << s.what;
        EXPECT_EQ(Input::MouseDelta(), s.delta) << s.what;
        Frames(1);  // the engine clears the frame's edges at its end
    }
}

TEST_F(InputTest, AClickWithinOneFrameStillReportsBothEdges) {
    Input::FeedMouseButton(0, true, {5, 5});
    Input::FeedMouseButton(0, false, {5, 5});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frames(1);
    // The touch that ended stays readable for its own frame and is gone in the next.
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, BackKeyAndDebugKeysByName) {
    Input::FeedKey("escape", true);
    Input::FeedKey("left ctrl", true);
    EXPECT_TRUE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("left ctrl"));
    Frames(1);
    // The down edge lasts one frame, while the held state stays until the release is fed.
    EXPECT_FALSE(Input::GetKeyDown("escape"));
    EXPECT_TRUE(Input::GetKey("escape"));
    Input::FeedKey("escape", false);
    EXPECT_TRUE(Input::GetKeyUp("escape"));
    EXPECT_FALSE(Input::GetKey("escape"));
}
