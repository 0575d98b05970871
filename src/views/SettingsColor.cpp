/*
 * Picks the first loaded theme on waking and then has the subclass paint with it; Initialize comes
 * first because it sets m_ThemeData.
 */
#include "views/SettingsColor.h"

#include "platform/core/Engine.h"
#include "views/SettingsThemeData.h"

namespace bc {

void SettingsColor::Awake()
{
    Initialize();
    SetColor();
}

void SettingsColor::Initialize()
{
    const SettingsThemeModule* themes = engine().GetModule<SettingsThemeModule>();
    m_ThemesData = themes ? themes->Themes() : std::vector<std::shared_ptr<const SettingsThemeData>>{};
    m_ThemeData = m_ThemesData.empty() ? nullptr : m_ThemesData.front();
}

} // namespace bc
