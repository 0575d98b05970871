#pragma once
#include "platform/core/CoroutineScheduler.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/store/SettingsStore.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace bc {

/// A template: builds an object's components, children and editor-set values onto `root`.
using Template = std::function<void(GameObject& root)>;
/// A scene builder: creates the scene's objects.
using SceneBuilder = std::function<void(Engine& engine)>;

/// Owns the scene objects, the clocks, the timed sequences, the settings store, the scenes and the
/// modules, and runs the frame loop. One engine is current at a time (Engine::Current()).
class Engine {
public:
    /// Uses the given settings store, or an in-memory one.
    explicit Engine(std::unique_ptr<SettingsStore> settings = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// The engine alive now; asserts there is one.
    static Engine& Current();
    static Engine* TryCurrent();

    // --- objects ---------------------------------------------------------------------------
    /// A new empty object, active, at the origin (woken at once unless a build is in progress).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    /// Copies a template: builds it, places it (world position and rotation) under `parent`, then
    /// runs creation (Awake, OnEnable) of every component it built.
    GameObject& Instantiation(const Template& tmpl, Vec3 position = {}, float rotation = 0,
                              GameObject* parent = nullptr, std::string name = {});
    /// Marks the object (and its children) for destruction at the end of the frame.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    /// Runs builder code with creation deferred until it returns (nestable).
    void Build(const std::function<void()>& builder);

    /// Every live (not destroyed) component of type T, in creation order; inactive ones included
    /// when asked.
    template <class T> [[nodiscard]] std::vector<T*> FindObjectsOfType(bool includeInactive = true) const
    {
        std::vector<T*> out;
        for (Component* c : m_components)
            if (c && !c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c);
                    t && (includeInactive || c->gameObject().activeInHierarchy()))
                    out.push_back(t);
        return out;
    }
    template <class T> [[nodiscard]] T* FindObjectOfType(bool includeInactive = true) const
    {
        for (Component* c : m_components)
            if (c && !c->m_destroyed)
                if (auto* t = dynamic_cast<T*>(c);
                    t && (includeInactive || c->gameObject().activeInHierarchy()))
                    return t;
        return nullptr;
    }
    [[nodiscard]] GameObject* Find(const std::string& name) const;
    [[nodiscard]] std::vector<GameObject*> RootObjects() const;
    [[nodiscard]] size_t ObjectCount() const { return m_objects.size(); }

    // --- scenes ----------------------------------------------------------------------------
    void RegisterScene(const std::string& name, SceneBuilder builder);
    /// Loads at the end of the frame: destroys every object not kept across loads, then builds it.
    void LoadScene(const std::string& name);
    /// Loads now (outside the frame loop: at start-up and in tests).
    void LoadSceneImmediate(const std::string& name);
    [[nodiscard]] const std::string& ActiveSceneName() const { return m_activeScene; }
    [[nodiscard]] bool HasScene(const std::string& name) const { return m_scenes.count(name) != 0; }
    /// Raised after a scene was built and woken, with its name.
    Event<const std::string&> OnSceneLoaded;
    /// Raised just before the objects of the old scene are destroyed.
    Event<> OnSceneUnloading;

    // --- frame -----------------------------------------------------------------------------
    /// One frame of `realSeconds` of real time: input, physics steps, updates, sequences,
    /// rendering, end-of-frame destruction, scene load, settings commit.
    void Frame(float realSeconds);
    /// Commits settings and destroys everything (also done by the destructor).
    void Shutdown();
    /// Set when something asked the application to quit.
    void Quit(int exitCode = 0);
    [[nodiscard]] bool QuitRequested() const { return m_quitRequested; }
    [[nodiscard]] int ExitCode() const { return m_exitCode; }
    /// Raised once when the application quits.
    Event<> OnApplicationQuit;

    // --- services --------------------------------------------------------------------------
    [[nodiscard]] Time& time() { return m_time; }
    [[nodiscard]] const Time& time() const { return m_time; }
    [[nodiscard]] SettingsStore& settings() { return *m_settings; }
    [[nodiscard]] CoroutineScheduler& scheduler() { return m_scheduler; }

    /// Where the last frame's real time went, measured on the machine's clock (for the debug
    /// panel's graphs; nothing in the game may depend on it).
    struct FrameProfile {
        double physicsSeconds = 0; ///< the physics steps: components' FixedUpdate and the modules' steps
        int physicsSteps = 0;
    };
    [[nodiscard]] const FrameProfile& lastFrameProfile() const { return m_profile; }

    template <class T, class... Args> T& AddModule(Args&&... args)
    {
        auto m = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *m;
        m_moduleIndex[std::type_index(typeid(T))] = m.get();
        m_modules.push_back(std::move(m));
        return ref;
    }
    /// Adds an implementation found under its interface type: GetModule<Interface>().
    template <class Interface, class T, class... Args> T& AddModuleAs(Args&&... args)
    {
        T& ref = AddModule<T>(std::forward<Args>(args)...);
        m_moduleIndex[std::type_index(typeid(Interface))] = &ref;
        return ref;
    }
    /// The module of exactly type T, or null.
    template <class T> [[nodiscard]] T* GetModule() const
    {
        auto it = m_moduleIndex.find(std::type_index(typeid(T)));
        return it == m_moduleIndex.end() ? nullptr : static_cast<T*>(it->second);
    }

    /// A render setting read by the rendering module (shadow draw distance, world units).
    float shadowDistance = 20.0f;
    /// The engine quality level, 0..3.
    int qualityLevel = 3;
    /// Folder of the game's content files.
    std::filesystem::path assetsDir;

private:
    friend class GameObject;
    friend class Component;
    void Register(GameObject& o);
    void WakeObject(GameObject& o);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void OnComponentAttached(Component& c);
    void RunStarts();
    void FlushDestroyed();
    void DestroyNow(std::vector<GameObject*> roots, std::vector<Component*> components);
    void DoLoadScene(const std::string& name);

    Time m_time;
    std::unique_ptr<SettingsStore> m_settings;
    CoroutineScheduler m_scheduler;
    std::vector<std::shared_ptr<GameObject>> m_objects;
    std::vector<Component*> m_components; // null slots are compacted at the end of the frame
    std::vector<Component*> m_pendingStart;
    std::vector<GameObject*> m_pendingAwake;
    std::vector<GameObject*> m_destroyObjects;
    std::vector<Component*> m_destroyComponents;
    bool m_componentsDirty = false;
    int m_buildDepth = 0;
    uint64_t m_nextCreationIndex = 0;
    std::map<std::string, SceneBuilder> m_scenes;
    std::string m_activeScene;
    std::string m_pendingScene;
    std::vector<std::unique_ptr<EngineModule>> m_modules;
    std::unordered_map<std::type_index, EngineModule*> m_moduleIndex;
    double m_fixedAccumulator = 0;
    FrameProfile m_profile;
    bool m_quitRequested = false;
    int m_exitCode = 0;
    bool m_shutDown = false;
    Engine* m_previousCurrent = nullptr;
};

} // namespace bc
