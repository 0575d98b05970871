#pragma once
#include "platform/core/EngineModule.h"
#include "platform/core/Event.h"
#include "platform/debug/DebugSection.h"
#include "platform/debug/DebugSeries.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

union SDL_Event;

namespace bc {

class Display;
class DebugPanelView;
class Engine;
class PhysicsDebugView;

/// The in-game debug panel of windowed runs: a window over the game, opened and closed with F1
/// or a press of three fingers, listing the sections the game registers (Add) under the panel's
/// own "Engine" section (frame and physics time graphs, time scale, the physics shapes view).
/// Headless runs never create it, so nothing may depend on it being there:
/// engine.GetModule<DebugPanel>() is null then, and registering is skipped.
///
/// Add it after the renderer and the physics (it draws after the one and shows the other). Device
/// events go through HandleEvent before the game's input sees them.
class DebugPanel : public EngineModule {
public:
    /// Fingers that open or close the panel when they are down together.
    static constexpr int kToggleFingers = 3;
    /// Title of the panel's own section.
    static constexpr const char* kEngineSection = "Engine";

    /// `display` null: the registry and its entries without a window (nothing is drawn).
    DebugPanel(Engine& engine, Display* display);
    ~DebugPanel() override;
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    /// Lists the section until the returned connection is dropped. Safe to outlive the panel.
    [[nodiscard]] Connection Add(DebugSection section);
    /// The sections now, in listing order.
    [[nodiscard]] std::vector<const DebugSection*> Sections() const;
    /// The first section with this title, or null.
    [[nodiscard]] const DebugSection* FindSection(std::string_view title) const;
    /// The entry `label` of section `section`, or null.
    [[nodiscard]] const DebugEntry* Find(std::string_view section, std::string_view label) const;

    [[nodiscard]] bool IsOpen() const { return m_open; }
    void SetOpen(bool open) { m_open = open; }
    void Toggle() { m_open = !m_open; }

    /// Looks at a device event (positions in picture pixels, as the display pumps them): F1 and
    /// the third finger down toggle the panel. Returns true when the event is the panel's and the
    /// game must not see it: F1, and while open, pointer events over the panel or on one of its
    /// controls, and keys while one of its text fields is being edited.
    bool HandleEvent(const SDL_Event& event);

    /// The collider outlines over the level; null without physics or renderer.
    [[nodiscard]] PhysicsDebugView* physicsView() const { return m_physicsView.get(); }
    /// Frame length and time spent in physics steps, milliseconds, one sample per frame.
    [[nodiscard]] const DebugSeries& frameTimes() const { return *m_frameMs; }
    [[nodiscard]] const DebugSeries& physicsTimes() const { return *m_physicsMs; }

    void BeginFrame() override;
    void Render() override;
    void EndFrame() override;

private:
    struct Registry;
    void AddEngineSection();

    Engine& m_engine;
    std::shared_ptr<Registry> m_registry;
    std::unique_ptr<DebugPanelView> m_view;
    std::unique_ptr<PhysicsDebugView> m_physicsView;
    std::shared_ptr<DebugSeries> m_frameMs, m_physicsMs;
    Connection m_engineSection;
    Connection m_quit;
    std::vector<int64_t> m_fingers;
    bool m_open = false;
    bool m_holdTimeScale = false;
    float m_heldTimeScale = 1;
};

} // namespace bc
