#include "platform/core/Engine.h"
#include "platform/core/Event.h"

#include <gtest/gtest.h>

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
