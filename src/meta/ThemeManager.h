#pragma once
#include "core/SingletonMB.h"
#include "meta/ThemeData.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace bc {

class Renderable;
struct ThemeContent;

/// Chooses the theme of the level about to be built, from the level number and the player's
/// cohort, each time the game enters the menu; the choice is the process-wide current theme, which
/// the level builder and the level objects read as they are made.
class ThemeManager : public SingletonMB<ThemeManager> {
public:
    /// The classic rotation.
    std::vector<std::shared_ptr<const ThemeData>> m_ThemeList;
    /// The theme of every bonus level.
    std::shared_ptr<const ThemeData> m_ThemeBonusLevel;
    /// Decor materials shared by the level templates, recoloured by the classic rotation.
    std::shared_ptr<Material> m_MatDecor1;
    std::shared_ptr<Material> m_MatDecor2;
    std::shared_ptr<Material> m_MatSolFinalBucket; ///< carried; nothing recolours it
    /// The rotation of the cohort "AB_ZoningTheme".
    std::vector<std::shared_ptr<const ThemeData>> m_zoningThemeList;
    /// Drawn behind the level in the zoning and bonus-level paths; off in the classic path.
    Ref<Renderable> m_backgroundRenderer;

    /// The current theme: none before the first Init; survives the manager and scene loads.
    [[nodiscard]] static const std::shared_ptr<const ThemeData>& CurrentTheme() { return m_CurrentTheme; }
    /// Back to no current theme, as in a fresh process (test fixtures).
    static void ResetStatics() { m_CurrentTheme.reset(); }

    /// Takes the rotations and the decor materials from the loaded themes.
    void Configure(const ThemeContent& content);

    /// Chooses and applies the theme of the current level: the bonus theme on a bonus level, else
    /// the classic path, or the zoning path in the cohort "AB_ZoningTheme".
    void Init();
    /// Makes `theme` current and shows its background material behind the level.
    void InitSpecificSkin(const std::shared_ptr<const ThemeData>& theme);
    /// Classic path: entry L mod length; the camera's clear colour and the decor materials follow
    /// it; the background renderer is off.
    void InitSkin();
    /// Zoning path: entry (L / 10) mod length, shown as background material; the camera and the
    /// decor materials keep their colours.
    void InitNewSkin();

protected:
    /// Configures itself from the loaded themes when the scene builder has not.
    void Awake() override;

private:
    void ShowBackground(const ThemeData& theme);

    static inline std::shared_ptr<const ThemeData> m_CurrentTheme;
};

} // namespace bc
