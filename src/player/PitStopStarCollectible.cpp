#include "player/PitStopStarCollectible.h"

#include "core/GameManager.h"
#include "core/StarManager.h"
#include "gameplay/Ball.h"
#include "platform/core/GameObject.h"
#include "platform/render/WorldText.h"

#include <string>

namespace bc {

void PitStopStarCollectible::SetStarAmount(int x)
{
    StarAmount = x;
    if (WorldText* text = _starAmount.Get()) text->SetText(std::to_string(x));
}

void PitStopStarCollectible::ActivateObstacle(Ball& _ball)
{
    // Balls that arrive together in one step are delivered one after the other: the first takes it.
    if (!gameObject().activeSelf()) return;
    if (StarManager* stars = StarManager::Instance()) stars->AddStar(StarAmount);
    if (GameManager* game = GameManager::Instance()) game->m_extraStarsCollected += StarAmount;
    gameObject().SetActive(false);
    AnimateObstacle(_ball.transform().position());
}

} // namespace bc
