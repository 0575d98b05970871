// A hostile translations.json.
#include "FuzzSupport.h"

#include "views/LocalizationPool.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bc::LocalizationPoolResult r =
        bc::ParseLocalizationPool(bc::fuzz::Text(data, size), "translations.json");
    if (!r.pool == r.error.empty()) std::abort();
    if (r.pool) {
        // Every language has the same keys, each with a text: no screen can miss one.
        const auto& languages = r.pool->localizationDictionaries;
        if (languages.empty()) std::abort();
        for (const auto& l : languages) {
            if (l.language.empty() || l.dictionaries.size() != languages.front().dictionaries.size())
                std::abort();
            for (const auto& d : l.dictionaries)
                if (d.key.empty() || d.value.empty()) std::abort();
        }
    }
    return 0;
}
