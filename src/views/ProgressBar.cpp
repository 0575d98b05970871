/*
 * Builds a row of segments under the grid and sets them all from one step number. Init has to run
 * before Refresh, which only walks the segments already held in m_Items.
 */
#include "views/ProgressBar.h"

#include "platform/core/GameObject.h"
#include "views/FlexibleGridLayout.h"
#include "views/ProgressBarItem.h"

namespace bc {

void ProgressBar::Awake()
{
    if (!m_FlexibleGridLayout)
        m_FlexibleGridLayout = gameObject().GetComponentInChildren<FlexibleGridLayout>(true);
    m_Items.clear();
}

void ProgressBar::Init(int _MaxStep)
{
    // With _MaxStep 3, indexes 0 and 1 use m_ItemPrefab and index 2 uses m_ItemEndPrefab; zero or
    // less creates nothing.
    for (int i = 0; i < _MaxStep; ++i)
        AddItemToBar(i == _MaxStep - 1, i);
}

void ProgressBar::AddItemToBar(bool _IsEnd, int _Index)
{
    FlexibleGridLayout* grid = m_FlexibleGridLayout.Get();
    const Template& tmpl = _IsEnd ? m_ItemEndPrefab : m_ItemPrefab;
    if (!grid || !tmpl) return;
    GameObject& item = engine().Instantiation(tmpl, {}, 0, &grid->gameObject());
    item.name = "step_" + std::to_string(_Index);
    item.SetActive(true);
    m_Items.emplace_back(item.GetComponent<ProgressBarItem>());
    grid->Arrange();
}

void ProgressBar::Refresh(int _CurrentStep)
{
    const int n = int(m_Items.size());
    for (int i = 0; i < n; ++i) {
        ProgressBarItem* item = m_Items[size_t(i)].Get();
        if (!item) continue;
        // With four segments and _CurrentStep 1, segment 0 is filled, 1 fills, and 2 and 3 are
        // empty. A step of 4 fills all four and animates none.
        if (i < _CurrentStep) {
            item->SetItemTo(ItemState::Filled, {});
        } else if (i > _CurrentStep) {
            item->SetItemTo(ItemState::Empty, {});
        } else {
            // The action can run after the bar is gone, so it holds a Ref and looks the bar up
            // again.
            const Ref<ProgressBar> self(this);
            item->SetItemTo(ItemState::Filling, [self, next = i + 1] {
                ProgressBar* bar = self.Get();
                if (!bar || next >= int(bar->m_Items.size())) return;
                if (ProgressBarItem* following = bar->m_Items[size_t(next)].Get())
                    following->SetItemTo(ItemState::WaitingToFill, {});
            });
        }
    }
}

} // namespace bc
