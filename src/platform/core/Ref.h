#pragma once
#include <memory>

namespace bc {

/// A weak handle to an engine object (GameObject or component). Reads as none once the object
/// has been destroyed (at the end of the frame of its Destroy), so it is safe to keep across frames.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    Ref(T& object) { Reset(&object); }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : m_raw(other.m_raw), m_alive(other.m_alive)
    {
    }

    void Reset(T* object = nullptr)
    {
        m_raw = object;
        m_alive = object ? object->weak_from_this() : std::weak_ptr<const void>{};
        if (object && m_alive.expired()) m_raw = nullptr; // not owned by the engine
    }
    [[nodiscard]] T* Get() const { return m_alive.expired() ? nullptr : m_raw; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    template <class U> friend class Ref;
    T* m_raw = nullptr;
    std::weak_ptr<const void> m_alive;
};

} // namespace bc
