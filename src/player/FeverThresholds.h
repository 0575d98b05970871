#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

/// The fever ending's three catch counts, as a level designer sets them in fever_ending.json.
/// All count the physical balls caught by the step's receiving bucket.
struct FeverThresholds {
    /// The gauge shows from this catch on.
    int m_SeuilApparition = 25;
    /// The fever starts at this catch until the player has had one fever.
    int m_FirstSeuilActivate = 45;
    /// The fever starts at this catch once the player has had one.
    int m_SeuilActivate = 65;

    /// "" when the gauge can fill before the fever starts; otherwise what is wrong, naming the field.
    /// An activation at or below the appearance would start the fever with the gauge's first ball.
    [[nodiscard]] std::string Check() const;

    /// Parses and checks the text of a thresholds file; on failure returns nothing and sets `error`
    /// to a message naming `fileName` and the field at fault.
    [[nodiscard]] static std::optional<FeverThresholds>
    Parse(std::string_view text, const std::string& fileName, std::string& error);
    [[nodiscard]] static std::optional<FeverThresholds> Load(const std::filesystem::path& path,
                                                             std::string& error);
};

} // namespace bc
