#include "gameplay/Teleporter.h"

#include "core/GameManager.h"
#include "device/HapticManager.h"
#include "device/SoundManager.h"
#include "gameplay/Ball.h"
#include "gameplay/ObstacleVisual.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeRenderer.h"

#include <algorithm>

namespace bc {

void Teleporter::Awake()
{
    Obstacle::Awake();
    m_SoundManager = SoundManager::Instance();
}

void Teleporter::Init(Vec2 _Size, Teleporter& _OtherTeleporter)
{
    Obstacle::Init(_Size.x, _Size.y, nullptr, false);
    if (GameObject* frame = m_N1.Get()) frame->transform().SetLocalScale({Size().x, Size().y, 1});
    m_TeleporterLinked = Ref<Teleporter>(_OtherTeleporter);
    // The frame drawn inside the scaled visual is 0.8 narrower and 0.3 lower than the cell.
    ObstacleVisual* visual = m_objectVisual.Get();
    if (visual && visual == n_usedVisual.Get() && Size().x > 0 && Size().y > 0)
        if (ShapeRenderer* sprite = visual->gameObject().GetComponentInChildren<ShapeRenderer>(true))
            sprite->size = {(Size().x - 0.8f) / Size().x, (Size().y - 0.3f) / Size().y};
}

void Teleporter::ActivateObstacle(Ball& _ball)
{
    if (m_maxAmountBall <= 0) return;
    --m_maxAmountBall;
    if (Teleporter* exit = m_TeleporterLinked.Get()) {
        // A ball whose edge just reaches into the trigger sits a little beyond the cell's half
        // width: it comes out at the exit's edge, not past it.
        const float half = Size().x * 0.5f;
        const float c =
            half > 0
                ? std::clamp((_ball.transform().position().x - transform().position().x) / half, -1.0f, 1.0f)
                : 0.0f;
        const bool moves = !_ball.m_IsAlreadyTeleported;
        _ball.TeleportMe(exit->transform().position(), exit->Size(), c);
        if (moves)
            if (GameManager* gm = GameManager::Instance()) ++gm->Stats.teleports;
    }
    HapticManager::Soft();
    if (!m_SoundManager) m_SoundManager = SoundManager::Instance();
    if (SoundManager* sound = m_SoundManager.Get()) sound->playBallTeleported();
}

} // namespace bc
