#pragma once
#include "platform/core/EngineModule.h"
#include "views/LocalizationPool.h"

#include <memory>
#include <string>

namespace bc {

/// The translations loaded at start-up, and the language the command line forces (`--language`),
/// for the Localization of the run.
class LocalizationModule : public EngineModule {
public:
    LocalizationModule(std::shared_ptr<const LocalizationPool> pool, std::string forcedLanguage = {})
        : m_pool(std::move(pool)), m_forcedLanguage(std::move(forcedLanguage))
    {
    }
    [[nodiscard]] const std::shared_ptr<const LocalizationPool>& Pool() const { return m_pool; }
    /// A language code to use whatever the device says, or empty.
    [[nodiscard]] const std::string& ForcedLanguage() const { return m_forcedLanguage; }

private:
    std::shared_ptr<const LocalizationPool> m_pool;
    std::string m_forcedLanguage;
};

} // namespace bc
