/*
 * Turns JSON text into three ball counts that fit together, or into an error message. Load reads
 * the file and hands its text to Parse, which refuses deep nesting, unknown fields and bad counts,
 * then lets Check compare the counts with each other. Once parsing begins, problems travel as
 * exceptions to a single catch that puts the file name in front.
 */
#include "player/FeverThresholds.h"

#include "platform/core/JsonNesting.h"
#include "platform/core/Resources.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace bc {

namespace {

using nlohmann::json;

/// More than a pool of balls could ever hold in one bucket.
constexpr long long kMaxCount = 100000;

// Even 45.0 is refused, because the library stores it as a floating-point number. The value is
// narrowed to int only after the range test, so the cast loses nothing.
int ReadCount(const json& root, const char* field)
{
    const auto it = root.find(field);
    if (it == root.end()) throw std::runtime_error("field \"" + std::string(field) + "\" is missing");
    if (!it->is_number_integer())
        throw std::runtime_error("field \"" + std::string(field) + "\" must be an integer");
    const auto value = it->get<long long>();
    // The gauge cannot show before the first ball is caught.
    if (value < 1 || value > kMaxCount)
        throw std::runtime_error("field \"" + std::string(field) + "\" must be between 1 and " +
                                 std::to_string(kMaxCount));
    return static_cast<int>(value);
}

} // namespace

// Reports only the first fault found. Equal counts fail too: 25 and 25 would leave the gauge a
// span of zero to divide by.
std::string FeverThresholds::Check() const
{
    const auto above = [&](const char* field, int activate) -> std::string {
        if (activate > m_SeuilApparition) return {};
        return "field \"" + std::string(field) + "\" (" + std::to_string(activate) +
               ") must be above \"m_SeuilApparition\" (" + std::to_string(m_SeuilApparition) + ")";
    };
    std::string fault = above("m_FirstSeuilActivate", m_FirstSeuilActivate);
    return fault.empty() ? above("m_SeuilActivate", m_SeuilActivate) : fault;
}

std::optional<FeverThresholds> FeverThresholds::Parse(std::string_view text, const std::string& fileName,
                                                      std::string& error)
{
    // Has to come before json::parse, so that too deep a text is turned away before the parser
    // works through it.
    if (const auto tooDeep = JsonNesting::FirstTooDeep(text)) {
        error = fileName + ": nested deeper than " + std::to_string(JsonNesting::kMaxDepth) +
                " levels (at byte " + std::to_string(*tooDeep) + ")";
        return std::nullopt;
    }
    try {
        const json root = json::parse(text.begin(), text.end());
        if (!root.is_object()) throw std::runtime_error("the top level must be an object");
        // A misspelt field is named in the message; "about" is accepted but not read.
        for (const auto& [key, value] : root.items())
            if (key != "about" && key != "m_SeuilApparition" && key != "m_FirstSeuilActivate" &&
                key != "m_SeuilActivate")
                throw std::runtime_error("unknown field \"" + key + "\"");
        FeverThresholds t;
        t.m_SeuilApparition = ReadCount(root, "m_SeuilApparition");
        t.m_FirstSeuilActivate = ReadCount(root, "m_FirstSeuilActivate");
        t.m_SeuilActivate = ReadCount(root, "m_SeuilActivate");
        if (std::string fault = t.Check(); !fault.empty()) throw std::runtime_error(fault);
        // Removes a message left in the caller's string by an earlier failure.
        error.clear();
        return t;
    } catch (const std::exception& e) {
        error = fileName + ": " + e.what();
        return std::nullopt;
    }
}

std::optional<FeverThresholds> FeverThresholds::Load(const std::filesystem::path& path, std::string& error)
{
    const std::optional<std::string> text = Resources::ReadJsonText(path, error);
    if (!text) return std::nullopt;
    return Parse(*text, path.string(), error);
}

} // namespace bc
