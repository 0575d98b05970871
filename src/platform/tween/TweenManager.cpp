/*
 * Keeps the engine's tweens and steps them once per Update. A new tween waits in m_added until
 * Update moves it to m_active; the bulk operations and queries look through both lists, so a tween
 * can be found or killed before its first step. Ending a tween only marks it dead, and Update
 * alone drops entries, so indices stay valid while callbacks run. The static lookups choose the
 * engine from the target.
 */
#include "platform/tween/TweenManager.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <cassert>

namespace bc {

TweenManager::TweenManager()
{
    m_active.reserve(256);
    m_added.reserve(64);
}

TweenManager::~TweenManager() = default;

TweenManager* TweenManager::Find(const Engine& engine)
{
    return engine.GetModule<TweenManager>();
}

TweenManager* TweenManager::Lookup(const TweenTarget& target)
{
    // Engine objects carry their own engine; other targets, unbound ones included, fall back to
    // the current engine, which may be absent.
    Engine* engine = target.engine() ? target.engine() : Engine::TryCurrent();
    return engine ? Find(*engine) : nullptr;
}

TweenManager* TweenManager::For(const TweenTarget& target)
{
    TweenManager* manager = Lookup(target);
    if (!manager) {
        Log::Error("Tween not started: the engine has no TweenManager module "
                   "(engine.AddModule<TweenManager>())");
        assert(false && "tweens need the TweenManager module");
    }
    return manager;
}

void TweenManager::Add(std::shared_ptr<Tween> tween)
{
    if (tween) m_added.push_back(std::move(tween));
}

template <class Pred, class Action> int TweenManager::ForEachLive(Pred pred, Action action)
{
    // By index over the sizes at the call: callbacks run by `action` may add tweens, which are
    // not concerned. Nothing is erased here; the tick compacts the lists.
    int count = 0;
    for (auto* list : {&m_active, &m_added}) {
        const size_t n = list->size();
        for (size_t i = 0; i < n; ++i) {
            std::shared_ptr<Tween> t = (*list)[i]; // kept alive while its callbacks run
            if (t->m_dead || t->m_nested || !pred(*t)) continue;
            // SameAs compares addresses, so a tween of a destroyed object can match a new object
            // at the same address. Checking here marks it dead, uncounted, without running the
            // action on it.
            if (t->TargetDead()) {
                t->m_dead = true;
                continue;
            }
            if (action(*t)) ++count;
        }
    }
    return count;
}

int TweenManager::Kill(const TweenTarget& target, bool complete)
{
    if (!target.IsBound()) return 0;
    return ForEachLive([&](const Tween& t) { return t.target().SameAs(target); },
                       [&](Tween& t) {
                           t.Kill(complete);
                           return true;
                       });
}

int TweenManager::Complete(const TweenTarget& target)
{
    if (!target.IsBound()) return 0;
    return ForEachLive([&](const Tween& t) { return t.target().SameAs(target); },
                       [&](Tween& t) {
                           t.Complete();
                           // Counts only the tweens that Complete() really ended; one still alive
                           // afterwards is left out of the result.
                           return t.m_dead;
                       });
}

int TweenManager::KillById(std::string_view id, bool complete)
{
    if (id.empty()) return 0; // not every tween without an id
    return ForEachLive([&](const Tween& t) { return t.id() == id; },
                       [&](Tween& t) {
                           t.Kill(complete);
                           return true;
                       });
}

int TweenManager::KillAll(bool complete)
{
    return ForEachLive([](const Tween&) { return true; },
                       [&](Tween& t) {
                           t.Kill(complete);
                           return true;
                       });
}

bool TweenManager::IsTweening(const TweenTarget& target) const
{
    // A dead target answers false even while its tweens still sit in the lists, unmarked until the
    // next tick.
    if (!target.IsBound() || target.IsDead()) return false;
    for (const auto* list : {&m_active, &m_added})
        for (const auto& t : *list)
            if (!t->m_dead && !t->m_nested && t->target().SameAs(target)) return true;
    return false;
}

size_t TweenManager::ActiveCount() const
{
    size_t n = 0;
    for (const auto* list : {&m_active, &m_added})
        for (const auto& t : *list)
            if (!t->m_dead && !t->m_nested && !t->TargetDead()) ++n;
    return n;
}

void TweenManager::Update()
{
    const Time& time = Engine::Current().time();
    const double gameDt = time.deltaTime();
    const double realDt = time.unscaledDeltaTime();

    // Done before the walk, so tweens added since the last tick get their first step now. Those
    // already dead or nested are not moved and go with the clear.
    for (auto& t : m_added)
        if (!t->m_nested && !t->m_dead) m_active.push_back(std::move(t));
    m_added.clear();

    // m_active does not change size during the walk: new tweens go to m_added, kills only mark.
    const size_t n = m_active.size();
    for (size_t i = 0; i < n; ++i) {
        // The reference stays valid through callbacks because m_active keeps its size and its
        // shared_ptr until the erase below.
        Tween& t = *m_active[i];
        if (t.m_dead) continue;
        if (t.TargetDead()) {
            t.m_dead = true; // silently: its setter and callbacks may reach the dead target
            continue;
        }
        // Advance returns true when the tween has ended. The clock is chosen per tween, so Real
        // ones follow the unscaled delta.
        if (t.Advance(t.m_timeMode == TweenTime::Real ? realDt : gameDt)) t.MarkDead();
    }
    std::erase_if(m_active, [](const std::shared_ptr<Tween>& t) { return t->m_dead || t->m_nested; });
}

} // namespace bc
