#include "gameplay/Teleporter.h"

#include "gameplay/ObstacleVisual.h"
#include "platform/core/GameObject.h"
#include "platform/render/ShapeRenderer.h"

namespace bc {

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

} // namespace bc
