#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class GameObject;

/// An obstacle the player may remove by touching it.
class Deletable : public Component {
public:
    int m_Step = 0;
    /// The button shown on a deletable obstacle.
    Ref<GameObject> m_SwitchButton;

    void SetStep(int step) { m_Step = step; }
    /// Shows or hides the switch button.
    void SetDeletable(bool isDeletable);
    [[nodiscard]] bool IsShownDeletable() const;
};

} // namespace bc
