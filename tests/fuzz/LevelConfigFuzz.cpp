// A hostile level_config.json beside the shipped levels.json.
#include "FuzzSupport.h"

#include "content/Templates.h"
#include "core/LevelContent.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Static, so the file is read once and not for every input.
    static const std::string levels = bc::fuzz::Asset("levels.json");
    const bc::LevelContentResult r = bc::ParseLevelContent(levels, "levels.json", bc::fuzz::Text(data, size),
                                                           "level_config.json", bc::LevelTemplates());
    // Aborts when content and error are both present or both absent.
    if (!r.content == r.error.empty()) std::abort();
    if (r.content) {
        const auto& g = *r.content->global;
        // The range is tested in negated form so that NaN, which fails every comparison, aborts as
        // well.
        if (!(g.m_LargeurBucket >= 2 && g.m_LargeurBucket <= 6) || g.m_NbrFirstBalls < 1) std::abort();
        auto prefabs = std::const_pointer_cast<bc::LevelPrefabConfig>(r.content->prefabs);
        for (const auto& slot : prefabs->Fields())
            if (!*slot.value) std::abort();
    }
    return 0;
}
