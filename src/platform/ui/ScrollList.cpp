/*
 * Turns drags, flicks and jumps into a scroll position measured in cells, and places the content
 * and its cells from it. DragBy moves the position directly while a drag lasts; EndDrag picks a
 * target through SnapTo, and Update then eases the position towards it. Update does nothing until
 * StartArranging has been called.
 */
#include "platform/ui/ScrollList.h"

#include "platform/core/Engine.h"
#include "platform/ui/UIRect.h"

#include <algorithm>
#include <cmath>

namespace bc {

GameObject* ScrollList::Content() const
{
    if (GameObject* c = content.Get()) return c;
    const auto& children = gameObject().children();
    return children.empty() ? nullptr : children.front();
}

int ScrollList::cellCount() const
{
    const GameObject* c = Content();
    if (!c) return 0;
    int n = 0;
    for (const GameObject* cell : c->children())
        n += cell->activeSelf() ? 1 : 0;
    return n;
}

float ScrollList::Pitch() const
{
    float w = cellWidth;
    if (w <= 0) {
        if (const auto* r = gameObject().GetComponent<UIRect>())
            w = r->size().x > 0 ? r->size().x : r->sizeDelta().x;
    }
    // At least 1, since DragBy divides by it.
    return std::max(w + spacing, 1.0f);
}

void ScrollList::SetIndex(int i)
{
    if (i == m_index) return;
    m_index = i;
    OnIndexChanged.Invoke(i);
}

void ScrollList::StartArranging()
{
    m_arranging = true;
    Arrange();
}

void ScrollList::JumpTo(int cell)
{
    const int n = cellCount();
    cell = n > 0 ? std::clamp(cell, 0, n - 1) : 0;
    m_position = float(cell);
    m_target = cell;
    m_velocity = 0;
    m_dragging = false;
    SetIndex(cell);
    Arrange();
}

void ScrollList::SnapTo(int cell)
{
    const int n = cellCount();
    m_target = n > 0 ? std::clamp(cell, 0, n - 1) : 0;
    // The index changes as the slide starts, so listeners hear of the new cell before it is
    // centred.
    SetIndex(m_target);
}

void ScrollList::BeginDrag()
{
    m_dragging = true;
    m_velocity = 0;
}

void ScrollList::DragBy(float canvasDx, float realDeltaTime)
{
    if (!m_dragging) return;
    const int n = cellCount();
    // Dragging right lowers the position: with a pitch of 200, 50 units take 2.0 to 1.75. Three
    // cells allow -0.35 to 2.35.
    m_position = std::clamp(m_position - canvasDx / Pitch(), -0.35f, std::max(0, n - 1) + 0.35f);
    if (realDeltaTime > 1e-4f) m_velocity = math::Lerp(m_velocity, canvasDx / realDeltaTime, 0.6f);
}

void ScrollList::EndDrag()
{
    if (!m_dragging) return;
    m_dragging = false;
    // At 1.2 rounding gives 1 and a fast flick left makes it 2; at 1.6 rounding already gives 2,
    // and the comparison stops a second step.
    int cell = static_cast<int>(std::lround(m_position));
    // A quick flick moves on even when the cell boundary was not crossed (content moving left = next cell).
    if (m_velocity < -flickSpeed && float(cell) <= m_position)
        cell = static_cast<int>(std::floor(m_position)) + 1;
    if (m_velocity > flickSpeed && float(cell) >= m_position)
        cell = static_cast<int>(std::ceil(m_position)) - 1;
    SnapTo(cell);
}

void ScrollList::Update()
{
    if (!m_arranging) return;
    if (!m_dragging) {
        const float dt = engine().time().unscaledDeltaTime();
        const float diff = float(m_target) - m_position;
        // Settles at the same pace at any frame rate; a speed of 14 covers about 21% of the gap in
        // 1/60 s.
        m_position += diff * (1.0f - std::exp(-snapSpeed * dt));
        if (std::fabs(float(m_target) - m_position) < 1e-3f) m_position = float(m_target);
    }
    Arrange();
}

void ScrollList::Arrange()
{
    GameObject* c = Content();
    if (!c) return;
    const float pitch = Pitch();
    if (auto* r = c->GetComponent<UIRect>()) {
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetPivot({0.5f, 0.5f});
        r->SetAnchoredPosition({-m_position * pitch, r->anchoredPosition().y});
    }
    int i = 0;
    for (GameObject* cell : c->children()) {
        if (!cell->activeSelf()) continue;
        if (auto* r = cell->GetComponent<UIRect>()) {
            r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            r->SetAnchoredPosition({float(i) * pitch, r->anchoredPosition().y});
        }
        // Counts active cells only, like cellCount(), so hidden cells leave no gap.
        ++i;
    }
}

} // namespace bc
