#include "platform/core/Event.h"
#include "platform/core/Engine.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using namespace bc;

TEST(Event, ConnectionDiesWithItsSubscriber)
{
    struct Listener : Component {
        Connection c;
        int* hits = nullptr;
        void Listen(Event<int>& e)
        {
            c = e.Subscribe([this](int v) { *hits += v; });
        }
    };
    int hits = 0;
    Event<int> event;
    Engine engine;
    auto& l = engine.CreateObject("l").AddComponent<Listener>();
    l.hits = &hits;
    l.Listen(event);
    event.Invoke(2);
    engine.Destroy(l.gameObject());
    engine.Frame(0.016f);
    event.Invoke(5); // the subscriber is gone: nothing may run, nothing may crash
    EXPECT_EQ(hits, 2);
    EXPECT_EQ(event.SubscriberCount(), 0u);
}

TEST(Event, HandlersMayChangeTheListWhileRaised)
{
    Event<> e;
    std::vector<int> order;
    Connection b, late;
    Connection a = e.Subscribe([&] {
        order.push_back(1);
        b.Disconnect(); // removed during the raise: not called any more
        if (!late.Connected()) late = e.Subscribe([&] { order.push_back(3); });
    });
    b = e.Subscribe([&] { order.push_back(2); });
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1}));
    order.clear();
    e.Invoke();
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST(Event, ConnectionOutlivingItsEventIsHarmless)
{
    Connection c;
    {
        Event<> e;
        c = e.Subscribe([] {});
        EXPECT_TRUE(c.Connected());
    }
    EXPECT_FALSE(c.Connected());
    c.Disconnect();
}

// A handler that counts its own copies: raising must call the stored one, not a copy of it (a
// copy of a handler holding a weak handle allocates).
TEST(Event, RaisingNeverCopiesAHandler)
{
    struct CountsCopies {
        int* copies;
        int* calls;
        CountsCopies(int* c, int* k) : copies(c), calls(k) {}
        CountsCopies(const CountsCopies& o) : copies(o.copies), calls(o.calls) { ++*copies; }
        CountsCopies(CountsCopies&& o) noexcept = default;
        void operator()(int v) const { *calls += v; }
    };
    int copies = 0, calls = 0;
    Event<int> e;
    Connection a = e.Subscribe(CountsCopies(&copies, &calls));
    Connection b = e.Subscribe(CountsCopies(&copies, &calls));
    copies = 0;
    for (int i = 0; i < 3; ++i)
        e.Invoke(1);
    EXPECT_EQ(calls, 6);
    EXPECT_EQ(copies, 0);
}

// Each handler reads its own captures after changing the event under itself; the sanitizers
// catch a handler that was moved or freed while it ran.
TEST(Event, AHandlerOutlivesWhatItDoesToTheEventWhileItRuns)
{
    struct Context {
        std::optional<Event<>> event{std::in_place};
        std::vector<Connection> added;
        Connection self;
        std::vector<int> seen;
    };
    Context ctx;
    Context* const c = &ctx; // a capture small enough to sit inside the std::function itself

    // Grows the slot list well past its capacity, then reads its capture.
    Connection grow = ctx.event->Subscribe([c] {
        if (c->added.empty())
            for (int i = 0; i < 64; ++i)
                c->added.push_back(c->event->Subscribe([c] { c->seen.push_back(2); }));
        c->seen.push_back(1);
    });
    // Unsubscribes itself, then reads its capture.
    ctx.self = ctx.event->Subscribe([c] {
        c->self.Disconnect();
        c->seen.push_back(3);
    });
    ctx.event->Invoke();
    EXPECT_EQ(ctx.seen, (std::vector<int>{1, 3})) << "handlers added during a raise wait for the next";

    ctx.seen.clear();
    ctx.event->Invoke();
    ASSERT_EQ(ctx.seen.size(), 65u);
    EXPECT_EQ(ctx.event->SubscriberCount(), 65u);

    // Destroys the event it is raised by, then reads its capture.
    Connection last = ctx.event->Subscribe([c] {
        c->event.reset();
        c->seen.push_back(4);
    });
    ctx.seen.clear();
    ctx.event->Invoke();
    EXPECT_EQ(ctx.seen.back(), 4);
    EXPECT_FALSE(last.Connected());
    EXPECT_FALSE(grow.Connected());
}

// A raise inside a raise: removals made by the inner one take effect at once for both, and the
// slots are erased only once the outer raise is over.
TEST(Event, NestedRaisesSeeRemovalsAtOnce)
{
    Event<int> e;
    std::vector<int> order;
    Connection second;
    Connection first = e.Subscribe([&](int depth) {
        order.push_back(10 + depth);
        if (depth == 0) e.Invoke(1);
    });
    second = e.Subscribe([&](int depth) {
        order.push_back(20 + depth);
        if (depth == 1) second.Disconnect();
    });
    Connection third = e.Subscribe([&](int depth) { order.push_back(30 + depth); });
    e.Invoke(0);
    EXPECT_EQ(order, (std::vector<int>{10, 11, 21, 31, 30}));
    EXPECT_EQ(e.SubscriberCount(), 2u);
    order.clear();
    e.Invoke(2);
    EXPECT_EQ(order, (std::vector<int>{12, 32}));
}
