#pragma once
#include "platform/core/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

union SDL_Event;
struct ImGuiContext;

namespace bc {

class DebugSection;
class Display;

/// Draws the debug panel with Dear ImGui through the display's SDL renderer, over the picture,
/// and feeds it the device's events. Only the platform sees it; one at a time per process.
class DebugPanelView {
public:
    /// The display must outlive the view.
    explicit DebugPanelView(Display& display);
    ~DebugPanelView();
    DebugPanelView(const DebugPanelView&) = delete;
    DebugPanelView& operator=(const DebugPanelView&) = delete;

    /// Passes an event on to the panel (positions in picture pixels). Returns true when it is the
    /// panel's: while `open`, a pointer over the panel's window or holding one of its controls, or
    /// keys while one of its text fields has the keyboard.
    bool Feed(const SDL_Event& event, bool open);
    /// Draws one frame of the panel with these sections; `dt` real seconds since the last one.
    void Draw(const std::vector<const DebugSection*>& sections, float dt);

private:
    /// Picture pixels → the renderer's output pixels, where the panel is drawn.
    [[nodiscard]] Vec2 ToOutput(Vec2 picture) const;
    [[nodiscard]] bool OverWindow(Vec2 output) const;
    /// `previousEdits`: the text fields' edits of the last frame, taken over as they are drawn.
    void DrawSection(const DebugSection& section,
                     std::unordered_map<const void*, std::string>& previousEdits);

    Display& m_display;
    ImGuiContext* m_context = nullptr;
    // The panel window as last drawn, output pixels.
    Vec2 m_windowMin{}, m_windowMax{};
    bool m_windowShown = false;
    // The mouse press under way began on the panel, or in the game.
    bool m_pressOnPanel = false;
    bool m_pressInGame = false;
    // Fingers that went down on the panel.
    std::vector<int64_t> m_panelFingers;
    // Left, right and middle buttons. A press and its lift can both come between two frames: the
    // press is latched so the panel still sees the click.
    std::array<bool, 3> m_buttonHeld{}, m_buttonPressed{};
    // Text fields being edited, by entry: what was typed so far.
    std::unordered_map<const void*, std::string> m_textEdits;
};

} // namespace bc
