#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bc {

namespace detail {
struct EventStateBase {
    virtual ~EventStateBase() = default;
    virtual void Disconnect(uint64_t id) = 0;
};
} // namespace detail

/// A subscription. Move-only; destroying it (or calling Disconnect) unsubscribes. Keep it as a
/// member of the subscriber so the subscription dies with it. Safe to outlive the event.
class [[nodiscard]] Connection {
public:
    Connection() = default;
    Connection(std::weak_ptr<detail::EventStateBase> state, uint64_t id) : m_state(std::move(state)), m_id(id)
    {
    }
    Connection(Connection&& o) noexcept : m_state(std::move(o.m_state)), m_id(std::exchange(o.m_id, 0)) {}
    Connection& operator=(Connection&& o) noexcept
    {
        if (this != &o) {
            Disconnect();
            m_state = std::move(o.m_state);
            m_id = std::exchange(o.m_id, 0);
        }
        return *this;
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() { Disconnect(); }

    void Disconnect()
    {
        if (m_id == 0) return;
        if (auto s = m_state.lock()) s->Disconnect(m_id);
        m_state.reset();
        m_id = 0;
    }
    [[nodiscard]] bool Connected() const { return m_id != 0 && !m_state.expired(); }

private:
    std::weak_ptr<detail::EventStateBase> m_state;
    uint64_t m_id = 0;
};

/// Keeps any number of connections; handy for a component that subscribes to many events.
class ConnectionList {
public:
    void operator+=(Connection&& c) { m_list.push_back(std::move(c)); }
    void Clear() { m_list.clear(); }

private:
    std::vector<Connection> m_list;
};

/// Synchronous multicast event. A handler may subscribe, unsubscribe or destroy subscribers (or the
/// event) while the event is raised: handlers added during a raise are called from the next raise
/// on, handlers removed during a raise are not called any more. Raising allocates nothing: each
/// handler has its own heap block, made when subscribing, so it is called in place and never copied.
template <class... Args> class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : m_state(std::make_shared<State>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Subscribes; the returned connection unsubscribes when destroyed.
    Connection Subscribe(Handler handler)
    {
        const uint64_t id = ++m_state->nextId;
        m_state->slots.push_back({id, std::make_unique<Handler>(std::move(handler))});
        return Connection(std::weak_ptr<detail::EventStateBase>(m_state), id);
    }
    /// Same as Subscribe, for code that reads like the events it mirrors.
    Connection operator+=(Handler handler) { return Subscribe(std::move(handler)); }

    void Invoke(Args... args) const
    {
        auto state = m_state; // the event's owner may be destroyed by a handler
        const RaiseScope scope(*state);
        const size_t n = state->slots.size();
        for (size_t i = 0; i < n; ++i) {
            if (state->slots[i].id == 0) continue;
            // The slot vector may grow (and move) while the handler runs, but the handler itself
            // stays where it is: slots are only erased once the outermost raise is over.
            const Handler& h = *state->slots[i].fn;
            h(args...);
        }
    }
    void operator()(Args... args) const { Invoke(args...); }

    [[nodiscard]] size_t SubscriberCount() const
    {
        size_t n = 0;
        for (const auto& s : m_state->slots)
            n += s.id != 0;
        return n;
    }
    void Clear()
    {
        for (auto& s : m_state->slots)
            s.id = 0;
        m_state->hasDead = true;
        if (m_state->depth == 0) m_state->Compact();
    }

private:
    struct Slot {
        uint64_t id;
        std::unique_ptr<Handler> fn;
    };
    struct State : detail::EventStateBase {
        std::vector<Slot> slots;
        uint64_t nextId = 0;
        int depth = 0;
        bool hasDead = false;
        void Disconnect(uint64_t id) override
        {
            for (auto& s : slots)
                if (s.id == id) {
                    s.id = 0;
                    hasDead = true;
                    break;
                }
            if (depth == 0) Compact();
        }
        void Compact()
        {
            std::erase_if(slots, [](const Slot& s) { return s.id == 0; });
            hasDead = false;
        }
    };
    // Counts the raises in progress; the last one to end erases the slots removed meanwhile.
    struct RaiseScope {
        State& state;
        explicit RaiseScope(State& s) : state(s) { ++state.depth; }
        ~RaiseScope()
        {
            if (--state.depth == 0 && state.hasDead) state.Compact();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
    };
    std::shared_ptr<State> m_state;
};

} // namespace bc
