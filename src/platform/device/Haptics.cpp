/*
 * Counts and logs vibration requests, then passes them to an optional back-end; the one built here
 * drives an SDL game controller. OpenControllerRumble starts SDL's game-controller subsystem and
 * hands both that start and the opened controller to the object it returns, whose destructor gives
 * them back. The order of the HapticPattern enumerators matters, because their values index the
 * pulse table and the counters.
 */
#include "platform/device/Haptics.h"

#include "platform/core/Log.h"

#include <SDL.h>

#include <string>

namespace bc {

std::string_view HapticPatternName(HapticPattern pattern)
{
    switch (pattern) {
    case HapticPattern::Soft:
        return "Soft";
    case HapticPattern::Light:
        return "Light";
    case HapticPattern::Medium:
        return "Medium";
    case HapticPattern::Heavy:
        return "Heavy";
    case HapticPattern::Success:
        return "Success";
    case HapticPattern::Failure:
        return "Failure";
    }
    return "Unknown";
}

namespace {

/// Rumble of a game controller. Strengths are 0..0xFFFF for the low- and high-frequency motors.
class ControllerRumble final : public HapticsBackend {
public:
    explicit ControllerRumble(SDL_GameController* controller) : m_controller(controller) {}
    ~ControllerRumble() override
    {
        // The controller is closed while its subsystem is still up. The quit pairs with the
        // SDL_InitSubSystem in OpenControllerRumble; SDL counts these starts, so other users of
        // the subsystem keep it.
        SDL_GameControllerClose(m_controller);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    ControllerRumble(const ControllerRumble&) = delete;
    ControllerRumble& operator=(const ControllerRumble&) = delete;

    void Play(HapticPattern pattern) override
    {
        struct Pulse {
            Uint16 low, high;
            Uint32 ms;
        };
        // Impacts are short taps of growing weight; success is bright and longer, failure dull.
        static constexpr Pulse kPulses[] = {
            {0x2000, 0x3000, 20}, {0x3000, 0x5000, 30},  {0x6000, 0x6000, 40},
            {0xC000, 0x8000, 60}, {0x4000, 0xA000, 120}, {0xB000, 0x2000, 180},
        };
        // The enumerator's value is the row, so Heavy (3) plays {0xC000, 0x8000, 60}: 60 ms with
        // the low motor stronger. A new pattern needs a row here and a slot in m_counts.
        const Pulse& p = kPulses[static_cast<int>(pattern)];
        SDL_GameControllerRumble(m_controller, p.low, p.high, p.ms);
    }

private:
    SDL_GameController* m_controller;
};

} // namespace

Haptics::Haptics(std::unique_ptr<HapticsBackend> backend, std::size_t maxRecords)
    : m_backend(std::move(backend)), m_maxRecords(maxRecords)
{
}

std::unique_ptr<HapticsBackend> Haptics::OpenControllerRumble()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        SDL_GameController* controller = SDL_GameControllerOpen(i);
        if (!controller) continue;
        if (SDL_GameControllerHasRumble(controller)) {
            const char* name = SDL_GameControllerName(controller);
            Log::Info(std::string("Haptics: rumble on ") + (name ? name : "a game controller"));
            return std::make_unique<ControllerRumble>(controller);
        }
        SDL_GameControllerClose(controller);
    }
    // No back-end took over the subsystem start, so it is undone here.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    return nullptr;
}

void Haptics::Play(HapticPattern pattern, double time)
{
    ++m_counts[static_cast<std::size_t>(pattern)];
    if (m_maxRecords > 0) {
        // Only the log is trimmed, not the counters: with a limit of 3, a fourth request leaves 3
        // records but a total count of 4.
        if (m_requests.size() >= m_maxRecords) m_requests.pop_front();
        m_requests.push_back({pattern, time});
    }
    if (m_backend) m_backend->Play(pattern);
}

std::optional<HapticRequest> Haptics::LastRequest() const
{
    if (m_requests.empty()) return std::nullopt;
    return m_requests.back();
}

void Haptics::ClearRequests()
{
    m_requests.clear();
    for (auto& c : m_counts)
        c = 0;
}

} // namespace bc
