/*
 * Checks that an Event delivers each raise to its live subscriptions, and that a Subscription can
 * end by Reset, by going out of scope or after its event is gone.
 */
#include <gtest/gtest.h>

#include "platform/engine/Event.h"

using namespace engine;

TEST(EventTest, HandlersMayUnsubscribeThemselvesAndOthersWhileRaised) {
    Event<int> e;
    int a = 0, b = 0, c = 0;
    Subscription sa, sb, sc;
    sa = e.Subscribe([&](int v) {
        a += v;
        sa.Reset();  // itself
        sc.Reset();  // someone later in the list
    });
    sb = e.Subscribe([&](int v) { b += v; });
    sc = e.Subscribe([&](int v) { c += v; });
    e.Raise(1);
    e.Raise(10);
    // Raise(1) reaches a, which drops itself and c before c's turn; Raise(10) then reaches b
    // alone, so b is 1 + 10.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 11);
    EXPECT_EQ(c, 0);
}

TEST(EventTest, SubscriptionOutlivingEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
        EXPECT_TRUE(e.HasSubscribers());
    }
    s.Reset();
    SUCCEED();
}

TEST(EventTest, DestroyedSubscriptionUnsubscribes) {
    Event<> e;
    int n = 0;
    {
        auto s = e.Subscribe([&] { ++n; });
        e.Raise();
    }
    e.Raise();
    EXPECT_EQ(n, 1);
    EXPECT_FALSE(e.HasSubscribers());
}
