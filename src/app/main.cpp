/*
 * Parses the command line, answers usage errors, help and version itself, and hands everything
 * else to RunGame, whose result becomes the process exit code.
 */
#include "app/AppOptions.h"
#include "app/GameApp.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    const bc::ParseResult parsed = bc::ParseAppOptions(args);
    // A parse error wins over help and version, and its usage text goes to stderr.
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "ballcascade: %s\n\n%s", parsed.error.c_str(), bc::AppUsage().c_str());
        return int(bc::ExitCode::Usage);
    }
    for (const std::string& warning : parsed.warnings)
        std::fprintf(stderr, "ballcascade: warning: %s\n", warning.c_str());
    if (parsed.options.help) {
        std::fputs(bc::AppUsage().c_str(), stdout);
        return 0;
    }
    if (parsed.options.version) {
        std::printf("ballcascade %s\n", BALLCASCADE_VERSION);
        return 0;
    }
    return bc::RunGame(parsed.options);
}
