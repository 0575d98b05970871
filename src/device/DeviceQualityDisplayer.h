#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace bc {

class UIText;

/// Diagnostic label: shows the device's quality rank in the interface text on its object.
class DeviceQualityDisplayer : public Component {
public:
    Ref<UIText> m_Text;

protected:
    void Awake() override;
    void Start() override;
};

} // namespace bc
