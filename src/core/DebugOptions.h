#pragma once
#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

#include <string>

namespace bc {

/// The game's options object of the debug panel, and the panel's "Game" section: the A/B cohort
/// switch, restarting from the start-up scene, a jump to any level, clearing the data, the level
/// controller's tuning hook, and the probes. Registered while it lives; without a panel (headless
/// runs) it only keeps its values.
class DebugOptions : public Component {
public:
    /// Title of its section.
    static constexpr const char* kSection = "Game";

    /// Index into the A/B cohort names the publishing SDK offers; starts at 0.
    [[nodiscard]] int ABTestIndex() const { return m_ABTestIndex; }
    /// Stores the index and sets CurrentCohort to the name at that index (kept as it is when the
    /// index is outside the list).
    void SetABTestIndex(int index);
    /// The cohort ApplyCohort puts the player in; starts empty. The panel reads it every time it
    /// draws, so a change shows at once.
    [[nodiscard]] const std::string& CurrentCohort() const { return m_CurrentCohort; }
    void SetCurrentCohort(std::string cohort) { m_CurrentCohort = std::move(cohort); }
    /// Nothing while CurrentCohort is empty; otherwise puts the player into that cohort and loads
    /// "launcher_01", so the whole start-up runs again under it.
    void ApplyCohort();
    /// Loads "launcher_01".
    void RecreatLevel();

    /// Stores `level` as the level to play and loads "game_01", which builds it.
    void PlayLevel(int level);

    /// The pool demonstration (an object with a PoolManager and a PoolGenerator) and the ball-pool
    /// load test (a `test` over its catcher), placed at the middle of the view when switched on.
    /// Editor-set; a probe without a template is not offered.
    Template m_PoolDemo;
    Template m_BallLoadTest;

protected:
    void Awake() override;

private:
    void Register();
    /// The probe made from `tmpl` while `on`, at the middle of the view; destroyed when off.
    void SetProbe(Ref<GameObject>& probe, const Template& tmpl, bool on);

    int m_ABTestIndex = 0;
    std::string m_CurrentCohort;
    int m_levelToPlay = 1;
    Ref<GameObject> m_poolDemo, m_ballLoadTest;
    Connection m_section;
};

} // namespace bc
