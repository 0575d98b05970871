#pragma once
#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/store/SettingsStore.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace bc {

class Engine;
class Input;

/// A recorded session: what it started from, the length of every frame and every pointer action
/// by frame. Played back on the same game version it gives the same levels, frame for frame.
struct Replay {
    /// Bumped whenever the file's layout changes.
    static constexpr int kFormat = 1;

    struct PointerEvent {
        uint64_t frame = 0;
        PointerAction action = PointerAction::Move;
        Vec2 position;
    };

    std::string gameVersion;
    uint64_t seed = 0;
    /// The recorded command line, without --record.
    std::vector<std::string> args;
    /// The quality tier the session ran at (a DeviceRank value).
    int qualityRank = 0;
    int width = 540, height = 960;
    /// The settings store as the session found it.
    std::map<std::string, SettingsStore::Value, std::less<>> settings;
    /// From each listed frame on, frames last this long (seconds).
    std::vector<std::pair<uint64_t, float>> frameTimes;
    std::vector<PointerEvent> events;
    /// Frames the session ran; 0 when it was cut short (no end line).
    uint64_t frames = 0;

    /// Length of a frame: the last change at or before it (1/60 s before the first).
    [[nodiscard]] float FrameTime(uint64_t frame) const;
    /// The frame after the last recorded one.
    [[nodiscard]] uint64_t EndFrame() const;
};

/// A replay read from a file, or why not.
struct ReplayLoadResult {
    std::optional<Replay> replay;
    std::string error;
};

/// Reads a replay; a file of another format or game version is refused, naming both versions.
[[nodiscard]] ReplayLoadResult LoadReplay(const std::filesystem::path& file, const std::string& gameVersion);

/// Writes a session as it runs: the header at once, then a line per frame that changes the frame
/// time or moves the pointer, flushed as it goes so a session that is killed keeps what it did.
class ReplayRecorder {
public:
    /// Opens the file and writes the header; ok() tells whether it could.
    ReplayRecorder(const std::filesystem::path& file, const Replay& header);
    [[nodiscard]] bool ok() const { return bool(m_out); }
    void Frame(uint64_t frame, float seconds);
    void Pointer(uint64_t frame, PointerAction action, Vec2 position);
    /// The end line: the session ran this many frames.
    void Finish(uint64_t frames);

private:
    std::ofstream m_out;
    std::optional<float> m_lastFrameTime;
};

/// Feeds a replay's pointer actions into the input at the start of their frames. Add it before
/// the Input module, so its actions take effect in the frame they were recorded in.
class ReplayFeed : public EngineModule {
public:
    ReplayFeed(Engine& engine, const Replay& replay);
    void BeginFrame() override;

private:
    Engine& m_engine;
    std::vector<Replay::PointerEvent> m_events;
    size_t m_next = 0;
};

} // namespace bc
