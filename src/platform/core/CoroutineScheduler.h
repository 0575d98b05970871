#pragma once
#include "platform/core/Coroutine.h"

#include <vector>

namespace bc {

class Time;

/// Runs the engine's timed sequences once a frame, after the components' updates.
class CoroutineScheduler {
public:
    explicit CoroutineScheduler(const Time& time) : m_time(time) {}
    ~CoroutineScheduler();
    CoroutineScheduler(const CoroutineScheduler&) = delete;
    CoroutineScheduler& operator=(const CoroutineScheduler&) = delete;

    /// Takes the task, runs it up to its first wait, and keeps it if it is not finished.
    CoroutineHandle Start(Task task, const Component* owner);
    /// Adopts a child started by a parent's co_await (already run up to its first wait).
    void Adopt(Task::Handle child, const Component* owner);
    void Stop(CoroutineHandle handle);
    void StopAll(const Component* owner);
    [[nodiscard]] bool IsRunning(CoroutineHandle handle) const;
    [[nodiscard]] size_t RunningCount() const;

    /// Resumes every sequence whose wait is over.
    void Tick();

    /// The scheduler running the current resume, so a co_await of a child can find it.
    static CoroutineScheduler* Current();

private:
    struct Entry {
        Task::Handle handle;
        const Component* owner;
        uint64_t id;
        bool stopped;
    };
    bool Ready(const WaitCondition& w) const;
    void Resume(Task::Handle h);
    void Sweep();

    const Time& m_time;
    std::vector<Entry> m_entries;
    std::vector<Entry> m_added;
    uint64_t m_nextId = 0;
    int m_ticking = 0;
};

} // namespace bc
