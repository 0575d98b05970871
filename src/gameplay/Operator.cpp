#include "gameplay/Operator.h"

#include "gameplay/ObstacleVisual.h"
#include "platform/Log.h"
#include "platform/WorldText.h"

#include <algorithm>

namespace bc {

void Operator::UpdateOperator(int _newValue)
{
    m_operator = std::max(0, _newValue);
    m_displayedText = m_hideObstacle ? std::string("??") : m_prefixOperator + std::to_string(m_operator);
    if (WorldText* text = m_operatorText.Get()) text->SetText(m_displayedText);
}

void Operator::PickOperator(const std::vector<int>& list, const char* listName)
{
    if (list.empty()) {
        // Checked content never has an empty list; keep the template's number rather than crash.
        Log::Error(std::string("Operator: the level data's ") + listName + " is empty");
        return;
    }
    ObstacleVisual* visual = n_usedVisual.Get();
    const float index = visual ? visual->IndexColor() : 0.0f;
    const int i = std::clamp(math::RoundToInt(index * float(list.size() - 1)), 0, int(list.size()) - 1);
    m_operator = list[size_t(i)];
    if (visual) visual->InitColor(m_operator);
}

} // namespace bc
