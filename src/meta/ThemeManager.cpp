/*
 * Picks one current theme from the level number and the cohort and applies its look to the scene.
 * Awake fills the rotations if they are still empty, then Init takes a bonus, classic or zoning
 * path. The classic path recolours camera and decor and hides the background renderer, which the
 * other two turn on.
 */
#include "meta/ThemeManager.h"

#include "core/Cohort.h"
#include "core/Progression.h"
#include "meta/ThemeContent.h"
#include "meta/ThemeContentModule.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderable.h"

namespace bc {

namespace {

/// `value` modulo `count`, in 0 .. count − 1 also for a negative value.
size_t Wrap(int value, size_t count)
{
    // Adding n lifts a negative remainder: -1 with 5 entries gives -1, then 4. A count of zero
    // would divide by zero, so callers return early on an empty list.
    const int n = int(count);
    return size_t(((value % n) + n) % n);
}

} // namespace

void ThemeManager::Awake()
{
    SingletonMB::Awake();
    if (!m_ThemeList.empty() || !m_zoningThemeList.empty()) return;
    if (const auto* module = engine().GetModule<ThemeContentModule>(); module && module->Content())
        Configure(*module->Content());
}

void ThemeManager::Configure(const ThemeContent& content)
{
    m_ThemeList = content.classic;
    m_zoningThemeList = content.zoning;
    m_ThemeBonusLevel = content.bonus;
    m_MatDecor1 = content.decor1;
    m_MatDecor2 = content.decor2;
    m_MatSolFinalBucket = content.solFinalBucket;
}

void ThemeManager::Init()
{
    const int level = Progression::Level();
    if (IsBonusLevel(level) && m_ThemeBonusLevel) {
        InitSpecificSkin(m_ThemeBonusLevel);
        return;
    }
    if (!IsCohort(CohortNames::ZoningTheme))
        InitSkin();
    else
        InitNewSkin();
}

void ThemeManager::InitSpecificSkin(const std::shared_ptr<const ThemeData>& theme)
{
    if (!theme) return;
    m_CurrentTheme = theme;
    ShowBackground(*theme);
}

void ThemeManager::InitSkin()
{
    if (m_ThemeList.empty()) {
        // Loaded content always has one; a bare scene keeps the templates' own colours.
        Log::Error("ThemeManager: no classic theme to choose from");
        return;
    }
    const std::shared_ptr<const ThemeData>& theme =
        m_ThemeList[Wrap(Progression::Level(), m_ThemeList.size())];
    m_CurrentTheme = theme;
    if (Camera* camera = Camera::main()) camera->backgroundColor = theme->m_ColorBackground;
    if (m_MatDecor1) {
        m_MatDecor1->SetColor(theme->m_ColorDecorLevel);
        // Derived from the colour just set on the first material, so the order matters; without
        // that first material the second keeps its colour.
        if (m_MatDecor2) m_MatDecor2->SetColor(TowardsOpaqueBlack(m_MatDecor1->GetColor(), 0.5f));
    }
    if (Renderable* background = m_backgroundRenderer.Get()) background->SetEnabled(false);
}

void ThemeManager::InitNewSkin()
{
    if (m_zoningThemeList.empty()) {
        Log::Error("ThemeManager: no zoning theme to choose from");
        return;
    }
    const int level = Progression::Level();
    // The division makes a theme last ten levels: with 3 entries, levels 10 to 19 use entry 1 and
    // level 30 returns to entry 0.
    const std::shared_ptr<const ThemeData>& theme =
        m_zoningThemeList[Wrap(level / 10, m_zoningThemeList.size())];
    m_CurrentTheme = theme;
    ShowBackground(*theme);
}

void ThemeManager::ShowBackground(const ThemeData& theme)
{
    Renderable* background = m_backgroundRenderer.Get();
    if (!background) return;
    // The classic path switches this renderer off, so it has to be switched on again here.
    background->SetEnabled(true);
    background->SetSharedMaterial(theme.BackgroundMaterial);
}

} // namespace bc
