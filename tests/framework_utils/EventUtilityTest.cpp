/*
 * Checks that raising an event reaches its subscriber with the arguments in order, and does
 * nothing when there is none.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "framework/Utiltity/EventUtility.h"

namespace {

TEST(EventUtilityTest, RisesOnlyWithSubscribersAndPassesArguments) {
    engine::Event<> none;
    Utiltity::EventUtility::Rise(none);  // nobody listens: nothing happens

    engine::Event<int, std::string, double> three;
    std::string seen;
    auto sub = three.Subscribe([&](int a, std::string b, double c) { seen = std::to_string(a) + b + std::to_string(int(c)); });
    Utiltity::EventUtility::Rise(three, 1, std::string("x"), 2.0);
    EXPECT_EQ(seen, "1x2");
}

TEST(EventUtilityTest, HandlerExceptionsReachTheCaller) {
    engine::Event<int> e;
    auto sub = e.Subscribe([](int) { throw std::runtime_error("handler"); });
    // The helper does not swallow what a handler throws, so code that raises an event must be
    // ready for it.
    EXPECT_THROW(Utiltity::EventUtility::Rise(e, 1), std::runtime_error);
}

}  // namespace
