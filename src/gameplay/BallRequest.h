#pragma once
#include "platform/core/Math.h"

#include <cassert>
#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace bc {

class Ball;

/// A callback run with a ball just brought into play. Holds its callable inline (up to
/// kCapacity bytes, for instance a weak handle and a number), so queuing a request never
/// allocates. Move-only; may be empty.
class BallCreatedCallback {
public:
    static constexpr size_t kCapacity = 48;

    BallCreatedCallback() = default;
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, BallCreatedCallback> &&
             std::is_invocable_v<std::remove_cvref_t<F>&, Ball&>)
        BallCreatedCallback(F&& fn) // NOLINT: implicit, like std::function
    {
        using Fn = std::remove_cvref_t<F>;
        static_assert(sizeof(Fn) <= kCapacity, "callback captures too much to be stored inline");
        static_assert(alignof(Fn) <= alignof(std::max_align_t));
        static_assert(std::is_nothrow_move_constructible_v<Fn>);
        ::new (static_cast<void*>(m_storage)) Fn(std::forward<F>(fn));
        m_ops = &OpsFor<Fn>::table;
    }
    BallCreatedCallback(BallCreatedCallback&& o) noexcept { MoveFrom(o); }
    BallCreatedCallback& operator=(BallCreatedCallback&& o) noexcept
    {
        if (this != &o) {
            Reset();
            MoveFrom(o);
        }
        return *this;
    }
    BallCreatedCallback(const BallCreatedCallback&) = delete;
    BallCreatedCallback& operator=(const BallCreatedCallback&) = delete;
    ~BallCreatedCallback() { Reset(); }

    explicit operator bool() const { return m_ops != nullptr; }
    void operator()(Ball& ball) const
    {
        assert(m_ops);
        m_ops->invoke(const_cast<unsigned char*>(m_storage), ball);
    }
    void Reset()
    {
        if (m_ops) m_ops->destroy(m_storage);
        m_ops = nullptr;
    }

private:
    struct Ops {
        void (*invoke)(void*, Ball&);
        void (*move)(void* from, void* to);
        void (*destroy)(void*);
    };
    template <class Fn> struct OpsFor {
        static void Invoke(void* p, Ball& b) { (*static_cast<Fn*>(p))(b); }
        static void Move(void* from, void* to)
        {
            ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
            static_cast<Fn*>(from)->~Fn();
        }
        static void Destroy(void* p) { static_cast<Fn*>(p)->~Fn(); }
        static constexpr Ops table{&Invoke, &Move, &Destroy};
    };
    void MoveFrom(BallCreatedCallback& o)
    {
        if (!o.m_ops) return;
        o.m_ops->move(o.m_storage, m_storage);
        m_ops = std::exchange(o.m_ops, nullptr);
    }

    alignas(std::max_align_t) unsigned char m_storage[kCapacity];
    const Ops* m_ops = nullptr;
};

/// The only way to bring a ball into play: where to put it and, optionally, what to do with it
/// once it exists. Immutable once made.
class BallRequest {
public:
    BallRequest() = default;
    explicit BallRequest(Vec3 pos, BallCreatedCallback onBallCreated = {})
        : m_Pos(pos), m_OnBallCreated(std::move(onBallCreated))
    {
    }

    /// World position where the ball is placed.
    [[nodiscard]] Vec3 Pos() const { return m_Pos; }
    /// May be empty.
    [[nodiscard]] const BallCreatedCallback& OnBallCreated() const { return m_OnBallCreated; }

private:
    Vec3 m_Pos{};
    BallCreatedCallback m_OnBallCreated;
};

} // namespace bc
