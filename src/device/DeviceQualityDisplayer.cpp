/*
 * Writes the device's rank once, at start, into the text component that Awake looked up on the
 * same object; a later change of rank is not shown.
 */
#include "device/DeviceQualityDisplayer.h"

#include "device/AutoQuality.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIText.h"

namespace bc {

void DeviceQualityDisplayer::Awake()
{
    m_Text = Ref<UIText>(gameObject().GetComponent<UIText>());
}

void DeviceQualityDisplayer::Start()
{
    namespace q = Tasbrin::Analysis::Optimization;
    if (UIText* text = m_Text.Get())
        text->SetText("Device quality rank : " + std::string(q::ToString(q::AutoQuality::DeviceQuality)));
}

} // namespace bc
