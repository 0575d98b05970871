#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/debug/DebugSeries.h"

#include <memory>

namespace bc {

/// The debug panel's "Balls" section: balls in play, free in the pool and queued, the counts of
/// the current step, and a graph of the balls in play. Registered while it lives; it finds the
/// ball manager of whatever scene is loaded.
class BallDebugSection : public Component {
public:
    static constexpr const char* kSection = "Balls";

protected:
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<DebugSeries> m_inPlay = std::make_shared<DebugSeries>();
    Connection m_section;
};

} // namespace bc
