/*
 * Keeps a gate's number and its text in step. PickOperator takes the number from the level's list
 * using the visual's random index, and UpdateOperator stores and displays it, masked while the
 * gate is hidden. Subclasses set m_prefixOperator before updating, since the text is built at that
 * moment.
 */
#include "gameplay/Operator.h"

#include "gameplay/ObstacleVisual.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/WorldText.h"
#include "platform/tween/Tweens.h"

#include <algorithm>

namespace bc {

void Operator::UpdateOperator(int _newValue)
{
    m_operator = std::max(0, _newValue);
    m_displayedText = m_hideObstacle ? std::string("??") : m_prefixOperator + std::to_string(m_operator);
    if (WorldText* text = m_operatorText.Get()) text->SetText(m_displayedText);
}

void Operator::Awake()
{
    Obstacle::Awake();
    // Searches inactive children too, and leaves a text set by the template alone.
    if (!m_operatorText) m_operatorText = gameObject().GetComponentInChildren<WorldText>(true);
}

void Operator::AnimateText()
{
    WorldText* text = m_operatorText.Get();
    if (!text) return;
    GameObject& node = text->gameObject();
    // Finish a running pop first, so repeated pops never grow the text.
    (void)Tweens::Complete(node);
    const Vec3 scale = node.transform().localScale();
    (void)Tweens::Scale(node, scale * 1.5f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
}

void Operator::RevealMysterie()
{
    if (!m_hideObstacle) return;
    Obstacle::RevealMysterie();
    UpdateOperator(m_operator);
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
    // With 4 entries and index 0.6, 1.8 rounds to 2 and picks the third entry.
    const int i = std::clamp(math::RoundToInt(index * float(list.size() - 1)), 0, int(list.size()) - 1);
    m_operator = list[size_t(i)];
    if (visual) visual->InitColor(m_operator);
}

} // namespace bc
