// A hostile fever_ending.json.
#include "FuzzSupport.h"

#include "player/FeverThresholds.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto t = bc::FeverThresholds::Parse(bc::fuzz::Text(data, size), "fever_ending.json", error);
    if (bool(t) == !error.empty()) std::abort();
    // Whatever it accepts, the gauge can fill before the fever starts.
    if (t && (t->m_SeuilApparition < 1 || t->m_FirstSeuilActivate <= t->m_SeuilApparition ||
              t->m_SeuilActivate <= t->m_SeuilApparition))
        std::abort();
    return 0;
}
