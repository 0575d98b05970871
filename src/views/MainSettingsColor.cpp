/*
 * Finds the image on its object in Initialize and paints it in SetColor, which changes nothing
 * without an image or a theme.
 */
#include "views/MainSettingsColor.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIImage.h"
#include "views/SettingsThemeData.h"

namespace bc {

void MainSettingsColor::Initialize()
{
    SettingsColor::Initialize();
    m_Image = gameObject().GetComponent<UIImage>();
}

void MainSettingsColor::SetColor()
{
    UIImage* image = m_Image.Get();
    if (image && m_ThemeData) image->SetColor(m_ThemeData->m_MainColor);
}

} // namespace bc
