#pragma once
#include "meta/LeaderboardContent.h"
#include "platform/core/EngineModule.h"

#include <memory>

namespace bc {

/// Holds the leaderboard content loaded at start-up, for every game scene.
class LeaderboardContentModule : public EngineModule {
public:
    explicit LeaderboardContentModule(std::shared_ptr<const LeaderboardContent> content)
        : m_content(std::move(content))
    {
    }
    [[nodiscard]] const std::shared_ptr<const LeaderboardContent>& Content() const { return m_content; }

private:
    std::shared_ptr<const LeaderboardContent> m_content;
};

} // namespace bc
