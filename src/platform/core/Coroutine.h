#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace bc {

class Component;
class CoroutineScheduler;

/// What a suspended timed sequence waits for.
struct WaitCondition {
    enum class Kind { None, GameTime, RealTime, NextFrame, Until, Child };
    Kind kind = Kind::None;
    double until = 0;                // GameTime / RealTime: wake when the clock reaches it
    uint64_t frame = 0;              // NextFrame: wake on a later frame
    std::function<bool()> predicate; // Until
    std::coroutine_handle<> child;   // Child: wake when it is done
};

/// A timed sequence written as a C++20 coroutine. Start it with Component::StartCoroutine; it
/// then belongs to that component and stops when the component's object is deactivated or
/// destroyed. A Task not started is destroyed with its handle.
/// g++ 12: do not write capturing lambdas or brace lists inside a co_await expression, and no
/// capturing coroutine lambdas — name the value first.
class [[nodiscard]] Task {
public:
    struct promise_type {
        WaitCondition wait;
        CoroutineScheduler* scheduler = nullptr;
        const Component* owner = nullptr;
        bool done = false;
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept
        {
            done = true;
            return {};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : m_handle(h) {}
    Task(Task&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Task& operator=(Task&& o) noexcept
    {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    ~Task()
    {
        if (m_handle) m_handle.destroy();
    }
    /// Gives up ownership (the scheduler takes it).
    Handle Release() { return std::exchange(m_handle, {}); }
    [[nodiscard]] bool Valid() const { return bool(m_handle); }

    // Awaiting a Task runs it as a child sequence of the same owner; the parent resumes once it is done.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> parent);
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

namespace detail {
struct WaitAwaiter {
    WaitCondition cond;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) { h.promise().wait = std::move(cond); }
    void await_resume() const noexcept {}
};
} // namespace detail

/// Waits this many seconds of game time (follows the time scale).
detail::WaitAwaiter wait(double seconds);
/// Waits this many seconds of real time (ignores the time scale).
detail::WaitAwaiter waitRealtime(double seconds);
/// Waits until the next frame.
detail::WaitAwaiter nextFrame();
/// Waits until the predicate is true, testing once a frame (the first test is on the next frame).
detail::WaitAwaiter until(std::function<bool()> predicate);

/// Identifies a running sequence, to stop it. Reads as not running once it ended or was stopped.
class CoroutineHandle {
public:
    CoroutineHandle() = default;
    explicit CoroutineHandle(uint64_t id) : m_id(id) {}
    [[nodiscard]] uint64_t Id() const { return m_id; }
    explicit operator bool() const { return m_id != 0; }
    void Reset() { m_id = 0; }

private:
    uint64_t m_id = 0;
};

} // namespace bc
