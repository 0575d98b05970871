#pragma once
#include "core/LevelContent.h"
#include "platform/core/EngineModule.h"

#include <memory>

namespace bc {

/// Holds the level content loaded at start-up, for the level managers of every game scene. Each
/// level manager takes the content at its creation, so content replaced mid-level (a designer's
/// live edit) is played from the next level on.
class LevelContentModule : public EngineModule {
public:
    explicit LevelContentModule(std::shared_ptr<const LevelContent> content) : m_content(std::move(content))
    {
    }
    [[nodiscard]] const std::shared_ptr<const LevelContent>& Content() const { return m_content; }
    void Replace(std::shared_ptr<const LevelContent> content) { m_content = std::move(content); }

private:
    std::shared_ptr<const LevelContent> m_content;
};

} // namespace bc
