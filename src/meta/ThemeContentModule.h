#pragma once
#include "meta/ThemeContent.h"
#include "platform/core/EngineModule.h"

#include <memory>

namespace bc {

/// Holds the themes loaded at start-up for the theme manager of every game scene, and with them
/// the shared decor materials, whose colours outlive each scene.
class ThemeContentModule : public EngineModule {
public:
    explicit ThemeContentModule(std::shared_ptr<const ThemeContent> content) : m_content(std::move(content))
    {
    }
    [[nodiscard]] const std::shared_ptr<const ThemeContent>& Content() const { return m_content; }

private:
    std::shared_ptr<const ThemeContent> m_content;
};

} // namespace bc
