#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace bc {

/// Lookup in the game's resource folder (the engine's assetsDir).
class Resources {
public:
    /// Every regular file under assetsDir/folder with the given extension (".json"), sorted by name.
    static std::vector<std::filesystem::path> LoadAll(const std::string& folder,
                                                      const std::string& extension = ".json");
    /// assetsDir/relativePath, whether or not it exists.
    static std::filesystem::path Path(const std::string& relativePath);
    /// The whole text of a content file, or none with `error` set to "<path>: is a folder, not a
    /// JSON file" or "<path>: cannot be read".
    [[nodiscard]] static std::optional<std::string> ReadJsonText(const std::filesystem::path& path,
                                                                 std::string& error);
};

} // namespace bc
