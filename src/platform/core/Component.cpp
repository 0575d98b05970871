/*
 * Implements the common operations of a component by forwarding to its GameObject and, through it,
 * to the engine and its coroutine scheduler. The object pointer starts null, so these calls need
 * an attached component. Sequences are started with this component as owner, which is what
 * StopAllCoroutines passes to end them.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace bc {

Component::~Component() = default;

Transform& Component::transform() const
{
    return m_gameObject->transform();
}

Engine& Component::engine() const
{
    return m_gameObject->engine();
}

void Component::SetEnabled(bool enabled)
{
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // The flag is already stored, so a component that is destroyed, not yet awoken or on an
    // inactive object changes its flag without being activated or deactivated here.
    if (m_destroyed || !m_awoken || !m_gameObject->activeInHierarchy()) return;
    if (enabled)
        engine().ActivateComponent(*this);
    else
        engine().DeactivateComponent(*this);
}

bool Component::isActiveAndEnabled() const
{
    return m_enabled && !m_destroyed && m_gameObject->activeInHierarchy();
}

CoroutineHandle Component::StartCoroutine(Task task)
{
    if (m_destroyed || !m_gameObject->activeInHierarchy()) return {}; // like an inactive object: nothing runs
    return engine().scheduler().Start(std::move(task), this);
}

void Component::StopCoroutine(CoroutineHandle& handle)
{
    if (handle) engine().scheduler().Stop(handle);
    handle.Reset();
}

void Component::StopAllCoroutines()
{
    engine().scheduler().StopAll(this);
}

bool Component::IsRunning(CoroutineHandle handle) const
{
    return engine().scheduler().IsRunning(handle);
}

namespace {
Task RepeatTask(Engine& engine, std::function<void()> fn, double delay, double period)
{
    double next = engine.time().time() + delay;
    for (;;) {
        const Engine* e = &engine;
        const double target = next;
        std::function<bool()> due = [e, target] { return e->time().time() >= target; };
        co_await until(std::move(due));
        fn();
        if (period <= 0) co_return;
        // Counts from the planned time, not the current one: delay 1 and period 2 give targets 1,
        // 3 and 5 s after the start, even when a call runs late.
        next += period;
    }
}
} // namespace

CoroutineHandle Component::InvokeRepeating(std::function<void()> fn, double delay, double period)
{
    return StartCoroutine(RepeatTask(engine(), std::move(fn), delay, period));
}

} // namespace bc
