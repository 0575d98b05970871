/*
 * Runs coroutines as timed sequences. Start runs a task at once to its first wait, Tick later
 * resumes the sequences whose wait Ready reports as over, and Sweep frees the frames of stopped or
 * finished ones. A co_await on another Task goes through await_suspend and Adopt, which list an
 * unfinished child as an entry with its parent's owner. While m_ticking is above zero, new
 * sequences go to m_added and a stop only sets a flag; the Sweep that closes the Tick settles
 * both.
 */
#include "platform/core/CoroutineScheduler.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cassert>

namespace bc {

namespace {
// Set while a sequence is being resumed, so a co_await of a child finds its scheduler.
CoroutineScheduler* g_resuming = nullptr;
} // namespace

CoroutineScheduler* CoroutineScheduler::Current()
{
    return g_resuming;
}

detail::WaitAwaiter wait(double seconds)
{
    WaitCondition w;
    w.kind = WaitCondition::Kind::GameTime;
    w.until = seconds; // made absolute by the scheduler when the sequence suspends
    return {std::move(w)};
}

detail::WaitAwaiter waitRealtime(double seconds)
{
    WaitCondition w;
    w.kind = WaitCondition::Kind::RealTime;
    w.until = seconds;
    return {std::move(w)};
}

detail::WaitAwaiter nextFrame()
{
    WaitCondition w;
    w.kind = WaitCondition::Kind::NextFrame;
    return {std::move(w)};
}

// Ready calls predicate on each Tick that checks this wait, so whatever it captures must outlive
// the wait. It must hold a callable: an empty std::function throws when called.
detail::WaitAwaiter until(std::function<bool()> predicate)
{
    WaitCondition w;
    w.kind = WaitCondition::Kind::Until;
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

bool Task::await_suspend(std::coroutine_handle<promise_type> parent)
{
    CoroutineScheduler* s = parent.promise().scheduler;
    assert(s && "a Task can only be awaited from a running sequence");
    Handle child = Release();
    // Both fields must be set before Adopt resumes the child, which may co_await a Task of its own
    // and pass them on.
    child.promise().scheduler = s;
    child.promise().owner = parent.promise().owner;
    s->Adopt(child, parent.promise().owner);
    if (child.promise().done) return false; // Adopt ran it to its end: carry on at once
    // This record makes Ready watch the child's done flag and makes Sweep keep the child's frame
    // until the parent has resumed.
    parent.promise().wait.kind = WaitCondition::Kind::Child;
    parent.promise().wait.child = child;
    return true;
}

CoroutineScheduler::~CoroutineScheduler()
{
    for (auto& e : m_entries)
        e.handle.destroy();
    for (auto& e : m_added)
        e.handle.destroy();
}

void CoroutineScheduler::Resume(Task::Handle h)
{
    CoroutineScheduler* previous = g_resuming;
    g_resuming = this;
    h.resume();
    g_resuming = previous;
    // Waits are written relative; pin them to the clock at the moment of suspension.
    auto& w = h.promise().wait;
    if (!h.promise().done) {
        if (w.kind == WaitCondition::Kind::GameTime) {
            // For example, wait(2) suspended at time 10 becomes until = 12.
            w.until += m_time.time();
        } else if (w.kind == WaitCondition::Kind::RealTime) {
            w.until += m_time.realtimeSinceStartup();
        } else if (w.kind == WaitCondition::Kind::NextFrame) {
            w.frame = m_time.frameCount();
        }
    }
}

CoroutineHandle CoroutineScheduler::Start(Task task, const Component* owner)
{
    if (!task.Valid()) return {};
    Task::Handle h = task.Release();
    h.promise().scheduler = this;
    h.promise().owner = owner;
    h.promise().wait = {};
    Resume(h);
    if (h.promise().done) {
        h.destroy();
        return {};
    }
    // Children awaited during the Resume above are already listed, so they sit ahead of this
    // parent and a Tick reaches them first.
    const uint64_t id = ++m_nextId;
    (m_ticking ? m_added : m_entries).push_back({h, owner, id, false});
    return CoroutineHandle(id);
}

void CoroutineScheduler::Adopt(Task::Handle child, const Component* owner)
{
    child.promise().wait = {};
    Resume(child);
    if (child.promise().done) return; // the parent destroys nothing: see await_suspend
    (m_ticking ? m_added : m_entries).push_back({child, owner, ++m_nextId, false});
}

void CoroutineScheduler::Stop(CoroutineHandle handle)
{
    for (auto* list : {&m_entries, &m_added})
        for (auto& e : *list)
            if (e.id == handle.Id()) e.stopped = true;
    // Inside a Tick the flag has to do: sweeping now would shift m_entries under the loop and
    // could destroy the very frame that called Stop.
    if (!m_ticking) Sweep();
}

void CoroutineScheduler::StopAll(const Component* owner)
{
    bool any = false;
    for (auto* list : {&m_entries, &m_added})
        for (auto& e : *list)
            if (e.owner == owner && !e.stopped) e.stopped = any = true;
    if (any && !m_ticking) Sweep();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const
{
    if (!handle) return false;
    for (const auto* list : {&m_entries, &m_added})
        for (const auto& e : *list)
            if (e.id == handle.Id()) return !e.stopped;
    return false;
}

size_t CoroutineScheduler::RunningCount() const
{
    size_t n = 0;
    for (const auto* list : {&m_entries, &m_added})
        for (const auto& e : *list)
            n += !e.stopped;
    return n;
}

bool CoroutineScheduler::Ready(const WaitCondition& w) const
{
    switch (w.kind) {
    case WaitCondition::Kind::None:
        return true;
    case WaitCondition::Kind::GameTime:
        return m_time.time() >= w.until;
    case WaitCondition::Kind::RealTime:
        return m_time.realtimeSinceStartup() >= w.until;
    case WaitCondition::Kind::NextFrame:
        // Strictly greater: a sequence suspended in frame 7 is not resumed by a Tick of frame 7,
        // and is ready from frame 8.
        return m_time.frameCount() > w.frame;
    case WaitCondition::Kind::Until:
        return w.predicate();
    case WaitCondition::Kind::Child: {
        auto child = Task::Handle::from_address(w.child.address());
        return child.promise().done;
    }
    }
    return true;
}

void CoroutineScheduler::Tick()
{
    ++m_ticking;
    // Children first in the list order do not matter: a parent whose child finished this tick
    // resumes on the next tick at the latest, and within this tick when it comes later.
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.stopped || e.handle.promise().done) continue;
        if (!Ready(e.handle.promise().wait)) continue;
        Task::Handle h = e.handle;
        // Clearing the old wait also lets go of a finished child, which the closing Sweep can then
        // free.
        h.promise().wait = {};
        Resume(h);
    }
    --m_ticking;
    Sweep();
}

void CoroutineScheduler::Sweep()
{
    // A stopped parent takes its waiting children with it.
    bool changed = true;
    // Children are often listed before their parents, so one pass may not reach the whole chain.
    // With grandchild, child, stopped parent in that order, the first pass marks the child, the
    // second the grandchild, and the third changes nothing and ends the loop.
    while (changed) {
        changed = false;
        for (auto& e : m_entries) {
            if (!e.stopped) continue;
            const auto& w = e.handle.promise().wait;
            if (w.kind != WaitCondition::Kind::Child) continue;
            for (auto& c : m_entries)
                if (!c.stopped && c.handle.address() == w.child.address()) c.stopped = changed = true;
        }
    }
    // Finished children stay until their parent has seen them finish.
    auto isWaitedOn = [&](const Entry& child) {
        for (const auto& p : m_entries)
            if (!p.stopped && !p.handle.promise().done &&
                p.handle.promise().wait.kind == WaitCondition::Kind::Child &&
                p.handle.promise().wait.child.address() == child.handle.address())
                return true;
        return false;
    };
    // Frames are destroyed after erase_if has finished, because isWaitedOn reads the promises of
    // other entries while it runs.
    std::vector<Task::Handle> dead;
    std::erase_if(m_entries, [&](const Entry& e) {
        if (e.stopped || (e.handle.promise().done && !isWaitedOn(e))) {
            dead.push_back(e.handle);
            return true;
        }
        return false;
    });
    for (auto h : dead)
        h.destroy();
    for (auto& e : m_added)
        m_entries.push_back(e);
    m_added.clear();
}

} // namespace bc
