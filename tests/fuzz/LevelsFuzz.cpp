// A hostile levels.json beside the shipped level_config.json. Loaded content must pass the same
// checks again: no value the loader let through is out of its range.
#include "FuzzSupport.h"

#include "content/Templates.h"
#include "core/LevelContent.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string config = bc::fuzz::Asset("level_config.json");
    const bc::LevelContentResult r = bc::ParseLevelContent(bc::fuzz::Text(data, size), "levels.json", config,
                                                           "level_config.json", bc::LevelTemplates());
    if (!r.content == r.error.empty()) std::abort(); // content or a reason, never both or neither
    if (r.content)
        for (const auto* list : {&r.content->regular, &r.content->special})
            for (const auto& d : *list)
                if (!bc::ValidateLevelData(*d).empty()) std::abort();
    return 0;
}
