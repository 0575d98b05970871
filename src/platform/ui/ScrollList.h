#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace bc {

/// A horizontal list of cells that snaps to one cell at a time. The cells are the active children
/// of `content`, in order; while arranging, the list places them side by side and slides the
/// content so the current cell sits in the middle of the list's rectangle. Dragging moves the
/// cells; letting go snaps to the nearest cell, or to the next one with a quick flick.
class ScrollList : public Component {
public:
    /// Parent of the cells (default: the list's first child).
    Ref<GameObject> content;
    /// Distance between cell centres in canvas units; 0 = the list's width.
    float cellWidth = 0;
    float spacing = 0;
    /// How fast the list settles on its target, per second (exponential approach).
    float snapSpeed = 14;
    /// A release faster than this (canvas units per second) moves one cell in its direction.
    float flickSpeed = 900;
    /// Hide what lies outside the list's rectangle.
    bool clipContent = true;
    /// Raised when the current cell changes, with its index.
    Event<int> OnIndexChanged;

    /// Starts/stops placing the cells every frame.
    void StartArranging();
    void StopArranging() { m_arranging = false; }
    [[nodiscard]] bool IsArranging() const { return m_arranging; }
    /// Moves to a cell at once (clamped).
    void JumpTo(int cell);
    /// Slides one cell forward / back (clamped).
    void Next() { SnapTo(m_target + 1); }
    void Previous() { SnapTo(m_target - 1); }
    void SnapTo(int cell);
    [[nodiscard]] int currentIndex() const { return m_index; }
    [[nodiscard]] int cellCount() const;
    /// Scroll position in cells (fractional while moving).
    [[nodiscard]] float position() const { return m_position; }

    // Pointer handling (from the canvas).
    void BeginDrag();
    /// Moves by a distance in canvas units (positive = to the right).
    void DragBy(float canvasDx, float realDeltaTime);
    void EndDrag();
    [[nodiscard]] bool IsDragging() const { return m_dragging; }

    /// Places the cells for the current position (done every frame while arranging).
    void Arrange();

protected:
    void Update() override;

private:
    [[nodiscard]] GameObject* Content() const;
    [[nodiscard]] float Pitch() const;
    void SetIndex(int i);

    bool m_arranging = false;
    bool m_dragging = false;
    float m_position = 0;
    int m_target = 0;
    int m_index = 0;
    float m_velocity = 0;
};

} // namespace bc
