#pragma once
#include "core/SingletonMB.h"
#include "device/QualityConfig.h"

namespace bc {

/// Serves the tier record of the current device rank to the parts whose cost grows with the number
/// of balls. The records come from the template (SetConfigs) or, when it gave none, from
/// assets/quality.json at first use.
class QualityController : public SingletonMB<QualityController> {
public:
    OsQualityConfig m_AndroidConfig;
    OsQualityConfig m_IOSConfig; ///< held, never selected

    /// Editor-set records; skips the file.
    void SetConfigs(OsQualityConfig android, OsQualityConfig ios);

    /// The tier of the current rank: VERY_LOW_END and LOW_END → low, MID_END → mid, HIGH_END → high.
    [[nodiscard]] const bc::QualityConfig& QualityConfig();

    /// The current tier from the scene's controller, or the record defaults when there is none.
    [[nodiscard]] static bc::QualityConfig CurrentOrDefault();

protected:
    void Awake() override;

private:
    void EnsureLoaded();
    bool m_loaded = false;
};

} // namespace bc
