#pragma once
#include "meta/SwitchingObjectByCohort.h"

namespace bc {

/// The cohort switch of themed objects: a bonus level counts as a match whatever the cohort, so
/// the bonus theme reaches the object.
class SwitchThemeByCohort : public SwitchingObjectByCohort {
public:
    void ApplyMaterial(const std::shared_ptr<Material>& material) override;
    /// The cohort matches, or the current level is a bonus level.
    [[nodiscard]] bool Matches() const;

protected:
    void SetUpAtStart() override;
};

} // namespace bc
