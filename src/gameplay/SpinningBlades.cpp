#include "gameplay/SpinningBlades.h"

#include "levelgen/LevelBuildLinks.h"
#include "platform/GameObject.h"

namespace bc {

void SpinningBlades::Init(float m_Largeur, float m_Hauteur)
{
    if (GameObject* bar = m_N1.Get()) bar->transform().SetLocalScale({m_Largeur, m_Hauteur, 1});
    LevelBuildLinks::ApplyThemeMaterial(gameObject(), ThemeMaterial::SpinningBlade);
}

} // namespace bc
