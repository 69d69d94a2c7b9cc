/*
 * Checks how Event calls its handlers and how a Subscription token controls its handler's life.
 * Subscribe returns a token, and the handler stays connected until that token is reset or
 * destroyed. Raise and the call operator both run the handlers in the order they subscribed.
 */
#include "platform/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::Event;
using Engine::Subscription;

TEST(EventTest, RaiseWithoutSubscribersDoesNothing) {
    Event<int> e;
    e.Raise(3);
    EXPECT_FALSE(e.HasSubscribers());
}

TEST(EventTest, SubscriptionTokenRemovesExactlyItsHandler) {
    Event<int> e;
    std::vector<std::string> calls;
    Subscription a = e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    {
        // Leaving the block destroys b and so removes its handler; only a hears the second call.
        Subscription b = e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
        e(1);
    }
    e(2);
    a.Reset();
    e(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "a2"}));
}

TEST(EventTest, HandlersMayUnsubscribeAndSubscribeDuringARaise) {
    Event<> e;
    std::vector<std::string> calls;
    Subscription first, second, third, late;
    first = e.Subscribe([&] {
        calls.push_back("first");
        // The handler goes on using its captures after removing itself, so the event must keep it
        // alive until it returns.
        first.Reset(); // one-shot: removes itself
        third.Reset(); // and a later handler, which must not be called now
        // Added during a raise, so it is first called by the next one.
        late = e.Subscribe([&] { calls.push_back("late"); });
    });
    second = e.Subscribe([&] { calls.push_back("second"); });
    third = e.Subscribe([&] { calls.push_back("third"); });
    e();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    e();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "late"}));
}

TEST(EventTest, CopiedTokenIsEmptyAndMovedTokenKeepsTheConnection) {
    Event<> e;
    int n = 0;
    Subscription a = e.Subscribe([&] { ++n; });
    // A copy does not share the connection: one handler has one owning token.
    Subscription copy = a;
    EXPECT_FALSE(copy.Connected());
    Subscription moved = std::move(a);
    e();
    EXPECT_EQ(n, 1);
    moved.Reset();
    e();
    EXPECT_EQ(n, 1);
}

TEST(EventTest, TokenOutlivingItsEventIsHarmless) {
    Subscription s;
    {
        Event<> e;
        s = e.Subscribe([] {});
    }
    // The event is already destroyed, so Reset must not reach into it.
    s.Reset();
    SUCCEED();
}
