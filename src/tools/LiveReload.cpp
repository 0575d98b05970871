/*
 * Rereads the level files and the desktop SDK's remote config file when they change on disk during
 * play. Update polls on real time, CheckNow compares file stamps, and ReloadLevels or ReloadRemote
 * reads what changed and sets the status text shown in the debug panel. New level content goes to
 * its module at once, while remote records wait behind m_remotePending until a scene unloads. A
 * file that is refused leaves the current data in use.
 */
#include "tools/LiveReload.h"

#include "core/LevelContentModule.h"
#include "core/RemoteConfigLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/debug/DebugPanel.h"
#include "platform/sdk/DesktopPublishingSdk.h"

#include <chrono>
#include <ctime>
#include <system_error>

namespace bc {

namespace {
// Null when the engine has no publishing SDK or a different kind; callers then leave the remote
// config alone.
DesktopPublishingSdk* DesktopSdk(Engine& engine)
{
    return dynamic_cast<DesktopPublishingSdk*>(engine.GetModule<PublishingSdk>());
}

/// "12:03:04", the wall clock (only shown to the designer).
std::string ClockNow()
{
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char buf[16];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &local);
    return buf;
}
} // namespace

LiveReload::LiveReload(Engine& engine, std::filesystem::path assetsDir, TemplateRegistry templates)
    : m_engine(engine), m_assetsDir(std::move(assetsDir)), m_templates(std::move(templates))
{
    for (const char* name : {"levels.json", "level_config.json"}) {
        Watched w{m_assetsDir / name, {}};
        // Stamped at construction, so only later edits count and the first poll does not reload
        // files that have not changed.
        w.stamp = StampOf(w.path);
        m_levelFiles.push_back(std::move(w));
    }
    if (const DesktopPublishingSdk* sdk = DesktopSdk(engine); sdk && !sdk->remoteConfigPath().empty()) {
        m_remoteFile = Watched{sdk->remoteConfigPath(), StampOf(sdk->remoteConfigPath())};
    }
    // Remote records are fetched at scene loads only, so nothing changes under a level being played.
    m_unloading = engine.OnSceneUnloading.Subscribe([this] {
        if (!m_remotePending) return;
        // Cleared first, so each successful reload is passed on once and ordinary scene changes do
        // not read the records again.
        m_remotePending = false;
        RemoteConfigLoader::ReadRecords(m_engine.GetModule<PublishingSdk>());
    });
    m_nextPoll = engine.time().realtimeSinceStartup() + kPollSeconds;
    // Comes after m_remoteFile is set, because that decides whether the panel gets a remote config
    // row.
    Register();
}

LiveReload::~LiveReload() = default;

std::optional<std::pair<std::filesystem::file_time_type, uintmax_t>>
LiveReload::StampOf(const std::filesystem::path& path)
{
    // The error code overloads report a missing or locked file without throwing; it then has no
    // stamp.
    std::error_code ec;
    const auto time = std::filesystem::last_write_time(path, ec);
    if (ec) return std::nullopt;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) return std::nullopt;
    return std::make_pair(time, size);
}

bool LiveReload::Changed(Watched& file)
{
    auto now = StampOf(file.path);
    // Tests for a difference, not for a newer time, so putting an older copy back also counts. A
    // file that vanishes is one change, and while it stays away two empty stamps are equal.
    if (now == file.stamp) return false;
    // Stored before the file is read, so a refused file is not tried again on each poll, only
    // after its next edit.
    file.stamp = now;
    return true;
}

void LiveReload::Update()
{
    const double now = m_engine.time().realtimeSinceStartup();
    if (now < m_nextPoll) return;
    // Counted from now and not from the missed time, so a long stall is followed by one check
    // instead of a burst.
    m_nextPoll = now + kPollSeconds;
    CheckNow();
}

void LiveReload::CheckNow()
{
    bool levels = false;
    // Changed stands on the left of the || so that it runs for both files. The other way round,
    // saving both at once would skip the second stamp and cause another reload at the next poll.
    for (Watched& w : m_levelFiles)
        levels = Changed(w) || levels;
    if (levels) ReloadLevels();
    if (m_remoteFile && Changed(*m_remoteFile)) ReloadRemote();
}

void LiveReload::ReloadLevels()
{
    // Reads both level files together even if one changed, and the content is replaced only when
    // the whole load succeeds.
    LevelContentResult loaded = LoadLevelContent(m_assetsDir, m_templates);
    if (!loaded.content) {
        m_levelBroken = true;
        m_levelStatus = ClockNow() + " refused, the game keeps the content it has: " + loaded.error;
        Log::Warning("live reload: " + loaded.error + "; the game keeps the level content it has");
        return;
    }
    if (auto* module = m_engine.GetModule<LevelContentModule>()) module->Replace(std::move(loaded.content));
    m_levelBroken = false;
    m_levelStatus = ClockNow() + " read again; applies at the next level";
    Log::Info("live reload: " + (m_assetsDir / "levels.json").string() +
              " and level_config.json read again; " + "they apply at the next level");
}

void LiveReload::ReloadRemote()
{
    DesktopPublishingSdk* sdk = DesktopSdk(m_engine);
    if (!sdk) return;
    const std::string error = sdk->ReloadRemoteConfig();
    if (!error.empty()) {
        // A refusal leaves m_remotePending as it was, so an earlier good reload that is still
        // waiting goes through.
        m_remoteBroken = true;
        m_remoteStatus = ClockNow() + " refused, the game keeps the records it has: " + error;
        return; // the reader has logged it
    }
    m_remoteBroken = false;
    // Picked up by the unloading handler set in the constructor.
    m_remotePending = true;
    m_remoteStatus = ClockNow() + " read again; fetched at the next level";
    Log::Info("live reload: " + m_remoteFile->path.string() +
              " read again; its records apply at the next level");
}

void LiveReload::Register()
{
    DebugPanel* panel = m_engine.GetModule<DebugPanel>();
    if (!panel) return;
    DebugSection s(kSection, 40);
    // The rows are callbacks, so the panel shows the current status each time it asks. They
    // capture this object, so the section must not outlive it.
    s.Value("Watching", [this] {
        std::string files;
        for (const Watched& w : m_levelFiles)
            files += (files.empty() ? "" : ", ") + w.path.string();
        if (m_remoteFile) files += ", " + m_remoteFile->path.string();
        return files;
    });
    s.Value("Level content",
            [this] { return m_levelStatus.empty() ? std::string("as read at start") : m_levelStatus; });
    if (m_remoteFile)
        s.Value("Remote config",
                [this] { return m_remoteStatus.empty() ? std::string("as read at start") : m_remoteStatus; });
    s.Button("Check now", [this] { CheckNow(); });
    m_section = panel->Add(std::move(s));
}

} // namespace bc
