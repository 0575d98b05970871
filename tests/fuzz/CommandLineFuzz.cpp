// A hostile command line: the bytes split into arguments at each newline.
#include "FuzzSupport.h"

#include "app/AppOptions.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<std::string> args;
    std::string_view text = bc::fuzz::Text(data, size);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        args.emplace_back(text.substr(0, end));
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    const bc::ParseResult r = bc::ParseAppOptions(args);
    if (r.error.empty()) {
        // What a valid command line gives is usable as it stands.
        const bc::AppOptions& o = r.options;
        if (o.windowWidth <= 0 || o.windowHeight <= 0 || o.levels < 0 || o.renderLevel < 0) std::abort();
        if (o.renderLevel > 0 && o.outPath.empty()) std::abort();
    }
    return 0;
}
