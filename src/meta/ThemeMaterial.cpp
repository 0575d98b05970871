#include "meta/ThemeMaterial.h"

namespace bc {

void ApplyThemeMaterial(GameObject& object, ThemeMaterial material)
{
    (void)object;
    (void)material;
}

} // namespace bc
