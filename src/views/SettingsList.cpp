#include "views/SettingsList.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIRect.h"
#include "views/ListElement.h"

namespace bc {

float SettingsList::HeightFor(int rows)
{
    return kRowGap * float(rows) + kRowHeight * float(rows + 1);
}

void SettingsList::Awake()
{
    m_RectTransform = gameObject().GetComponent<UIRect>();
    std::vector<ListElement*> rows;
    gameObject().GetComponentsInChildren(rows, true);
    m_ListElements.clear();
    for (ListElement* row : rows)
        m_ListElements.emplace_back(row);
    UIRect* rect = m_RectTransform.Get();
    if (!rect) return;
    // Keeps its width (its horizontal anchors and size); hangs from the top edge of its parent.
    rect->SetAnchors({rect->anchorMin().x, 1}, {rect->anchorMax().x, 1});
    rect->SetPivot({rect->pivot().x, 1});
    rect->SetSizeDelta({rect->sizeDelta().x, HeightFor(int(m_ListElements.size()))});
}

void SettingsList::LateUpdate()
{
    // The shown rows under the header, each below a gap.
    float top = -kRowHeight;
    for (const Ref<ListElement>& row : m_ListElements) {
        ListElement* r = row.Get();
        if (!r || !r->gameObject().activeSelf()) continue;
        UIRect* rect = r->gameObject().GetComponent<UIRect>();
        if (!rect) continue;
        top -= kRowGap;
        rect->SetAnchors({0, 1}, {1, 1});
        rect->SetPivot({0.5f, 1});
        rect->SetAnchoredPosition({0, top});
        rect->SetSizeDelta({rect->sizeDelta().x, kRowHeight});
        top -= kRowHeight;
    }
}

} // namespace bc
