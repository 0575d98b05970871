/*
 * Drives a world of objects and components frame by frame, from creation through updates to
 * destruction and scene changes. The flags m_awoken, m_enabledCalled, m_started and m_destroyed on
 * a component decide which hook may come next, from Awake, OnEnable and Start through the updates
 * to OnDisable and OnDestroy. Build holds back waking until its outermost builder returns, and
 * Frame runs the pending Starts ahead of physics and updates. Destroy and LoadScene only queue
 * work, which Frame carries out after rendering.
 */
#include "platform/core/Engine.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>
#include <chrono>
#include <unordered_set>

namespace bc {

namespace {
// The engine alive now: the scene model (singleton lookups, Random, the log) is process-wide.
Engine* g_current = nullptr;
constexpr int kMaxStepsPerFrame = 64;
} // namespace

// m_scheduler keeps a reference to m_time, so m_time must stay declared before it.
// m_previousCurrent is read before the body replaces g_current, which lets the destructor hand the
// role back.
Engine::Engine(std::unique_ptr<SettingsStore> settings)
    : m_settings(settings ? std::move(settings) : std::make_unique<SettingsStore>()), m_scheduler(m_time),
      m_previousCurrent(g_current)
{
    g_current = this;
}

Engine::~Engine()
{
    // Objects go first, while the modules that their OnDestroy may use still exist.
    Shutdown();
    m_modules.clear(); // modules may still reach the engine while they close
    if (g_current == this) g_current = m_previousCurrent;
}

Engine& Engine::Current()
{
    assert(g_current && "no engine is alive");
    return *g_current;
}

Engine* Engine::TryCurrent()
{
    return g_current;
}

// --- objects ---------------------------------------------------------------------------------

void Engine::Register(GameObject& o)
{
    o.m_creationIndex = ++m_nextCreationIndex;
    if (m_buildDepth > 0) {
        o.m_awaitingAwake = true;
        m_pendingAwake.push_back(&o);
    }
}

GameObject& Engine::CreateObject(std::string name, GameObject* parent)
{
    auto obj = std::make_shared<GameObject>(*this, std::move(name));
    GameObject& ref = *obj;
    m_objects.push_back(std::move(obj));
    Register(ref);
    if (parent) ref.SetParent(parent, false);
    return ref;
}

void Engine::Build(const std::function<void()>& builder)
{
    ++m_buildDepth;
    builder();
    // An Instantiation inside a scene builder brings the depth from 2 back to 1 and returns here,
    // so its objects wake together with the rest of the scene.
    if (--m_buildDepth > 0) return;
    std::vector<GameObject*> pending;
    pending.swap(m_pendingAwake);
    // The flags are cleared for the whole batch first, so a component that one Awake adds to a
    // later active object wakes at once; WakeObject then sees m_awoken and does not repeat it.
    for (auto* o : pending)
        o->m_awaitingAwake = false;
    for (auto* o : pending)
        if (!o->m_destroyPending && o->m_activeInHierarchy) WakeObject(*o);
}

GameObject& Engine::Instantiation(const Template& tmpl, Vec3 position, float rotation, GameObject* parent,
                                  std::string name)
{
    GameObject* root = nullptr;
    Build([&] {
        root = &CreateObject(std::move(name), parent);
        if (tmpl) tmpl(*root);
        // Placed after the template has run, so these values win over what it set on root, and
        // before any waking, so Awake reads the final position.
        root->transform().SetPosition(position);
        root->transform().SetRotation(rotation);
    });
    return *root;
}

void Engine::OnComponentAttached(Component& c)
{
    m_components.push_back(&c);
    GameObject& o = c.gameObject();
    if (o.m_awaitingAwake || !o.m_activeInHierarchy) return;
    c.m_awoken = true;
    c.Awake();
    if (!c.m_destroyed && o.m_activeInHierarchy) ActivateComponent(c);
}

void Engine::WakeObject(GameObject& o)
{
    // By index: Awake may add components.
    for (size_t i = 0; i < o.m_components.size(); ++i) {
        Component& c = *o.m_components[i];
        if (c.m_destroyed) continue;
        if (!c.m_awoken) {
            c.m_awoken = true;
            c.Awake();
        }
        if (!o.m_activeInHierarchy) return; // Awake deactivated its own object
        ActivateComponent(c);
    }
}

void Engine::ActivateComponent(Component& c)
{
    if (c.m_destroyed || !c.m_enabled || c.m_enabledCalled) return;
    if (!c.m_awoken) {
        c.m_awoken = true;
        c.Awake();
        if (!c.gameObject().m_activeInHierarchy || !c.m_enabled) return;
    }
    c.m_enabledCalled = true;
    c.OnEnable();
    // Disabling and re-enabling a component before its first Start can queue it twice; RunStarts
    // drops the repeat through m_started.
    if (!c.m_started) m_pendingStart.push_back(&c);
}

void Engine::DeactivateComponent(Component& c)
{
    if (c.m_enabledCalled) {
        c.m_enabledCalled = false;
        c.OnDisable();
    }
    // Disabling just the component leaves its sequences running; they are stopped when its object
    // is inactive in the hierarchy.
    if (!c.gameObject().m_activeInHierarchy) m_scheduler.StopAll(&c);
}

void Engine::RunStarts()
{
    // A Start may activate new components, whose own Starts then form the next batch of this same
    // call. A component that is disabled when its turn comes is dropped, and ActivateComponent
    // queues it again later.
    while (!m_pendingStart.empty()) {
        std::vector<Component*> batch;
        batch.swap(m_pendingStart);
        for (Component* c : batch) {
            if (c->m_destroyed || c->m_started || !c->m_enabledCalled) continue;
            c->m_started = true;
            c->Start();
        }
    }
}

void Engine::Destroy(GameObject& object)
{
    if (object.m_destroyPending) return;
    std::vector<GameObject*> subtree;
    object.CollectSubtree(subtree);
    // The whole subtree is marked at once so that Find and RootObjects skip it, though its enabled
    // components keep getting updates until the flush. Queuing the top object is enough, as
    // DestroyNow collects the subtree again.
    for (auto* o : subtree)
        o->m_destroyPending = true;
    m_destroyObjects.push_back(&object);
}

void Engine::Destroy(Component& component)
{
    if (component.m_destroyed) return;
    m_destroyComponents.push_back(&component);
}

void Engine::DestroyNow(std::vector<GameObject*> roots, std::vector<Component*> components)
{
    std::vector<GameObject*> doomed;
    for (auto* r : roots)
        r->CollectSubtree(doomed);
    std::unordered_set<GameObject*> doomedSet(doomed.begin(), doomed.end());
    std::vector<Component*> comps;
    for (auto* o : doomed) {
        o->m_destroyPending = true;
        for (auto& c : o->m_components)
            if (!c->m_destroyed) comps.push_back(c.get());
    }
    // Keep the order of the hierarchy and of the requests: sorting by address would make the order
    // of OnDisable/OnDestroy (and so a headless run) differ from one run to the next.
    std::unordered_set<Component*> queued(comps.begin(), comps.end());
    for (auto* c : components)
        if (!c->m_destroyed && !doomedSet.count(&c->gameObject()) && queued.insert(c).second)
            comps.push_back(c);

    for (auto* c : comps) {
        if (c->m_enabledCalled) {
            c->m_enabledCalled = false;
            c->OnDisable();
        }
        m_scheduler.StopAll(c);
    }
    for (auto* c : comps) {
        if (c->m_awoken) c->OnDestroy();
        m_scheduler.StopAll(c); // OnDestroy may have started one
        c->m_destroyed = true;
    }
    std::unordered_set<Component*> compSet(comps.begin(), comps.end());
    // Erasing here would shift the slots under an index loop in progress, so they become null and
    // Frame compacts them at its end.
    for (auto& slot : m_components)
        if (slot && compSet.count(slot)) slot = nullptr;
    m_componentsDirty = true;
    // These queues hold raw pointers, so they are purged before the objects and components are
    // freed.
    std::erase_if(m_pendingStart, [&](Component* c) { return compSet.count(c) != 0; });
    std::erase_if(m_pendingAwake, [&](GameObject* o) { return doomedSet.count(o) != 0; });
    // Destroy requests made during these callbacks for what is freed now must not outlive it.
    std::erase_if(m_destroyComponents, [&](Component* c) { return compSet.count(c) != 0; });
    std::erase_if(m_destroyObjects, [&](GameObject* o) { return doomedSet.count(o) != 0; });

    // Lone components: drop them from their (surviving) object.
    for (auto* c : components) {
        GameObject& o = c->gameObject();
        if (doomedSet.count(&o)) continue;
        std::erase_if(o.m_components, [c](const std::shared_ptr<Component>& p) { return p.get() == c; });
    }
    for (auto* r : roots)
        if (r->m_parent && !doomedSet.count(r->m_parent)) std::erase(r->m_parent->m_children, r);
    // Objects are released last, since the steps above still read them through gameObject() and
    // m_parent.
    if (!doomedSet.empty())
        std::erase_if(m_objects,
                      [&](const std::shared_ptr<GameObject>& p) { return doomedSet.count(p.get()) != 0; });
}

void Engine::FlushDestroyed()
{
    // OnDestroy may destroy more; a few rounds settle any sane chain.
    for (int round = 0; round < 16 && (!m_destroyObjects.empty() || !m_destroyComponents.empty()); ++round) {
        // Swapping the queues out lets requests made by OnDestroy collect for the next round. What
        // is left after 16 rounds stays queued for a later flush.
        std::vector<GameObject*> roots;
        std::vector<Component*> comps;
        roots.swap(m_destroyObjects);
        comps.swap(m_destroyComponents);
        // A root whose ancestor is also doomed is covered by that ancestor.
        std::erase_if(roots, [&](GameObject* r) {
            // Keeping both would collect the child's components twice and run their OnDestroy
            // twice.
            for (GameObject* p = r->m_parent; p; p = p->m_parent)
                if (std::find(roots.begin(), roots.end(), p) != roots.end()) return true;
            return false;
        });
        DestroyNow(std::move(roots), std::move(comps));
    }
}

GameObject* Engine::Find(const std::string& name) const
{
    for (const auto& o : m_objects)
        if (!o->m_destroyPending && o->m_activeInHierarchy && o->name == name) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::RootObjects() const
{
    std::vector<GameObject*> out;
    for (const auto& o : m_objects)
        if (!o->m_parent && !o->m_destroyPending) out.push_back(o.get());
    return out;
}

// --- scenes ----------------------------------------------------------------------------------

void Engine::RegisterScene(const std::string& name, SceneBuilder builder)
{
    m_scenes[name] = std::move(builder);
}

void Engine::LoadScene(const std::string& name)
{
    m_pendingScene = name;
}

void Engine::LoadSceneImmediate(const std::string& name)
{
    DoLoadScene(name);
}

void Engine::DoLoadScene(const std::string& name)
{
    auto it = m_scenes.find(name);
    if (it == m_scenes.end()) {
        Log::Error("Scene '" + name + "' couldn't be loaded because it has not been registered");
        return;
    }
    m_settings->Commit();
    OnSceneUnloading.Invoke();
    std::vector<GameObject*> roots;
    // The m_keepOnLoad flag is read on roots alone: a marked child under an unmarked root is
    // destroyed with it. Roots already pending are left out by RootObjects and wait in the queue.
    for (auto* r : RootObjects())
        if (!r->m_keepOnLoad) roots.push_back(r);
    m_destroyObjects.insert(m_destroyObjects.end(), roots.begin(), roots.end());
    FlushDestroyed();
    // Set before the build, so an Awake in the new scene already reads the new name.
    m_activeScene = name;
    SceneBuilder builder = it->second; // the builder may register scenes
    Build([&] { builder(*this); });
    for (auto& m : m_modules)
        m->OnSceneLoaded();
    OnSceneLoaded.Invoke(name);
}

// --- frame -----------------------------------------------------------------------------------

void Engine::Frame(float realSeconds)
{
    using Clock = std::chrono::steady_clock;
    Engine* previous = g_current;
    g_current = this;

    m_time.m_unscaledDeltaTime = realSeconds;
    m_time.m_realTime += realSeconds;
    // The limit applies before the scale: 0.5 real seconds with a maximum of 0.1 and a time scale
    // of 2 give 0.2 of game time, while the real clock moves the full 0.5.
    m_time.m_deltaTime = std::min(realSeconds, m_time.m_maximumDeltaTime) * m_time.m_timeScale;
    m_time.m_time += m_time.m_deltaTime;
    ++m_time.m_frameCount;

    for (auto& m : m_modules)
        m->BeginFrame();
    RunStarts();

    m_fixedAccumulator += m_time.m_deltaTime;
    const Clock::time_point physicsStart = Clock::now();
    int steps = 0;
    // With a step of 0.02 and 0.05 accumulated, two steps run and about 0.01 carries over to the
    // next frame. The 1e-9 lets a remainder that rounding left just short of a full step still
    // count.
    while (m_fixedAccumulator + 1e-9 >= m_time.m_fixedDeltaTime) {
        if (++steps > kMaxStepsPerFrame) {
            m_fixedAccumulator = 0; // give up catching up rather than stall
            break;
        }
        const float step = m_time.m_fixedDeltaTime;
        // The count is taken up front and slots are read by index, because a callback may attach
        // components and make the vector reallocate.
        const size_t n = m_components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_components[i];
            if (c && c->m_wantsFixedUpdate && c->m_enabledCalled && c->m_started && !c->m_destroyed)
                c->FixedUpdate();
        }
        for (auto& m : m_modules)
            m->FixedStep(step);
        m_fixedAccumulator -= step;
        m_time.m_fixedTime += step;
        ++m_time.m_fixedStepCount;
    }
    m_profile.physicsSeconds = std::chrono::duration<double>(Clock::now() - physicsStart).count();
    // Hitting the cap leaves steps at 65 although 64 were run.
    m_profile.physicsSteps = std::min(steps, kMaxStepsPerFrame);

    {
        const size_t n = m_components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_components[i];
            if (c && c->m_wantsUpdate && c->m_enabledCalled && c->m_started && !c->m_destroyed) c->Update();
        }
    }
    // Sequences run between Update and LateUpdate, so LateUpdate sees the changes they made in
    // this frame.
    m_scheduler.Tick();
    for (auto& m : m_modules)
        m->Update();
    {
        const size_t n = m_components.size();
        for (size_t i = 0; i < n; ++i) {
            Component* c = m_components[i];
            if (c && c->m_wantsLateUpdate && c->m_enabledCalled && c->m_started && !c->m_destroyed)
                c->LateUpdate();
        }
    }
    for (auto& m : m_modules)
        m->LateUpdate();
    for (auto& m : m_modules)
        m->Render();

    FlushDestroyed();
    if (!m_pendingScene.empty()) {
        // The name is taken out first, so a LoadScene called while this scene loads stays queued
        // for the next frame.
        std::string scene;
        scene.swap(m_pendingScene);
        DoLoadScene(scene);
    }
    for (auto& m : m_modules)
        m->EndFrame();
    if (m_componentsDirty) {
        std::erase(m_components, nullptr);
        m_componentsDirty = false;
    }
    m_settings->Commit();
    g_current = previous ? previous : this;
}

void Engine::Quit(int exitCode)
{
    m_quitRequested = true;
    m_exitCode = exitCode;
}

void Engine::Shutdown()
{
    if (m_shutDown) return;
    // Set before the handlers run, so a quit handler that calls Shutdown returns at once, as does
    // the destructor's later call.
    m_shutDown = true;
    Engine* previous = g_current;
    g_current = this;
    OnApplicationQuit.Invoke();
    std::vector<GameObject*> roots;
    // Unlike RootObjects, this includes roots already pending destruction, and m_keepOnLoad spares
    // nothing. The queue is cleared below because those objects are covered here.
    for (const auto& o : m_objects)
        if (!o->m_parent) roots.push_back(o.get());
    m_destroyObjects.clear();
    DestroyNow(roots, {});
    FlushDestroyed();
    m_settings->Commit();
    g_current = previous;
}

} // namespace bc
