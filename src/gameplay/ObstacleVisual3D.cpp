/*
 * Scales a jelly visual to its cell while cancelling that stretch on its borders and details, and
 * swaps its material by gate number.
 */
#include "gameplay/ObstacleVisual3D.h"

#include "platform/core/GameObject.h"
#include "platform/render/Renderable.h"

namespace bc {

void ObstacleVisual3D::Init(Vec2 _size)
{
    ObstacleVisual::Init({_size.x - m_margin, _size.y});
    Vec3 p{1, 1, 1};
    // Multiplies the scales up to the root, after the base has set this one. With unscaled
    // parents, width 4.5 and margin 0.5 give 4, so borders get 0.25.
    for (const Transform* t = &transform(); t; t = t->parent())
        p = Vec3::Scale(p, t->localScale());
    // A zero scale has no inverse; 1 avoids dividing by zero.
    auto inv = [](float v) { return v != 0 ? 1.0f / v : 1.0f; };
    for (const auto& border : m_borders)
        if (GameObject* o = border.Get()) o->transform().SetLocalScale({inv(p.x), 1, 1});
    for (const auto& detail : m_keepUniform)
        if (GameObject* o = detail.Get()) o->transform().SetLocalScale({inv(p.x), inv(p.y), inv(p.z)});
}

void ObstacleVisual3D::InitColor(int _value)
{
    for (const MatInfo& info : m_visualInfo)
        if (info.Value == _value) {
            for (const auto& jelly : m_jellyRenderer)
                if (Renderable* r = jelly.Get()) r->SetSharedMaterial(info.Mat);
            return;
        }
}

} // namespace bc
