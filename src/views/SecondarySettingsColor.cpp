/*
 * Paints the image on its own object in the theme's secondary colour; without an image or a theme,
 * the colour stays as it is.
 */
#include "views/SecondarySettingsColor.h"

#include "platform/core/GameObject.h"
#include "platform/ui/UIImage.h"
#include "views/SettingsThemeData.h"

namespace bc {

void SecondarySettingsColor::Initialize()
{
    SettingsColor::Initialize();
    m_Image = gameObject().GetComponent<UIImage>();
}

void SecondarySettingsColor::SetColor()
{
    UIImage* image = m_Image.Get();
    if (image && m_ThemeData) image->SetColor(m_ThemeData->m_SecondaryColor);
}

} // namespace bc
