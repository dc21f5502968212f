/*
 * Checks how events reach listeners: by type, in the order they were added, until one sets the
 * stopped flag. Dispatching fills in the event's target if it has none, and sets the current
 * target once there is a listener to call. The last test covers a dispatcher that no counted
 * pointer owns.
 */
#include <gtest/gtest.h>

#include "core/EventDispatcher.h"

namespace {

TEST(EventDispatcher, DeliversByTypeInOrderUntilStopped) {
    intrusive_ptr<EventDispatcher> d(new EventDispatcher);
    std::vector<std::string> calls;
    EXPECT_EQ(d->AddEventListener(7, [&](Event*) { calls.push_back("a"); }), 1);
    // The numbers handed out count on across types, so this one gets 2 although it is the first
    // for its type.
    EXPECT_EQ(d->AddEventListener(8, [&](Event*) { calls.push_back("other type"); }), 2);
    d->AddEventListener(7, [&](Event* e) {
        calls.push_back("b");
        e->stopped = true;
    });
    d->AddEventListener(7, [&](Event*) { calls.push_back("after stop"); });
    Event e;
    e.type = 7;
    d->DispatchEvent(&e);
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(e.target.get(), d.get());
    EXPECT_EQ(e.currentTarget.get(), d.get());
}

TEST(EventDispatcher, KeepsGivenTargetAndIgnoresListenersAddedDuringDelivery) {
    intrusive_ptr<EventDispatcher> d(new EventDispatcher);
    intrusive_ptr<EventDispatcher> other(new EventDispatcher);
    int late = 0;
    // The new listener must wait for the next dispatch: late is still 0 after the first event and
    // 1 after the second, which itself adds one more that is not called yet.
    d->AddEventListener(1, [&](Event*) { d->AddEventListener(1, [&](Event*) { ++late; }); });
    Event e;
    e.type = 1;
    e.target = other;
    d->DispatchEvent(&e);
    EXPECT_EQ(late, 0);
    EXPECT_EQ(e.target.get(), other.get());
    EXPECT_EQ(e.currentTarget.get(), d.get());
    Event again;
    again.type = 1;
    d->DispatchEvent(&again);
    EXPECT_EQ(late, 1);
}

TEST(EventDispatcher, NoListenersOnlySetsTarget) {
    intrusive_ptr<EventDispatcher> d(new EventDispatcher);
    Event e;
    d->DispatchEvent(&e);
    EXPECT_EQ(e.target.get(), d.get());
    EXPECT_FALSE(e.currentTarget);
}

}  // namespace

namespace {

TEST(EventDispatcher, UncountedDispatcherIsNotDeletedByTheEvent) {
    EventDispatcher onStack;
    int calls = 0;
    onStack.AddEventListener(1, [&](Event*) { ++calls; });
    {
        // The inner block ends the event, and with it its hold on the dispatcher, before the count
        // is read. The count falls back to 0 there, and deleting an object on the stack would be
        // an error.
        Event e;
        e.type = 1;
        onStack.DispatchEvent(&e);
    }
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(onStack.count, 0);
}

}  // namespace
