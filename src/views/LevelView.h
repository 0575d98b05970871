#pragma once
#include "core/SingletonMB.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"

namespace bc {

class CanvasGroup;
class LevelSlotJaugeWorld;
class UIRect;
class UIText;

/// In the menu, the levels of the current world as a row of slots (the current one pulsing) under
/// "World N"; once the game starts the row gives way to the level's number in its world.
class LevelView : public SingletonMB<LevelView> {
public:
    /// Canvas units of the slots' container per level.
    static constexpr float kSlotWidth = 65;

    Ref<UIText> m_textWorld;
    /// Builds a slot (a LevelSlotJaugeWorld); the slots go under m_SlotParent.
    Template m_LevelSlotRef;
    Ref<GameObject> m_SlotParent;
    Ref<UIRect> m_ContenerRectTransform;
    Ref<LevelSlotJaugeWorld> m_ActualSlotLevel;
    Ref<GameObject> m_JaugeObject;
    Ref<GameObject> m_LevelObject;
    Ref<UIText> m_textLevel, m_textWorld2;

    /// Opaque, the gauge and the label built anew.
    void Show();
    void Hide();
    /// The gauge gives way to the level label.
    void OnGameStart();

protected:
    void Awake() override;

private:
    void InitWorldJauge();
    void InitAffichageLevel();
    [[nodiscard]] std::string WorldText() const;
    Ref<CanvasGroup> m_Group;
    ConnectionList m_events;
};

} // namespace bc
