#include "gameplay/Teleporter.h"

#include "platform/GameObject.h"

namespace bc {

void Teleporter::Init(Vec2 _Size, Teleporter& _OtherTeleporter)
{
    Obstacle::Init(_Size.x, _Size.y, nullptr, false);
    if (GameObject* frame = m_N1.Get()) frame->transform().SetLocalScale({Size().x, Size().y, 1});
    m_TeleporterLinked = Ref<Teleporter>(_OtherTeleporter);
}

} // namespace bc
