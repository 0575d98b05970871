#pragma once
#include "platform/core/Engine.h"
#include "views/ButtonHandler.h"

namespace bc {

class PopUpSettings;

/// The button that opens the settings pop-up. The first one in a scene builds the pop-up from
/// its template; any other finds that one and opens it too.
class SettingsButton : public ButtonHandler {
public:
    /// The pop-up's canvas. Set by the template.
    Template m_SettingsCanvasPrefab;
    /// The pop-up this button opens.
    Ref<PopUpSettings> m_PopUpSettings;

    void OnButtonClicked() override;

protected:
    void Awake() override;
};

} // namespace bc
