#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

namespace bc {

/// The pool demonstration: makes the pool "TestPool" of 4 copies of m_PoolObject in the scene's
/// PoolManager and, every 0.2 s, takes an instance and puts it at its own position.
class PoolGenerator : public Component {
public:
    static constexpr const char* kPoolName = "TestPool";
    static constexpr int kInitialCount = 4;
    static constexpr double kPeriod = 0.2;

    /// The template of the pooled objects (a PoolObject), editor-set.
    Template m_PoolObject;
    /// Whether the pool may grow (false) or takes back its oldest instance when all are out (true).
    bool m_isLimited = false;

protected:
    void Start() override;

private:
    void Generate();
};

} // namespace bc
