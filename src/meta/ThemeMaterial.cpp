/*
 * Maps a ThemeMaterial value to a material of the current theme and hands it to the object's
 * renderer or cohort switch; an object lacking that component is left unchanged.
 */
#include "meta/ThemeMaterial.h"

#include "meta/SwitchingObjectByCohort.h"
#include "meta/ThemeManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderable.h"

namespace bc {

void ApplyThemeMaterial(GameObject& object, ThemeMaterial material)
{
    const std::shared_ptr<const ThemeData>& theme = ThemeManager::CurrentTheme();
    if (!theme) return;
    switch (material) {
    case ThemeMaterial::Pin:
        // The pin has no switch: the caller has checked the cohort.
        if (Renderable* renderer = object.GetComponent<Renderable>())
            renderer->SetSharedMaterial(theme->PinMaterial);
        return;
    case ThemeMaterial::Wall:
    case ThemeMaterial::DecorFond:
    case ThemeMaterial::SpinningBlade:
        break;
    }
    SwitchingObjectByCohort* cohortSwitch = object.GetComponent<SwitchingObjectByCohort>();
    if (!cohortSwitch) return;
    // Whatever is neither Wall nor DecorFond gets the spinning blade material here, so a new
    // enumerator needs its own case in the switch and its own branch in this choice.
    const std::shared_ptr<Material>& given = material == ThemeMaterial::Wall ? theme->WallMaterial
                                             : material == ThemeMaterial::DecorFond
                                                 ? theme->DecorFondMaterial
                                                 : theme->SpinningBladeMaterial;
    cohortSwitch->ApplyMaterial(given);
}

} // namespace bc
