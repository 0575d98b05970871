/*
 * Sizes the bar, pins its right end with a spring and applies the theme materials.
 */
#include "gameplay/SpinningBlades.h"

#include "core/Cohort.h"
#include "meta/ThemeMaterial.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/render/Renderable.h"

namespace bc {

void SpinningBlades::Init(float m_Largeur, float m_Hauteur)
{
    if (GameObject* bar = m_N1.Get()) bar->transform().SetLocalScale({m_Largeur, m_Hauteur, 1});
    // Half the width from the centre: a bar 6 wide is held at x = 3.
    const Vec2 anchor{m_Largeur / 2, 0};
    auto& spring = gameObject().AddComponent<SpringJoint2D>();
    spring.SetAnchor(anchor);
    // The connected anchor is this same point in world space, so the object must already be placed
    // when Init runs; the spring then starts without stretch.
    spring.SetConnectedAnchor(transform().TransformPoint({anchor.x, anchor.y, 0}).xy());
    spring.SetDampingRatio(0.7f);
    spring.SetFrequency(1.0f);
    // The pin marks the point the bar hangs from.
    if (Renderable* pin = m_skinPinRenderer.Get())
        pin->transform().SetLocalPosition({anchor.x, anchor.y, -0.1f});
    ApplyThemeMaterial(gameObject(), ThemeMaterial::SpinningBlade);
    if (IsCohort(CohortNames::ZoningTheme))
        if (GameObject* pin = m_skinPinRenderer ? &m_skinPinRenderer->gameObject() : nullptr)
            ApplyThemeMaterial(*pin, ThemeMaterial::Pin);
}

} // namespace bc
