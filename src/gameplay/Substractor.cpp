/*
 * Handles a ball meeting a subtracting gate. Init takes the amount from the level's list when
 * there is level data and shows it with a minus sign. Each new contact then trades ball value
 * against that amount: the smaller side disappears and the larger keeps the difference. The loss
 * check comes last, once the ball's fate is settled.
 */
#include "gameplay/Substractor.h"

#include <algorithm>

#include "core/Cohort.h"
#include "core/GameManager.h"
#include "core/LevelData.h"
#include "device/SoundManager.h"
#include "gameplay/Ball.h"
#include "gameplay/BallManager.h"
#include "gameplay/ObstacleVisual.h"
#include "gameplay/Oscillate.h"
#include "platform/tween/Tweens.h"

namespace bc {

namespace {
const std::string kSubtractPrefix = "-";
}

void Substractor::Init(float _width, float _height, std::shared_ptr<const LevelData> _levelData,
                       bool _isMystery)
{
    Obstacle::Init(_width, _height, _levelData, _isMystery);
    if (_levelData)
        PickOperator(_isMystery ? _levelData->MysterySubstractorList : _levelData->SubstractorList,
                     _isMystery ? "MysterySubstractorList" : "SubstractorList");
    m_prefixOperator = kSubtractPrefix;
    UpdateOperator(m_operator);
}

void Substractor::ActivateObstacle(Ball& _ball)
{
    if (_ball.HasHit(this)) return;
    const int v = _ball.BallValue();
    const int k = m_operator;
    if (IsCohort(CohortNames::ZoningTheme))
        if (ObstacleVisual* visual = n_usedVisual.Get()) {
            // Finishing a running squash first restores the resting height; a hit in mid-squash
            // would otherwise take a reduced height as its base and leave the gate flatter.
            GameObject& node = visual->gameObject();
            (void)Tweens::Complete(node);
            const float y = node.transform().localScale().y;
            (void)Tweens::ScaleY(node, y * 0.75f, 0.1f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
        }
    GameManager* gm = GameManager::Instance();
    if (gm) gm->SubActiveBall(_ball);
    if (Oscillate* oscillate = m_oscillateComp.Get()) oscillate->SetOscilliated(false);
    RevealMysterie();
    AnimateText();
    AnimateObstacle(_ball.transform().position());
    _ball.ObstacleHitList.emplace_back(this);

    BallManager* manager = BallManager::Instance();
    // With a gate of 5, a ball of 3 is removed and leaves 2; a second ball of 3 then destroys the
    // gate and goes on as 1.
    if (v <= k) {
        if (manager) manager->RemoveBall(_ball);
        if (v == k)
            engine().Destroy(gameObject());
        else
            UpdateOperator(k - v);
    } else {
        _ball.SetBallValue(v - k);
        // Of the balls it carried, the gate took k, as it would have taken k poured one by one.
        _ball.m_CarriedBalls = std::min(_ball.m_CarriedBalls, v - k);
        engine().Destroy(gameObject());
    }
    if (gm && (!manager || !manager->IsBallInGame())) gm->GameLose();
    if (SoundManager* sound = SoundManager::Instance()) sound->playBallCollected();
}

} // namespace bc
