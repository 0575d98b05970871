/*
 * Plays a grabbed coin's feedback, then destroys it; nothing here credits the player.
 */
#include "gameplay/Coin.h"

#include "device/HapticManager.h"

namespace bc {

void Coin::Grabbed()
{
    if (m_Fx) (void)engine().Instantiation(m_Fx, transform().position(), 0);
    HapticManager::ImpactLight();
    engine().Destroy(gameObject());
}

} // namespace bc
