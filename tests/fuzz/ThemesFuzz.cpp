// A hostile themes.json.
#include "FuzzSupport.h"

#include "meta/ThemeContent.h"

#include <cstdlib>

// Parses arbitrary bytes as theme content and aborts unless exactly one of content and error is
// set; content needs a classic entry, a bonus and both decors, and its lists hold no null.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const bc::ThemeContentResult r = bc::ParseThemeContent(bc::fuzz::Text(data, size), "themes.json");
    if (!r.content == r.error.empty()) std::abort();
    if (r.content) {
        const bc::ThemeContent& c = *r.content;
        if (c.classic.empty() || !c.bonus || !c.decor1 || !c.decor2) std::abort();
        for (const auto& t : c.classic)
            if (!t) std::abort();
        for (const auto& t : c.zoning)
            if (!t) std::abort();
    }
    return 0;
}
