#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace bc {

class GameObject;
class Material;

/// Shows one look of its object or the other by the player's cohort: at start the objects of
/// m_enableIf are shown and those of m_disableIfNot hidden when the cohort is m_CohortName, the
/// other way round otherwise. Whoever builds the object gives it a theme material through
/// ApplyMaterial, which only the shown look of a match takes.
class SwitchingObjectByCohort : public Component {
public:
    /// Compared for exact equality with the player's cohort.
    std::string m_CohortName;
    /// Shown without a match.
    std::vector<Ref<GameObject>> m_disableIfNot;
    /// Shown with a match; each carries a renderer.
    std::vector<Ref<GameObject>> m_enableIf;

    /// With a match, the renderer of every object of m_enableIf takes `material` (shared, so
    /// recolouring the material recolours them); otherwise nothing changes.
    virtual void ApplyMaterial(const std::shared_ptr<Material>& material);

    /// The player's cohort is m_CohortName.
    [[nodiscard]] bool CohortMatches() const;

protected:
    void Start() override { SetUpAtStart(); }
    /// Shows the look of the match or of no match.
    virtual void SetUpAtStart();

    void ShowLook(bool match);
    void GiveMaterial(const std::shared_ptr<Material>& material, bool match);
};

} // namespace bc
