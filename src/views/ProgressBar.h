#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"

#include <vector>

namespace bc {

class FlexibleGridLayout;
class ProgressBarItem;

/// A row of segments filling one by one (the win screen's way to the next bonus level).
class ProgressBar : public Component {
public:
    /// Segment templates: a ProgressBarItem, and a ProgressBarItemEnd for the last one.
    Template m_ItemPrefab, m_ItemEndPrefab;
    /// Among its children; the segments become its children.
    Ref<FlexibleGridLayout> m_FlexibleGridLayout;
    std::vector<Ref<ProgressBarItem>> m_Items;

    /// Creates `_MaxStep` segments named "step_0", "step_1"...
    void Init(int _MaxStep);
    /// Segments before `_CurrentStep` full, after it empty; that one fills, then the next waits.
    void Refresh(int _CurrentStep);

protected:
    void Awake() override;

private:
    void AddItemToBar(bool _IsEnd, int _Index);
};

} // namespace bc
