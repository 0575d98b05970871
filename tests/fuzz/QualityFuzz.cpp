// A hostile quality.json.
#include "FuzzSupport.h"

#include "device/QualityConfig.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    const auto file = bc::QualityFile::Parse(bc::fuzz::Text(data, size), "quality.json", error);
    // Aborts if there is both a result and an error, or neither.
    if (bool(file) == !error.empty()) std::abort();
    // The interval check is negated so that NaN aborts too; one iOS tier is checked beside the
    // three Android ones.
    if (file)
        for (const bc::QualityConfig* t : {&file->android.m_Quality_Low, &file->android.m_Quality_Mid,
                                           &file->android.m_Quality_High, &file->ios.m_Quality_High})
            if (t->NbBallMax < 10 || t->NbBallMax > 2000 || !(t->CronFrequency >= 0.01f)) std::abort();
    return 0;
}
