#pragma once
#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"
#include "platform/input/ScriptedPointer.h"
#include "platform/physics/Layers.h"
#include "platform/physics/PhysicsWorld.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

union SDL_Event;

namespace bc {

class Engine;

/// A ray in world space; direction need not be unit length.
struct Ray {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
};

/// Turns screen points into world rays. The world camera implements it and registers itself
/// with Input::SetProjector.
class ScreenProjector {
public:
    virtual ~ScreenProjector() = default;
    /// The ray through a screen point (pixels, origin at the top left, y down).
    [[nodiscard]] virtual Ray ScreenPointToRay(Vec2 screen) const = 0;
};

/// The stand-in used while no camera is registered (and by tests): world x, y = screen x, y,
/// the ray starting at z = -10 and looking along +z.
class IdentityProjector final : public ScreenProjector {
public:
    [[nodiscard]] Ray ScreenPointToRay(Vec2 screen) const override
    {
        return {{screen.x, screen.y, -10.0f}, {0, 0, 1}};
    }
};

/// The primary pointer (the first finger down, or the left mouse button), and the keyboard, as
/// an engine module: engine.AddModule<Input>(engine). Device events go in through HandleEvent
/// (the application's SDL event loop calls it) and take effect at the start of the next frame,
/// so a whole frame sees one consistent state: GetPointerDown and GetPointerUp are true during
/// the frame the press or lift arrived, GetPointer while held.
/// A ScriptedPointer can play instead of the device (tests, the autoplayer, replays).
class Input : public EngineModule {
public:
    explicit Input(Engine& engine);
    ~Input() override;
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // --- primary pointer -----------------------------------------------------------------------
    /// A press began this frame.
    [[nodiscard]] bool GetPointerDown() const { return m_down; }
    /// The pointer is held down now.
    [[nodiscard]] bool GetPointer() const { return m_held; }
    /// The pointer was lifted this frame.
    [[nodiscard]] bool GetPointerUp() const { return m_up; }
    /// Last known screen position, pixels (origin top left, y down).
    [[nodiscard]] Vec2 pointerPosition() const { return m_position; }
    /// Fingers on the screen now (the mouse counts as none).
    [[nodiscard]] int touchCount() const { return static_cast<int>(m_fingers.size()); }

    // --- keyboard (SDL key codes) ----------------------------------------------------------------
    [[nodiscard]] bool GetKeyDown(int keycode) const;
    [[nodiscard]] bool GetKey(int keycode) const;
    [[nodiscard]] bool GetKeyUp(int keycode) const;

    // --- feeding ---------------------------------------------------------------------------------
    /// Mouse, touch and key events from SDL. Mouse events SDL makes up from touches are skipped
    /// (the touches themselves are used). Finger positions are scaled by screenSize().
    void HandleEvent(const SDL_Event& event);
    /// A pointer action from code, applied at the start of the next frame.
    void InjectPointer(PointerAction action, Vec2 screen);
    /// Plays a script from now (real time), replacing any other; while it plays, device pointer
    /// events are ignored. Ends by itself after its last action.
    void Play(ScriptedPointer script);
    void StopScript();
    [[nodiscard]] bool IsScriptPlaying() const { return m_scriptPlaying; }

    /// Called with every pointer action as it takes effect, at the start of its frame (a recording).
    std::function<void(PointerAction, Vec2)> onPointerApplied;
    /// Drop the device's pointer events (a replay is feeding the pointer instead).
    bool ignoreDevicePointer = false;

    /// The drawable area in pixels (default 540×960); finger positions arrive normalised.
    [[nodiscard]] Vec2 screenSize() const { return m_screenSize; }
    void SetScreenSize(Vec2 pixels) { m_screenSize = pixels; }

    // --- projection and queries ------------------------------------------------------------------
    /// The camera to project through; expires with it, then the identity stand-in is used.
    void SetProjector(std::weak_ptr<const ScreenProjector> projector) { m_projector = std::move(projector); }
    /// The registered camera or the stand-in; the reference is good for the current frame.
    [[nodiscard]] const ScreenProjector& projector() const;
    /// The ray through a screen point, through the registered camera (or the stand-in).
    [[nodiscard]] Ray ScreenPointToRay(Vec2 screen) const;
    /// The ray through the pointer's screen position.
    [[nodiscard]] Ray PointerRay() const { return ScreenPointToRay(m_position); }
    /// The nearest collider on `mask` under a screen point, along the camera's ray within
    /// maxDistance (world units); `camera` defaults to projector(). Nothing without physics.
    [[nodiscard]] std::optional<RaycastHit2D> ScreenRaycast(Vec2 screen, float maxDistance, LayerMask mask,
                                                            const ScreenProjector* camera = nullptr) const;

    // --- interface ---------------------------------------------------------------------------------
    /// Set by the canvas: whether an interface element on the "UI" layer lies under a screen point.
    std::function<bool(Vec2 screen)> isOverInterface;
    [[nodiscard]] bool IsOverInterface(Vec2 screen) const
    {
        return isOverInterface && isOverInterface(screen);
    }
    [[nodiscard]] bool IsPointerOverInterface() const { return IsOverInterface(m_position); }

    void BeginFrame() override;

private:
    enum class Kind {
        Pointer,
        KeyDown,
        KeyUp,
    };
    struct Queued {
        Kind kind;
        PointerAction action;
        Vec2 position;
        int key;
        bool fromDevice;
    };
    void Apply(PointerAction action, Vec2 position);

    Engine& m_engine;
    IdentityProjector m_identity;
    std::weak_ptr<const ScreenProjector> m_projector;
    std::vector<Queued> m_queue;
    std::vector<int64_t> m_fingers; // finger ids now down, first = primary candidate
    int64_t m_primaryFinger = -1;
    bool m_primaryIsFinger = false;
    bool m_mouseHeld = false;
    std::vector<int> m_keysHeld, m_keysDown, m_keysUp;
    Vec2 m_screenSize{540, 960};
    Vec2 m_position;
    bool m_down = false, m_held = false, m_up = false;
    ScriptedPointer m_script;
    bool m_scriptPlaying = false;
    double m_scriptStart = 0;
};

} // namespace bc
