#pragma once
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <mutex>
#include <string>
#include <typeinfo>

namespace bc {

namespace detail {
std::string PrettyTypeName(const std::type_info& type);
}

/// Base of every scene-wide manager: one component of type T in the scene, reached through
/// Instance() instead of a kept reference. The cached instance reads as unset once its object is
/// destroyed (every game-scene reload), so the next access finds the new one.
template <class T> class SingletonMB : public Component {
public:
    /// The manager of type T in the loaded scene, or null. Never creates one.
    static T* Instance()
    {
        std::lock_guard<std::mutex> guard(_lock);
        Engine* engine = Engine::TryCurrent();
        if (!engine) return nullptr;
        // A manager of another engine (a benchmark keeps one alive beside the next) is not this one's.
        if (T* cached = _instance.Get(); cached && &cached->engine() != engine) _instance = Ref<T>();
        if (!_instance) {
            const auto all = engine->FindObjectsOfType<T>();
            _instance = all.empty() ? Ref<T>() : Ref<T>(all.front());
            if (all.size() > 1)
                Log::Warning("Il y a plusieurs managers du meme type sur la scène : " +
                             detail::PrettyTypeName(typeid(T)));
        }
        return _instance.Get();
    }
    /// Shows or hides the manager's whole scene object.
    static void SetActive(bool _Active)
    {
        if (T* t = Instance()) t->gameObject().SetActive(_Active);
    }
    [[nodiscard]] static bool IsQuitting() { return _isQuitting; }

protected:
    /// Called when the manager's object is destroyed; derived managers release things here.
    virtual void OnDestroySpecific() {}
    void Awake() override
    {
        m_quit = engine().OnApplicationQuit.Subscribe([] { _isQuitting = true; });
    }
    void OnDestroy() override { OnDestroySpecific(); }

private:
    static inline Ref<T> _instance;
    static inline std::mutex _lock;
    static inline bool _isQuitting = false;
    Connection m_quit;
};

} // namespace bc
