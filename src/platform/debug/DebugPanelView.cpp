/*
 * Draws the debug sections as one Dear ImGui window through SDL's renderer and supplies ImGui's
 * input by hand. Feed takes single events, updates ImGui's mouse and key state and decides whether
 * the panel or the game owns the event. Draw runs one ImGui frame, in which entries become widgets
 * that read through getters and write through setters, and saves the window rectangle that later
 * Feed calls test against. Both select this object's context first, since ImGui works on a global
 * current one. Picture positions go through ToOutput because the window is laid out in output
 * pixels.
 */
#include "platform/debug/DebugPanelView.h"

#include "platform/debug/DebugSection.h"
#include "platform/render/Display.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdlrenderer.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <cassert>
#include <cstdio>

namespace bc {

namespace {
// Which of ImGui's three mouse buttons an SDL button is, or -1.
int ButtonIndex(Uint8 button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return 0;
    case SDL_BUTTON_RIGHT:
        return 1;
    case SDL_BUTTON_MIDDLE:
        return 2;
    default:
        return -1;
    }
}
} // namespace

DebugPanelView::DebugPanelView(Display& display) : m_display(display)
{
    IMGUI_CHECKVERSION();
    assert(!ImGui::GetCurrentContext() && "one debug panel at a time");
    m_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // the panel's layout is not worth a file in the working folder
    io.LogFilename = nullptr;
    io.BackendPlatformName = "ballcascade";
    io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    // Keys are SDL scan codes in io.KeysDown.
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
    io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Insert] = SDL_SCANCODE_INSERT;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
    io.KeyMap[ImGuiKey_KeyPadEnter] = SDL_SCANCODE_KP_ENTER;
    // These letters serve ImGui's text shortcuts: select all, copy, paste, cut, redo and undo.
    io.KeyMap[ImGuiKey_A] = SDL_SCANCODE_A;
    io.KeyMap[ImGuiKey_C] = SDL_SCANCODE_C;
    io.KeyMap[ImGuiKey_V] = SDL_SCANCODE_V;
    io.KeyMap[ImGuiKey_X] = SDL_SCANCODE_X;
    io.KeyMap[ImGuiKey_Y] = SDL_SCANCODE_Y;
    io.KeyMap[ImGuiKey_Z] = SDL_SCANCODE_Z;
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4;
    style.FrameRounding = 3;
    style.GrabMinSize = 14; // big enough for a finger on the sliders
    // Only the renderer backend is set up. Display size, frame time and input, which a platform
    // backend would fill in, come from Draw and Feed.
    ImGui_ImplSDLRenderer_Init(display.sdlRenderer());
}

DebugPanelView::~DebugPanelView()
{
    // The backend's shutdown acts on the current context, so the context is selected first and
    // destroyed last.
    ImGui::SetCurrentContext(m_context);
    ImGui_ImplSDLRenderer_Shutdown();
    ImGui::DestroyContext(m_context);
}

Vec2 DebugPanelView::ToOutput(Vec2 picture) const
{
    // With an offset of (100, 0) and a scale of 1.5, picture point (200, 300) lands on (400, 450).
    return m_display.drawOffset() + picture * m_display.drawScale();
}

bool DebugPanelView::OverWindow(Vec2 p) const
{
    // False until the first Draw has stored a rectangle. The rectangle stays after the panel
    // closes, so callers must test the open flag as well. The right and bottom edges are outside.
    return m_windowShown && p.x >= m_windowMin.x && p.y >= m_windowMin.y && p.x < m_windowMax.x &&
           p.y < m_windowMax.y;
}

bool DebugPanelView::Feed(const SDL_Event& e, bool open)
{
    // State is updated even while the panel is closed, so a key or button released then is not
    // still down at the next opening.
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    // A press keeps going where it began: a drag of the game's bucket passing over the panel stays
    // the game's, a drag of a slider leaving the panel stays the panel's.
    auto hoverIsPanels = [&](Vec2 p) {
        if (m_pressInGame) return false;
        // WantCaptureMouse covers what reaches beyond the window, such as an open combo list.
        // ImGui sets it during a frame, so it reflects the last Draw.
        return m_pressOnPanel || (open && (OverWindow(p) || io.WantCaptureMouse));
    };
    switch (e.type) {
    case SDL_MOUSEMOTION: {
        const Vec2 p = ToOutput({float(e.motion.x), float(e.motion.y)});
        io.MousePos = ImVec2(p.x, p.y);
        return hoverIsPanels(p);
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const Vec2 p = ToOutput({float(e.button.x), float(e.button.y)});
        io.MousePos = ImVec2(p.x, p.y);
        const bool down = e.type == SDL_MOUSEBUTTONDOWN;
        // Other buttons press nothing in ImGui but still take part in deciding who owns the press.
        if (const int i = ButtonIndex(e.button.button); i >= 0) {
            m_buttonHeld[size_t(i)] = down;
            // Kept until the next Draw even if the release comes first, so a click shorter than a
            // frame is not lost.
            if (down) m_buttonPressed[size_t(i)] = true;
        }
        // The first button down settles the owner. If the left button began in the game, a right
        // press over the panel still goes to the game.
        if (down) {
            if (m_pressOnPanel || m_pressInGame) return m_pressOnPanel; // another button of the same press
            m_pressOnPanel = open && (OverWindow(p) || io.WantCaptureMouse);
            m_pressInGame = !m_pressOnPanel;
            return m_pressOnPanel;
        }
        // Saved before the flags are cleared: the release goes to the side that got the press,
        // wherever the pointer is now.
        const bool mine = m_pressOnPanel;
        m_pressOnPanel = m_pressInGame = false;
        return mine;
    }
    case SDL_MOUSEWHEEL:
        // Added up, because several wheel events may arrive before the next frame uses them.
        io.MouseWheel += float(e.wheel.y);
        io.MouseWheelH += float(e.wheel.x);
        return hoverIsPanels({io.MousePos.x, io.MousePos.y});
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // The panel follows the mouse SDL makes from the touch; here it only keeps a finger that
        // went down on the panel from reaching the game.
        const int64_t id = e.tfinger.fingerId;
        const bool panels =
            std::find(m_panelFingers.begin(), m_panelFingers.end(), id) != m_panelFingers.end();
        if (e.type == SDL_FINGERDOWN) {
            // SDL gives finger positions as fractions from 0 to 1, so they are first scaled to the
            // picture: 0.5 of a width of 720 is 360.
            const Vec2 p =
                ToOutput({e.tfinger.x * float(m_display.width()), e.tfinger.y * float(m_display.height())});
            if (panels || !open || !OverWindow(p)) return panels;
            m_panelFingers.push_back(id);
            return true;
        }
        // Ownership was looked up before this erase, so the lift itself is still kept from the
        // game.
        if (e.type == SDL_FINGERUP) std::erase(m_panelFingers, id);
        return panels;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const int sc = int(e.key.keysym.scancode);
        // The scan code indexes a fixed array, so codes outside it are skipped.
        if (sc >= 0 && sc < int(IM_ARRAYSIZE(io.KeysDown))) io.KeysDown[sc] = e.type == SDL_KEYDOWN;
        const Uint16 mod = e.key.keysym.mod;
        io.KeyShift = (mod & KMOD_SHIFT) != 0;
        io.KeyCtrl = (mod & KMOD_CTRL) != 0;
        io.KeyAlt = (mod & KMOD_ALT) != 0;
        io.KeySuper = (mod & KMOD_GUI) != 0;
        return open && io.WantCaptureKeyboard;
    }
    case SDL_TEXTINPUT:
        // ImGui queues characters until a frame reads them. Text typed while the panel is closed
        // would otherwise appear in a field later.
        if (!open) return false;
        io.AddInputCharactersUTF8(e.text.text);
        return io.WantCaptureKeyboard;
    default:
        return false;
    }
}

void DebugPanelView::Draw(const std::vector<const DebugSection*>& sections, float dt)
{
    ImGui::SetCurrentContext(m_context);
    ImGuiIO& io = ImGui::GetIO();
    SDL_Renderer* renderer = m_display.sdlRenderer();
    // The picture size stands in if the renderer cannot report its output size.
    int w = m_display.width(), h = m_display.height();
    SDL_GetRendererOutputSize(renderer, &w, &h);
    io.DisplaySize = ImVec2(float(std::max(w, 1)), float(std::max(h, 1)));
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui requires a positive frame time, so a zero one is replaced by a sixtieth of a second.
    io.DeltaTime = dt > 0 ? dt : 1.0f / 60.0f;
    // Text keeps a readable size on small outputs and stops growing on large ones: a draw scale of
    // 0.5 gives 1, and 4 gives 3.
    const float scale = std::clamp(m_display.drawScale(), 1.0f, 3.0f);
    io.FontGlobalScale = scale;
    for (size_t i = 0; i < m_buttonHeld.size(); ++i) {
        // A latched press counts as down for this frame only; the next one reports the release if
        // the button is no longer held.
        io.MouseDown[i] = m_buttonHeld[i] || m_buttonPressed[i];
        m_buttonPressed[i] = false;
    }

    // The backend goes first because it builds the font texture if there is none yet, and ImGui's
    // own NewFrame needs the fonts built.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui::NewFrame();
    // First shown over the lower part of the picture, so the level stays in sight above it.
    const Vec2 origin = m_display.drawOffset();
    const float pw = float(m_display.width()) * m_display.drawScale();
    const float ph = float(m_display.height()) * m_display.drawScale();
    const float margin = 6 * scale;
    // For a picture drawn 1000 pixels high at scale 1, the window starts 360 down and is 634 high,
    // ending 6 above the bottom. The condition applies this once, so later moves and resizes by
    // the user stay.
    ImGui::SetNextWindowPos(ImVec2(origin.x + margin, origin.y + ph * 0.36f), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowSize(ImVec2(pw - 2 * margin, ph * 0.64f - margin), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.78f); // the level shows through
    std::unordered_map<const void*, std::string> edits;
    // Last frame's texts move into the local map and DrawSection puts back those of the fields it
    // draws. Texts of collapsed or dropped sections vanish with the map, so no stale entry address
    // stays as a key.
    edits.swap(m_textEdits);
    if (ImGui::Begin("Debug panel (F1)")) {
        // Half the width for the controls, so the labels (record fields) stay readable.
        ImGui::PushItemWidth(ImGui::GetWindowWidth() * 0.5f);
        for (const DebugSection* s : sections)
            DrawSection(*s, edits);
        ImGui::PopItemWidth();
    }
    // Read before End, while this window is still the current one, and also when it is collapsed,
    // so Feed tests the area really shown.
    const ImVec2 pos = ImGui::GetWindowPos(), size = ImGui::GetWindowSize();
    m_windowMin = {pos.x, pos.y};
    m_windowMax = {pos.x + size.x, pos.y + size.y};
    m_windowShown = true;
    // Must be called even when Begin returned false, hence outside the block above.
    ImGui::End();
    ImGui::Render();
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

void DebugPanelView::DrawSection(const DebugSection& section,
                                 std::unordered_map<const void*, std::string>& previousEdits)
{
    const ImGuiTreeNodeFlags flags = section.order() <= 0 ? ImGuiTreeNodeFlags_DefaultOpen : 0;
    // The entries of a folded section are skipped, so their getters do not run.
    if (!ImGui::CollapsingHeader(section.title().c_str(), flags)) return;
    // The section's address and the entry's index make the widget ids unique, so equal labels do
    // not share state.
    ImGui::PushID(&section);
    int index = 0;
    for (const DebugEntry& e : section.entries()) {
        ImGui::PushID(index++);
        const char* label = e.label.c_str();
        switch (e.kind) {
        case DebugEntryKind::Header:
            ImGui::Spacing();
            ImGui::TextColored(ImVec4(1.0f, 0.8f, 0.35f, 1.0f), "%s", label);
            ImGui::Separator();
            break;
        case DebugEntryKind::Int: {
            int v = e.getInt();
            const bool changed = e.intMax - e.intMin <= 1000 ? ImGui::SliderInt(label, &v, e.intMin, e.intMax)
                                                             : ImGui::InputInt(label, &v);
            // The number field has no bounds of its own, and a slider also accepts typed values,
            // so the range is enforced here.
            if (changed) e.setInt(std::clamp(v, e.intMin, e.intMax));
            break;
        }
        case DebugEntryKind::Float: {
            float v = e.getFloat();
            // A range of up to 1000 gets a slider, as 0 to 5 does; a wider one gets a number
            // field.
            const bool changed = e.floatMax - e.floatMin <= 1000
                                     ? ImGui::SliderFloat(label, &v, e.floatMin, e.floatMax, "%.3f")
                                     : ImGui::InputFloat(label, &v, 0, 0, "%.3f");
            if (changed) e.setFloat(std::clamp(v, e.floatMin, e.floatMax));
            break;
        }
        case DebugEntryKind::Text: {
            // What is being typed stays until Enter applies it; otherwise the field shows the value.
            auto node = previousEdits.extract(&e);
            // Moving the string out is fine, as the node has already left the map.
            std::string text = node.empty() ? e.getText() : std::move(node.mapped());
            if (ImGui::InputText(label, &text, ImGuiInputTextFlags_EnterReturnsTrue)) e.setText(text);
            // Leaving the field drops text that was not applied. After an applied edit this shows
            // what the setter really kept.
            if (!ImGui::IsItemActive()) text = e.getText();
            m_textEdits.emplace(&e, std::move(text));
            break;
        }
        case DebugEntryKind::Toggle: {
            bool v = e.getBool();
            if (ImGui::Checkbox(label, &v)) e.setBool(v);
            break;
        }
        case DebugEntryKind::Choice: {
            // A local copy, so the names stay valid through the loop even if the setter changes
            // the source list.
            const std::vector<std::string> names = e.choices();
            const int current = e.getInt();
            // An index outside the list, such as -1, shows an empty preview and marks no item.
            const char* preview =
                current >= 0 && current < int(names.size()) ? names[size_t(current)].c_str() : "";
            if (ImGui::BeginCombo(label, preview)) {
                for (int i = 0; i < int(names.size()); ++i)
                    if (ImGui::Selectable(names[size_t(i)].c_str(), i == current)) e.setInt(i);
                ImGui::EndCombo();
            }
            break;
        }
        case DebugEntryKind::Button:
            // The callback may drop this very section. The panel's registry only marks it during
            // drawing, so the entry can still be used below.
            if (ImGui::Button(label)) e.press();
            break;
        case DebugEntryKind::Value: {
            const std::string v = e.getText();
            // Text goes through a %s format, so percent signs in it print as they are.
            if (e.label.empty())
                ImGui::TextWrapped("%s", v.c_str());
            else
                ImGui::TextWrapped("%s: %s", label, v.c_str());
            break;
        }
        case DebugEntryKind::Graph: {
            const DebugSeries& s = *e.series;
            char overlay[96];
            std::snprintf(overlay, sizeof overlay, "%.2f %s (max %.2f)", double(s.Latest()), e.unit.c_str(),
                          double(s.Max()));
            // Leaves a quarter of headroom, with a floor of 1 so a series of zeros still has a
            // scale: a maximum of 20 gives 25, and 0.4 gives 1.
            const float top = std::max(s.Max() * 1.25f, 1.0f);
            // The samples sit in a ring; starting at the oldest slot makes the line run from
            // oldest to newest.
            ImGui::PlotLines(label, s.Ring().data(), int(s.Count()), int(s.OldestSlot()), overlay, 0.0f, top,
                             ImVec2(0, 48 * ImGui::GetIO().FontGlobalScale));
            break;
        }
        }
        // Asks about the last widget submitted, so no other widget may come between the switch and
        // this line.
        if (!e.hint.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", e.hint.c_str());
        ImGui::PopID();
    }
    ImGui::PopID();
}

} // namespace bc
