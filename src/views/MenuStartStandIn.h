#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class GameObject;

/// Until the main menu exists: in the menu state the whole screen is a play control ("Tap to
/// play"). It lies on the interface layer, so the press that starts the game does not also tip
/// the bucket. Put it on its own object: it adds the canvas it draws on.
class MenuStartStandIn : public Component {
protected:
    void Awake() override;
    void Update() override;

private:
    Ref<GameObject> m_panel;
};

} // namespace bc
