/*
 * Pins down when an event calls its handlers: in the order they were added, for as long as their
 * subscription lives, and with fixed rules when a handler adds, removes or destroys something
 * during a raise.
 */
#include "engine/base/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using Engine::Event;
using Engine::Subscription;

TEST(Event, AHandlerRunsUntilItsSubscriptionGoes) {
    Event<int> event;
    std::vector<std::string> calls;
    event.AddListener([&calls](int value) { calls.push_back("kept " + std::to_string(value)); });
    {
        Subscription scoped =
            event.Subscribe([&calls](int value) { calls.push_back("scoped " + std::to_string(value)); });
        event.Invoke(1);
        // The move hands the registration over, so the handler still hears 2 and goes with moved
        // at the end of the block, before 3.
        Subscription moved = std::move(scoped);
        EXPECT_FALSE(scoped.Active());
        event.Invoke(2);
    }
    event.Invoke(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"kept 1", "scoped 1", "kept 2", "scoped 2", "kept 3"}));
}

TEST(Event, HandlersAddedOrRemovedWhileItRunsTakeEffectAtOnceForRemovalAndNextTimeForAdding) {
    Event<> event;
    std::vector<std::string> calls;
    std::optional<Subscription> second;
    std::optional<Subscription> late;
    // The first raise removes second before its turn and adds late, which has to wait; the second
    // raise runs first and late. The check on late keeps it from being added again.
    Subscription first = event.Subscribe([&] {
        calls.push_back("first");
        second.reset();
        if (!late) late = event.Subscribe([&calls] { calls.push_back("late"); });
    });
    second = event.Subscribe([&calls] { calls.push_back("second"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late"}));
}

TEST(Event, ASubscriptionThatOutlivesItsEventReleasesNothing) {
    auto event = std::make_unique<Event<>>();
    Subscription subscription = event->Subscribe([] {});
    EXPECT_TRUE(subscription.Active());
    event.reset();
    EXPECT_FALSE(subscription.Active());
    // With the event gone, this must do nothing.
    subscription.Reset();
}

TEST(Event, AHandlerMayDestroyTheEventItRunsFrom) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    event->AddListener([&] { event.reset(); });
    event->AddListener([&calls] { ++calls; });
    event->Invoke();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(calls, 1) << "the handlers of the raise run to its end";
}

TEST(Event, AHandlerKeepsItsOwnStateFromRaiseToRaise) {
    Event<> event;
    std::vector<int> counts;
    // A raise that ran copies of the handlers would record 1 twice.
    event.AddListener([&counts, count = 0]() mutable { counts.push_back(++count); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(counts, (std::vector<int>{1, 2}));
}
