/*
 * Keeps the debug sections and ties them to the frame: HandleEvent takes input, BeginFrame records
 * timings, Render hands the sorted sections to the view and EndFrame puts a held time scale back.
 * Connections reach the shared registry through weak pointers, which lets them outlive the panel.
 * The panel's own section goes through the same Add as the others, last in the constructor, once
 * the series and the physics view it uses exist. Without a display the registry still works, but
 * nothing is drawn.
 */
#include "platform/debug/DebugPanel.h"

#include "platform/core/Engine.h"
#include "platform/debug/DebugPanelView.h"
#include "platform/debug/PhysicsDebugView.h"
#include "platform/input/KeyCodes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

namespace bc {

// HandleEvent compares with the SDL constant directly, so the build stops if the engine's key code
// differs from it.
static_assert(Keys::F1 == SDLK_F1);

/// The sections, owned one by one so that their addresses hold while entries call back. A
/// section dropped while the panel draws (its owner went away in a callback) is only marked, and
/// removed once the drawing is over.
struct DebugPanel::Registry final : detail::EventStateBase {
    struct Slot {
        uint64_t id;
        std::unique_ptr<DebugSection> section;
        bool removed = false;
    };
    std::vector<Slot> slots;
    // Ids start at 1 and are not reused, so an old connection cannot drop a later section.
    uint64_t nextId = 0;
    int drawing = 0;

    void Disconnect(uint64_t id) override
    {
        // An unknown id marks nothing, so disconnecting twice does no harm.
        for (Slot& s : slots)
            if (s.id == id) s.removed = true;
        if (drawing == 0) Compact();
    }
    void Compact()
    {
        std::erase_if(slots, [](const Slot& s) { return s.removed; });
    }
};

DebugPanel::DebugPanel(Engine& engine, Display* display)
    : m_engine(engine), m_registry(std::make_shared<Registry>()), m_frameMs(std::make_shared<DebugSeries>()),
      m_physicsMs(std::make_shared<DebugSeries>())
{
    if (display) m_view = std::make_unique<DebugPanelView>(*display);
    PhysicsWorld* physics = engine.GetModule<PhysicsWorld>();
    Renderer* renderer = engine.GetModule<Renderer>();
    // Both modules are looked up once, here; without either one there is no outline view and no
    // toggle for it.
    if (physics && renderer) m_physicsView = std::make_unique<PhysicsDebugView>(*physics, *renderer);
    // The renderer goes before this module does: let go of it while it is still there.
    m_quit = engine.OnApplicationQuit.Subscribe([this] {
        if (m_physicsView) m_physicsView->Detach();
    });
    AddEngineSection();
}

// Defined here because the header only declares the two view classes, and their unique_ptrs need
// the full types to delete them.
DebugPanel::~DebugPanel() = default;

Connection DebugPanel::Add(DebugSection section)
{
    const uint64_t id = ++m_registry->nextId;
    m_registry->slots.push_back({id, std::make_unique<DebugSection>(std::move(section))});
    return Connection(std::weak_ptr<detail::EventStateBase>(m_registry), id);
}

std::vector<const DebugSection*> DebugPanel::Sections() const
{
    std::vector<const Registry::Slot*> live;
    for (const Registry::Slot& s : m_registry->slots)
        if (!s.removed) live.push_back(&s);
    // Stable, so sections of equal order keep the order they were added in: orders 10, 0, 10 list
    // as second, first, third.
    std::stable_sort(live.begin(), live.end(), [](const Registry::Slot* a, const Registry::Slot* b) {
        return a->section->order() < b->section->order();
    });
    std::vector<const DebugSection*> out;
    out.reserve(live.size());
    for (const Registry::Slot* s : live)
        out.push_back(s->section.get());
    return out;
}

const DebugSection* DebugPanel::FindSection(std::string_view title) const
{
    // Searches the sorted list, so of two equal titles the one listed first wins, not the one
    // added first.
    for (const DebugSection* s : Sections())
        if (s->title() == title) return s;
    return nullptr;
}

const DebugEntry* DebugPanel::Find(std::string_view section, std::string_view label) const
{
    const DebugSection* s = FindSection(section);
    return s ? s->Find(label) : nullptr;
}

bool DebugPanel::HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        if (e.key.keysym.sym == SDLK_F1) {
            // Key repeats are swallowed without toggling, so holding F1 does not make the panel
            // flicker.
            if (e.type == SDL_KEYDOWN && !e.key.repeat) Toggle();
            return true;
        }
        break;
    case SDL_FINGERDOWN:
        if (std::find(m_fingers.begin(), m_fingers.end(), e.tfinger.fingerId) == m_fingers.end()) {
            m_fingers.push_back(e.tfinger.fingerId);
            // Equality makes only the third finger toggle; a fourth changes nothing. Lifting one
            // of three and pressing again toggles once more.
            if (int(m_fingers.size()) == kToggleFingers) Toggle();
        }
        break;
    case SDL_FINGERUP:
        std::erase(m_fingers, e.tfinger.fingerId);
        break;
    default:
        break;
    }
    // Runs after a toggle, so the third finger is already judged by the new open state. The view
    // gets events while closed too, to keep its key and button state current.
    return m_view && m_view->Feed(e, m_open);
}

void DebugPanel::BeginFrame()
{
    const Engine::FrameProfile& last = m_engine.lastFrameProfile();
    m_frameMs->Push(m_engine.time().unscaledDeltaTime() * 1000.0f);
    m_physicsMs->Push(float(last.physicsSeconds * 1000.0));
}

void DebugPanel::EndFrame()
{
    // Last thing in the frame, so the next frame's game time already follows it.
    if (m_holdTimeScale) m_engine.time().setTimeScale(m_heldTimeScale);
}

void DebugPanel::Render()
{
    if (!m_open || !m_view) return;
    // Raised before Sections() is taken, because Draw walks those raw pointers until it returns
    // and an entry's callback may drop a section meanwhile.
    ++m_registry->drawing;
    m_view->Draw(Sections(), m_engine.time().unscaledDeltaTime());
    --m_registry->drawing;
    m_registry->Compact();
}

void DebugPanel::AddEngineSection()
{
    auto fmt = [](const char* format, auto... values) {
        char buf[160];
        // Text beyond 159 characters is cut, as snprintf keeps the last byte for the terminator.
        std::snprintf(buf, sizeof buf, format, values...);
        return std::string(buf);
    };
    DebugSection s(kEngineSection, 0);
    s.Value("Frame", [this, fmt] {
        // A mean of 20 ms shows as 50 fps; a mean of zero shows 0 fps instead of dividing by it.
        const float ms = m_frameMs->Mean();
        return fmt("%.1f ms (%.0f fps), physics %.2f ms", ms, ms > 0 ? 1000.0f / ms : 0.0f,
                   m_physicsMs->Mean());
    });
    s.Hint("Means over the graphs' span.");
    s.Graph("Frame time", m_frameMs, "ms");
    s.Graph("Physics time", m_physicsMs, "ms")
        .Hint("Real time spent in the physics steps of each frame (components' steps and the world's).");
    s.Value("Physics", [this, fmt] {
        const PhysicsWorld* physics = m_engine.GetModule<PhysicsWorld>();
        const Engine::FrameProfile& p = m_engine.lastFrameProfile();
        return fmt("%d steps of %.3f s, %d bodies, %d contacts", p.physicsSteps,
                   double(m_engine.time().fixedDeltaTime()), physics ? physics->bodyCount() : 0,
                   physics ? physics->contactCount() : 0);
    });
    s.Value("Objects", [this] { return std::to_string(m_engine.ObjectCount()); });
    s.Float(
         "Time scale", [this] { return m_engine.time().timeScale(); },
         [this](float v) {
             m_engine.time().setTimeScale(v);
             // Read back from the clock, which raises negative values to 0, so the held value is
             // the one in force.
             m_heldTimeScale = m_engine.time().timeScale();
         },
         0.0f, 5.0f)
        .Hint("Game time per real second. The game sets it too (1 at each step change, 3 in the fever "
              "ending).");
    s.Toggle(
         "Hold time scale", [this] { return m_holdTimeScale; },
         [this](bool hold) {
             m_holdTimeScale = hold;
             // Ticking the box holds the scale of that moment: at 3 it stays 3 until the slider
             // moves.
             m_heldTimeScale = m_engine.time().timeScale();
         })
        .Hint("Puts the time scale above back at the end of every frame, whatever the game set.");
    // Added only when the view exists, so the callbacks can use it without a check.
    if (m_physicsView)
        s.Toggle(
             "Physics shapes", [this] { return m_physicsView->visible(); },
             [this](bool on) { m_physicsView->SetVisible(on); })
            .Hint("Collider outlines over the level: green on moving bodies (dim when asleep), blue on "
                  "static ones, orange for triggers.");
    m_engineSection = Add(std::move(s));
}

} // namespace bc
