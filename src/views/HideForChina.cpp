/*
 * Deactivates its object at start if the publishing module reports a China build; without that
 * module the object stays.
 */
#include "views/HideForChina.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/PublishingSdk.h"

namespace bc {

void HideForChina::Start()
{
    const PublishingSdk* sdk = engine().GetModule<PublishingSdk>();
    if (sdk && sdk->IsChinaBuild()) gameObject().SetActive(false);
}

} // namespace bc
