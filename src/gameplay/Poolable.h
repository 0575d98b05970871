#pragma once
#include "gameplay/PoolObjectState.h"
#include "platform/core/Event.h"

#include <functional>

namespace bc {

/// What a pool needs of its members. T is the pooled component itself (a Ball is Poolable<Ball>).
template <class T> class Poolable {
public:
    /// (member, new state, old state), raised only when the state really changes.
    using StateChangedHandler = std::function<void(T&, PoolObjectState, PoolObjectState)>;

    virtual ~Poolable() = default;

    [[nodiscard]] virtual PoolObjectState GetPoolObjectState() const = 0;
    /// Raises the state-changed event when the value differs from the current one.
    virtual void SetPoolObjectState(PoolObjectState state) = 0;
    /// The returned connection is the subscription: keep it, drop it to unsubscribe.
    [[nodiscard]] virtual Connection AddPoolObjectStateChangedListener(StateChangedHandler handler) = 0;
    virtual void RemovePoolObjectStateChangedListener(Connection& connection) { connection.Disconnect(); }
    [[nodiscard]] virtual T& GetPoolable() = 0;
    /// Slot of the member in its pool; set by the pool.
    [[nodiscard]] virtual int GetIndex() const = 0;
    virtual void SetIndex(int index) = 0;
};

} // namespace bc
