/*
 * Turns SDL events, injected actions and scripts into one pointer and key state per frame.
 * HandleEvent and InjectPointer queue their actions; BeginFrame clears the last frame's edges,
 * drains the queue in arrival order, then applies the script steps now due. Mouse and finger
 * exclude each other: whichever presses first owns the pointer until it lifts. Screen rays go
 * through the registered projector while it lives, otherwise through the identity one.
 */
#include "platform/input/Input.h"

#include "platform/core/Engine.h"

#include <SDL.h>

#include <algorithm>

namespace bc {

namespace {
bool Has(const std::vector<int>& keys, int key)
{
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}
} // namespace

Input::Input(Engine& engine) : m_engine(engine)
{
    m_queue.reserve(64);
    m_fingers.reserve(10);
    m_keysHeld.reserve(16);
    m_keysDown.reserve(16);
    m_keysUp.reserve(16);
}

Input::~Input() = default;

bool Input::GetKeyDown(int keycode) const
{
    return Has(m_keysDown, keycode);
}
bool Input::GetKey(int keycode) const
{
    return Has(m_keysHeld, keycode);
}
bool Input::GetKeyUp(int keycode) const
{
    return Has(m_keysUp, keycode);
}

void Input::HandleEvent(const SDL_Event& e)
{
    auto pointer = [this](PointerAction a, Vec2 p) { m_queue.push_back({Kind::Pointer, a, p, 0, true}); };
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL_TOUCH_MOUSEID marks mouse events SDL made from touches; taking them as well would
        // handle one touch twice.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || m_primaryIsFinger)
            return;
        m_mouseHeld = true;
        pointer(PointerAction::Press, {float(e.button.x), float(e.button.y)});
        return;
    case SDL_MOUSEBUTTONUP:
        // Checking m_mouseHeld means a button whose press was ignored sends no lift either.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !m_mouseHeld) return;
        m_mouseHeld = false;
        pointer(PointerAction::Lift, {float(e.button.x), float(e.button.y)});
        return;
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || m_primaryIsFinger) return;
        pointer(PointerAction::Move, {float(e.motion.x), float(e.motion.y)});
        return;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return; // made up from the mouse
        const int64_t id = e.tfinger.fingerId;
        // SDL gives finger positions as fractions of the window: (0.5, 0.25) on a 540×960 screen
        // becomes (270, 240).
        const Vec2 p{e.tfinger.x * m_screenSize.x, e.tfinger.y * m_screenSize.y};
        if (e.type == SDL_FINGERDOWN) {
            // This list changes at once, not at the next frame, so touchCount can run ahead of the
            // queued pointer state.
            if (std::find(m_fingers.begin(), m_fingers.end(), id) == m_fingers.end()) m_fingers.push_back(id);
            if (!m_primaryIsFinger && !m_mouseHeld) {
                m_primaryIsFinger = true;
                m_primaryFinger = id;
                pointer(PointerAction::Press, p);
            }
        } else if (e.type == SDL_FINGERMOTION) {
            if (m_primaryIsFinger && id == m_primaryFinger) pointer(PointerAction::Move, p);
        } else {
            std::erase(m_fingers, id);
            if (m_primaryIsFinger && id == m_primaryFinger) {
                // The primary pointer is the first touch: a second finger does not take over.
                m_primaryIsFinger = false;
                m_primaryFinger = -1;
                pointer(PointerAction::Lift, p);
            }
        }
        return;
    }
    case SDL_KEYDOWN:
        // Auto-repeat is dropped, or GetKeyDown would turn true again and again while a key is
        // merely held.
        if (!e.key.repeat)
            m_queue.push_back({Kind::KeyDown, PointerAction::Move, {}, e.key.keysym.sym, true});
        return;
    case SDL_KEYUP:
        m_queue.push_back({Kind::KeyUp, PointerAction::Move, {}, e.key.keysym.sym, true});
        return;
    default:
        return;
    }
}

void Input::InjectPointer(PointerAction action, Vec2 screen)
{
    // The false marks the action as not from the device, so it still applies while a script plays
    // or ignoreDevicePointer is set.
    m_queue.push_back({Kind::Pointer, action, screen, 0, false});
}

void Input::Play(ScriptedPointer script)
{
    m_script = std::move(script);
    m_script.Rewind();
    // An empty script does not count as playing, so it leaves the device's pointer events on.
    m_scriptPlaying = !m_script.empty();
    m_scriptStart = m_engine.time().realtimeSinceStartup();
}

void Input::StopScript()
{
    m_scriptPlaying = false;
    m_script = {};
}

const ScreenProjector& Input::projector() const
{
    // The camera is owned by its object, destroyed at the end of a frame at the earliest.
    if (auto p = m_projector.lock()) return *p;
    return m_identity;
}

std::optional<RaycastHit2D> Input::ScreenRaycast(Vec2 screen, float maxDistance, LayerMask mask,
                                                 const ScreenProjector* camera) const
{
    auto* physics = m_engine.GetModule<PhysicsWorld>();
    if (!physics) return std::nullopt;
    const Ray ray = camera ? camera->ScreenPointToRay(screen) : ScreenPointToRay(screen);
    return physics->Raycast(ray.origin, ray.direction, maxDistance, mask);
}

Ray Input::ScreenPointToRay(Vec2 screen) const
{
    if (auto p = m_projector.lock()) return p->ScreenPointToRay(screen);
    return m_identity.ScreenPointToRay(screen);
}

void Input::Apply(PointerAction action, Vec2 position)
{
    // Runs before the state changes: a callback that reads pointerPosition() still gets the
    // previous position.
    if (onPointerApplied) onPointerApplied(action, position);
    m_position = position;
    switch (action) {
    case PointerAction::Press:
        // A second press while held raises no new m_down, just as a lift without a press raises no
        // m_up.
        if (!m_held) {
            m_held = true;
            m_down = true;
        }
        break;
    case PointerAction::Lift:
        if (m_held) {
            m_held = false;
            m_up = true;
        }
        break;
    case PointerAction::Move:
        break;
    }
}

void Input::BeginFrame()
{
    // The edges last one frame. A press and lift queued together leave m_down and m_up both true
    // and m_held false, so a tap shorter than a frame is still seen.
    m_down = m_up = false;
    m_keysDown.clear();
    m_keysUp.clear();
    for (const Queued& q : m_queue) {
        switch (q.kind) {
        case Kind::Pointer:
            if (!(q.fromDevice && (m_scriptPlaying || ignoreDevicePointer))) Apply(q.action, q.position);
            break;
        case Kind::KeyDown:
            if (!Has(m_keysHeld, q.key)) m_keysHeld.push_back(q.key);
            m_keysDown.push_back(q.key);
            break;
        case Kind::KeyUp:
            std::erase(m_keysHeld, q.key);
            m_keysUp.push_back(q.key);
            break;
        }
    }
    m_queue.clear();
    if (m_scriptPlaying) {
        // One frame can apply several steps: with a start at 10.0 s and steps at 0, 0.1 and 0.5, a
        // frame at 10.2 s applies the first two.
        const double elapsed = m_engine.time().realtimeSinceStartup() - m_scriptStart;
        m_script.TakeDue(elapsed, [this](const ScriptedPointer::Step& s) { Apply(s.action, s.position); });
        // The queue was filtered before this, so device pointer events count again from the next
        // frame on.
        if (m_script.Finished()) m_scriptPlaying = false;
    }
}

} // namespace bc
