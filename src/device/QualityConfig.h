#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace bc {

/// Tuning of one quality tier: what the parts whose cost grows with the number of balls may use.
struct QualityConfig {
    int NbBallPerCron = 10;     ///< balls created per creation run
    float CronFrequency = 0.1f; ///< seconds between creation runs
    int NbBallMax = 600;        ///< ball limit and pool size
    float BallRadius = 0.9f;    ///< ball scale
    bool IsBallShrinkerActive = false;
    int NbBallBucketThreshold = 200; ///< balls the final cup keeps before handing the oldest back
    bool ReduceBallCollisionWhenBucketBreaks = false;
    bool HasHorizontalFinalBallBucket = false;
    float HapticMaxFrequency = 0.01f; ///< minimum seconds between vibrations
    int IsHapticActiveByDefault = 1;  ///< initial vibration switch, 1 or 0

    bool operator==(const QualityConfig&) const = default;
};

/// The three tiers of one platform.
struct OsQualityConfig {
    QualityConfig m_Quality_Low;
    QualityConfig m_Quality_Mid;
    QualityConfig m_Quality_High;

    bool operator==(const OsQualityConfig&) const = default;
};

/// The tiers file: {"low": {...}, "mid": {...}, "high": {...}}, every field of every tier present.
struct QualityFile {
    OsQualityConfig android;
    OsQualityConfig ios; ///< the optional "ios" object holds its own three tiers; else the same as android

    /// Parses the text of a tiers file; on failure returns nothing and sets `error` to a message
    /// naming `fileName` and the field at fault.
    [[nodiscard]] static std::optional<QualityFile> Parse(std::string_view text, const std::string& fileName,
                                                          std::string& error);
    [[nodiscard]] static std::optional<QualityFile> Load(const std::filesystem::path& path,
                                                         std::string& error);
};

} // namespace bc
