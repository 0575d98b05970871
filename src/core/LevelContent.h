#pragma once
#include "core/LevelData.h"
#include "core/LevelGlobalInfoConfig.h"
#include "core/LevelLocalInfoConfig.h"
#include "core/LevelPrefabConfig.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

/// A template with the kind of level object it builds ("step bucket"): a prefab slot of the level
/// configuration takes only a template of its own kind, so a bucket slot cannot get a gate.
struct LevelTemplate {
    Template build;
    std::string kind;
};

/// Templates by name, as the level configuration file refers to them.
using TemplateRegistry = std::map<std::string, LevelTemplate, std::less<>>;

/// Everything the level manager is set up with: the level data and the level configuration.
/// Loaded once at start-up and shared read-only for the whole run.
struct LevelContent {
    std::vector<std::shared_ptr<const LevelData>> regular; ///< in file order
    std::vector<std::shared_ptr<const LevelData>> special; ///< in file order
    std::shared_ptr<const LevelData> single;               ///< cohort "AB_PreviousVersion_1_6"
    std::shared_ptr<const LevelData> bonus;                ///< cohort "AB_BonusLevelProgress"
    std::shared_ptr<const LevelData> wide;                 ///< the wide-level record
    std::shared_ptr<const LevelData> alternate;            ///< cohort "AB_BalancingMultValue1"
    std::shared_ptr<const LevelGlobalInfoConfig> global;
    LevelLocalInfoConfig local;
    std::shared_ptr<const LevelPrefabConfig> prefabs;
    float managerLargeurBucket = 3;       ///< the level manager's own bucket width (touch range)
    float managerWidthPatternWall = 0.5f; ///< the level manager's wall thickness (gate triggers)
};

/// A loaded content, or the reason there is none.
struct LevelContentResult {
    std::shared_ptr<const LevelContent> content;
    /// Empty on success; otherwise names the file and the field, e.g.
    /// "assets/levels.json: regular[3].NbrStep.Min: must be at least 1".
    std::string error;
};

/// Reads levels.json and level_config.json from `assetsDir`, checks every value against its range
/// (the tables in LevelContent.cpp) and resolves the template names against `templates`.
[[nodiscard]] LevelContentResult LoadLevelContent(const std::filesystem::path& assetsDir,
                                                  const TemplateRegistry& templates);

/// The same from texts; `levelsName` and `configName` are the names used in messages.
[[nodiscard]] LevelContentResult ParseLevelContent(std::string_view levelsText, const std::string& levelsName,
                                                   std::string_view configText, const std::string& configName,
                                                   const TemplateRegistry& templates);

/// Checks one level data (an entry of a list or a single one): every number in its range, lists
/// not empty, ranges in order, columns wide enough; returns "" or the first fault as
/// "<field>: <reason>", the field relative to the entry.
[[nodiscard]] std::string ValidateLevelData(const LevelData& data);

} // namespace bc
