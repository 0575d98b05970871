/*
 * Activates one randomly picked entry of the list at start, if there is one.
 */
#include "gameplay/ShowRandomObject.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

namespace bc {

void ShowRandomObject::Start()
{
    if (m_RandomList.empty()) return;
    // The upper bound is excluded, so three entries give 0, 1 or 2.
    const int pick = Random::Range(0, int(m_RandomList.size()));
    if (GameObject* chosen = m_RandomList[size_t(pick)].Get()) chosen->SetActive(true);
}

} // namespace bc
