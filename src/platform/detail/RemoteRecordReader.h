#pragma once
#include "platform/sdk/RemoteRecord.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace bc {

/// Reads a remote configuration file: a JSON object keyed by record name, each record an object of
/// fields ({"PitStopConfig": {"Enabled": true}}). Bad input never stops the game: each problem is
/// one warning naming the file (and the record and field), and what it concerns keeps its
/// default — an unknown record or field is ignored, a mistyped or out-of-range value leaves that
/// field unset, a file that is not JSON (warned with its line and column), nested too deep, or not
/// readable sets nothing at all.
class RemoteRecordReader {
public:
    using Records = std::map<std::string, RemoteRecord, std::less<>>;

    /// Unknown records (and unknown fields of one record) warned one by one; the rest are counted
    /// in one last warning.
    static constexpr int kMaxUnknownRecordsWarned = 10;

    /// Checks `text` against the known kinds; warnings name the file as `fileLabel`. When the text
    /// as a whole is refused (not JSON, nested too deep, not an object), `fileError` (if given)
    /// receives the warning; it is left alone otherwise.
    [[nodiscard]] static Records Parse(std::string_view text, const std::string& fileLabel,
                                       const std::vector<RemoteRecordKind>& kinds,
                                       std::string* fileError = nullptr);
    /// Reads and parses the file; warnings name it as given. `fileError` as for Parse, also for
    /// a file that cannot be read.
    [[nodiscard]] static Records ReadFile(const std::filesystem::path& path,
                                          const std::vector<RemoteRecordKind>& kinds,
                                          std::string* fileError = nullptr);

    /// 1-based line and column of the character at byte `offset` of `text`.
    struct TextPosition {
        int line = 1;
        int column = 1;
    };
    [[nodiscard]] static TextPosition PositionOf(std::string_view text, size_t offset);
};

} // namespace bc
