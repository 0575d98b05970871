#include "player/OfflinePopup.h"

#include "platform/GameObject.h"

namespace bc {

bool OfflinePopup::IsShown() const
{
    return gameObject().activeInHierarchy();
}

void OfflinePopup::Dismiss()
{
    gameObject().SetActive(false);
}

} // namespace bc
