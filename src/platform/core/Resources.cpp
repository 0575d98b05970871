/*
 * Finds and reads content files. Path picks the base folder, LoadAll lists a folder beneath it,
 * and ReadJsonText loads a path as raw text without parsing it.
 */
#include "platform/core/Resources.h"

#include "platform/core/Engine.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace bc {

std::filesystem::path Resources::Path(const std::string& relativePath)
{
    Engine* e = Engine::TryCurrent();
    // Without a current engine, or with its assetsDir unset, the folder fixed at build time is
    // used.
    const std::filesystem::path base =
        e && !e->assetsDir.empty() ? e->assetsDir : std::filesystem::path(BALLCASCADE_ASSETS_DIR);
    return base / relativePath;
}

std::vector<std::filesystem::path> Resources::LoadAll(const std::string& folder, const std::string& extension)
{
    std::vector<std::filesystem::path> out;
    // With an error code, a folder that can't be opened gives an empty list instead of an
    // exception.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(Path(folder), ec))
        if (entry.is_regular_file() && entry.path().extension() == extension) out.push_back(entry.path());
    // Directory iteration has no specified order; sorting makes it repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

std::optional<std::string> Resources::ReadJsonText(const std::filesystem::path& path, std::string& error)
{
    std::error_code ec;
    // Checked first because on some platforms opening a folder as a stream succeeds.
    if (std::filesystem::is_directory(path, ec)) {
        error = path.string() + ": is a folder, not a JSON file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file yields an empty string, not none.
    return text.str();
}

} // namespace bc
