#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace bc {

class ListElement;
class UIRect;

/// The settings pop-up's list: a header and its rows, one under the other, anchored to the top
/// of its parent. Its height is set once for all its rows, shown or not; the rows shown are packed
/// from the top, so a hidden one leaves no hole between the others.
class SettingsList : public Component {
public:
    /// Height of a row and of the header, and the gap above each row, canvas units.
    static constexpr float kRowHeight = 110;
    static constexpr float kRowGap = 10;

    Ref<UIRect> m_RectTransform;
    /// Its rows, hidden ones included; collected at creation.
    std::vector<Ref<ListElement>> m_ListElements;

    /// 10 × n + 110 × (n + 1) for n rows.
    [[nodiscard]] static float HeightFor(int rows);

protected:
    void Awake() override;
    void LateUpdate() override;
};

} // namespace bc
