// A hostile skins.json.
#include "FuzzSupport.h"

#include "content/SkinCatalogue.h"

#include <cstdlib>

// Parses arbitrary bytes as a skin catalogue and aborts unless exactly one of items and error is
// filled and each item is complete.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bc::SkinCatalogueResult r = bc::ParseSkinCatalogue(bc::fuzz::Text(data, size), "skins.json");
    if (r.items.empty() == r.error.empty()) std::abort();
    for (const bc::ItemPtr& item : r.items)
        if (!item || item->ID.empty() || item->Order < 0 || !item->Prefab) std::abort();
    return 0;
}
