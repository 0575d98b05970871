#pragma once
#include "platform/core/EngineModule.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string_view>

namespace bc {

enum class HapticPattern {
    Soft,
    Light,
    Medium,
    Heavy,
    Success,
    Failure,
};

[[nodiscard]] std::string_view HapticPatternName(HapticPattern pattern);

/// Something that can actually vibrate: a phone motor, a game controller's rumble.
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    /// Plays the pattern now; must return at once (no blocking on the motor).
    virtual void Play(HapticPattern pattern) = 0;
};

/// One request, as the tests (and a debug view) see it.
struct HapticRequest {
    HapticPattern pattern;
    double time; ///< seconds, as given by the caller
};

/// The game's vibration output. Every request is recorded; a back-end, when there is one, plays
/// it. Desktops usually have none; a rumble-capable game controller serves when plugged in.
/// Plugged into the engine as a module; it has no per-frame work.
class Haptics : public EngineModule {
public:
    /// `backend` may be null (record only). Records beyond `maxRecords` drop the oldest.
    explicit Haptics(std::unique_ptr<HapticsBackend> backend = nullptr, std::size_t maxRecords = 10000);

    /// A back-end over the first game controller that can rumble, or null when there is none
    /// (or the game-controller subsystem cannot start). The back-end owns its SDL resources.
    [[nodiscard]] static std::unique_ptr<HapticsBackend> OpenControllerRumble();

    /// Records the request at `time` (seconds) and hands it to the back-end.
    void Play(HapticPattern pattern, double time);

    [[nodiscard]] bool HasBackend() const { return m_backend != nullptr; }
    void SetBackend(std::unique_ptr<HapticsBackend> backend) { m_backend = std::move(backend); }

    [[nodiscard]] const std::deque<HapticRequest>& Requests() const { return m_requests; }
    [[nodiscard]] std::optional<HapticRequest> LastRequest() const;
    /// Requests of this pattern since creation or ClearRequests.
    [[nodiscard]] std::size_t Count(HapticPattern pattern) const
    {
        return m_counts[static_cast<std::size_t>(pattern)];
    }
    void ClearRequests();

private:
    std::unique_ptr<HapticsBackend> m_backend;
    std::deque<HapticRequest> m_requests;
    std::size_t m_counts[6] = {};
    std::size_t m_maxRecords;
};

} // namespace bc
