#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace bc {

struct SettingsThemeData;

/// Colours part of the settings pop-up from the first settings theme of the resource folder
/// "ThemeData", once, at creation. Without any theme it leaves the template's colour.
class SettingsColor : public Component {
public:
    std::vector<std::shared_ptr<const SettingsThemeData>> m_ThemesData;
    /// The theme used: the first one; none without any.
    std::shared_ptr<const SettingsThemeData> m_ThemeData;

    /// Takes every settings theme loaded from "ThemeData" and keeps the first.
    virtual void Initialize();
    virtual void SetColor() = 0;

protected:
    void Awake() override;
};

} // namespace bc
