#pragma once
#include "core/LevelContent.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bc {

class Engine;

/// A designer's live edit in a windowed run: watches assets/levels.json, assets/level_config.json
/// and the --remote-config file (their modification time and size, about once a second of real
/// time). A changed file is read again with the game's own loaders. A broken edit logs its error,
/// shows it in the debug panel's "Live reload" section, and the game keeps the content it has; a
/// good one applies at the next level (level content: to the next level built; remote records:
/// fetched again at the next scene load, as the start-up fetches them).
class LiveReload : public EngineModule {
public:
    static constexpr double kPollSeconds = 1.0;
    static constexpr const char* kSection = "Live reload";

    /// Watches the content of `assetsDir` (read with `templates`) and the publishing SDK's remote
    /// configuration file, when it has one. Add it after the content module and the SDK.
    LiveReload(Engine& engine, std::filesystem::path assetsDir, TemplateRegistry templates);
    ~LiveReload() override;

    /// Looks at the files now (the module does it by itself every kPollSeconds).
    void CheckNow();
    void Update() override;

    /// One watched file: what the last look found.
    struct Watched {
        std::filesystem::path path;
        /// Modification time and size when last read; none when it could not be seen.
        std::optional<std::pair<std::filesystem::file_time_type, uintmax_t>> stamp;
    };
    /// What happened to the last change of the level content, and of the remote configuration:
    /// "" until there is one; the error of a broken edit; or what was applied.
    [[nodiscard]] const std::string& levelStatus() const { return m_levelStatus; }
    [[nodiscard]] const std::string& remoteStatus() const { return m_remoteStatus; }
    [[nodiscard]] bool levelEditBroken() const { return m_levelBroken; }
    [[nodiscard]] bool remoteEditBroken() const { return m_remoteBroken; }

private:
    [[nodiscard]] static std::optional<std::pair<std::filesystem::file_time_type, uintmax_t>>
    StampOf(const std::filesystem::path& path);
    /// True when the file changed since the last look (and notes the new stamp).
    bool Changed(Watched& file);
    void ReloadLevels();
    void ReloadRemote();
    void Register();

    Engine& m_engine;
    std::filesystem::path m_assetsDir;
    TemplateRegistry m_templates;
    std::vector<Watched> m_levelFiles;
    std::optional<Watched> m_remoteFile;
    double m_nextPoll = 0;
    bool m_remotePending = false;
    std::string m_levelStatus, m_remoteStatus;
    bool m_levelBroken = false, m_remoteBroken = false;
    Connection m_unloading;
    Connection m_section;
};

} // namespace bc
